/*
 * Resolves a material's texture references to files and keeps its map list in one fixed normal
 * form. normalizeTextureMaps first asks isTextureMapListNormal whether the list already has one
 * map per channel key, in order, with normal paths and flags. If it does, only each map's missing
 * flag is looked up again; otherwise the list is rebuilt from the stored maps. Paths resolve
 * through textureBaseDirectory, which reads appState.projectPath, so missing flags depend on the
 * project path at the time of the call; refreshTextureMissingFlags reruns the normal form after
 * that path changes.
 */
#include "scene/textureMaps.h"

#include <filesystem>
#include <system_error>

#include "scene/appState.h"
#include "scene/paths.h"

namespace bh {

const std::vector<std::wstring>& textureChannelKeys() {
    // A function-local static, built once on first use; its order is the order of every normalised
    // map list.
    static const std::vector<std::wstring> keys{L"color",    L"normal", L"roughness",
                                                L"metallic", L"alpha",  L"emission"};
    return keys;
}

std::wstring defaultTextureColorSpace(const std::wstring& channel) {
    // Any other channel name, including an unknown or empty one, gets Linear.
    return (channel == L"color" || channel == L"emission") ? L"sRGB" : L"Linear";
}

bool isStagedTextureSource(const TextureMap& map) {
    // Either a flag or the recorded source kind marks a map as staged, so a map that keeps only
    // one of the two still counts.
    if (map.embedded || map.dataUri || map.deferredDecode || map.unsupportedFormat) return true;
    return map.sourceKind == L"embedded-bufferView" || map.sourceKind == L"data-uri" ||
           map.sourceKind == L"metadata-only" || map.sourceKind == L"unsupported-format";
}

std::wstring textureBaseDirectory() { return textureBaseDirectoryFor(appState.projectPath); }

std::wstring textureBaseDirectoryFor(const std::wstring& projectPath) {
    if (!projectPath.empty()) {
        const std::filesystem::path parent = makeFileSystemPath(projectPath).parent_path();
        // A bare file name has an empty parent and falls through to the working directory.
        if (!parent.empty()) return pathToWide(parent);
    }
    std::error_code ec;
    const std::filesystem::path current = std::filesystem::current_path(ec);
    // The error_code overload is used, so an unreadable working directory gives an empty base
    // instead of throwing.
    return ec ? std::wstring() : pathToWide(current);
}

std::wstring resolveTexturePath(const TextureMap& map) {
    if (map.path.empty() || isStagedTextureSource(map)) return {};
    // A drive-letter path is never joined to the base folder: it would name a file below it.
    if ((!map.relative && isAbsolutePath(map.path)) || hasDriveLetter(map.path)) return map.path;
    return pathToWide(makeFileSystemPath(textureBaseDirectory()) / makeFileSystemPath(map.path));
}

namespace {

// Any error while looking counts as "not found"; so does a path no local file can have.
bool pathExists(const std::wstring& path) {
    if (!isLocalFilePathText(path)) return false;
    std::error_code ec;
    return std::filesystem::exists(makeFileSystemPath(path), ec) && !ec;
}

}  // namespace

bool isTextureMapFileMissing(const TextureMap& map) {
    // Disabled and staged maps are never reported missing, whatever the disk holds.
    return map.enabled && !isStagedTextureSource(map) && !pathExists(resolveTexturePath(map));
}

bool isTextureMapListNormal(const Material& material) {
    const std::vector<std::wstring>& keys = textureChannelKeys();
    // A list with a channel missing or extra fails at once.
    if (material.textureMaps.size() != keys.size()) return false;
    for (std::size_t i = 0; i < keys.size(); ++i) {
        const TextureMap& map = material.textureMaps[i];
        // What normalizeTextureMaps sets of a map taken over, each already so.
        if (map.channel != keys[i] || map.colorSpace.empty() || !isNormalPathText(map.path)) return false;
        if (map.enabled && map.path.empty()) return false;
        const bool staged = isStagedTextureSource(map);
        // This mirrors the rebuild: a staged map must not be relative, and a plain map marked not
        // relative must have an absolute path, since the rebuild would otherwise mark it relative.
        if (staged ? map.relative : (!map.relative && !isAbsolutePath(map.path))) return false;
        // The rebuild only ever raises lazyPreview and never clears it, so only a raise it would
        // still make breaks the form.
        if (!map.lazyPreview && map.enabled && !staged) return false;
    }
    return true;
}

void normalizeTextureMaps(Material& material) {
    // Every material passes here on each load and save, most of them already in normal form:
    // those only have their missing flags looked up again, and no map is copied.
    if (isTextureMapListNormal(material)) {
        // The flags are refreshed even here because they depend on the disk and the project
        // folder, not on the stored list.
        for (TextureMap& map : material.textureMaps) map.missing = isTextureMapFileMissing(map);
        return;
    }
    std::vector<TextureMap> maps;
    maps.reserve(textureChannelKeys().size());
    for (const std::wstring& key : textureChannelKeys()) {
        TextureMap map;
        map.channel = key;
        map.colorSpace = defaultTextureColorSpace(key);
        // Only the first stored map of each channel is taken over; later duplicates and maps of
        // unknown channels are dropped.
        for (const TextureMap& stored : material.textureMaps) {
            if (stored.channel != key) continue;
            map = stored;
            map.path = normalizePathText(stored.path);
            if (map.colorSpace.empty()) map.colorSpace = defaultTextureColorSpace(key);
            map.enabled = map.enabled && !map.path.empty();
            const bool staged = isStagedTextureSource(map);
            if (staged) {
                map.relative = false;
            } else if (!map.relative) {
                map.relative = !isAbsolutePath(map.path);
            }
            break;
        }
        // This is computed again outside the loop because a channel with no stored map keeps the
        // default map.
        const bool staged = isStagedTextureSource(map);
        if (!map.lazyPreview) map.lazyPreview = map.enabled && !staged;
        map.missing = isTextureMapFileMissing(map);
        maps.push_back(std::move(map));
    }
    material.textureMaps = std::move(maps);
}

void refreshTextureMissingFlags(Project& project) {
    for (SceneObject& object : project.scene.objects) {
        // Each call runs the full normal form, so a list that is out of form is rebuilt here as
        // well, not only its flags.
        for (Material& slot : object.materialSlots) normalizeTextureMaps(slot);
        normalizeTextureMaps(object.material);
    }
}

}  // namespace bh
