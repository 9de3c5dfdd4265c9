// Sections: relative paths · availability and lookup · rebasing · texts
#include "materials/texturePaths.h"

#include <filesystem>
#include <system_error>

#include "scene/appState.h"
#include "scene/paths.h"
#include "scene/textureMaps.h"

namespace bh {
namespace {

namespace fs = std::filesystem;

bool entryExists(const std::wstring& path) {
    // Text that is not a local file path counts as absent without asking the disk; the error_code
    // overload turns a failed query into false instead of an exception.
    if (!isLocalFilePathText(path)) return false;
    std::error_code ec;
    return fs::exists(makeFileSystemPath(path), ec) && !ec;
}

template <typename Visit>
void forEachMaterial(Project& project, Visit visit) {
    for (SceneObject& object : project.scene.objects) {
        for (Material& slot : object.materialSlots) visit(slot);
        visit(object.material);
    }
}

}  // namespace

// ===== relative paths ============================================================================

std::wstring makeFolderRelativePath(const std::wstring& path, const std::wstring& folder, bool& outIsRelative) {
    outIsRelative = false;
    const std::wstring given = normalizePathText(path);
    // Each failure falls back one step: non-local input comes back normalised, a failed absolute()
    // returns the input, and a failed canonicalisation or an empty relative path (different roots)
    // returns the absolute text.
    if (!isLocalFilePathText(given) || !isLocalFilePathText(folder)) return given;
    std::error_code ec;
    const fs::path absolute = fs::absolute(makeFileSystemPath(given), ec);
    if (ec || absolute.empty()) return given;
    const std::wstring absoluteText = normalizePathText(pathToWide(absolute));
    const fs::path canonicalFile = fs::weakly_canonical(absolute, ec);
    if (ec) return absoluteText;
    const fs::path canonicalFolder = fs::weakly_canonical(makeFileSystemPath(folder), ec);
    if (ec) return absoluteText;
    // Example: folder /proj and file /proj/tex/a.png give tex/a.png, relative; file /other/a.png
    // gives ../other/a.png, which the test below turns back into /other/a.png.
    const fs::path relative = canonicalFile.lexically_relative(canonicalFolder);
    if (relative.empty()) return absoluteText;
    const std::wstring relativeText = normalizePathText(pathToWide(relative));
    // A file outside the folder keeps its absolute path.
    if (relativeText.rfind(L"..", 0) == 0) return absoluteText;
    outIsRelative = true;
    return relativeText;
}

std::wstring makeProjectRelativePath(const std::wstring& path, bool& outIsRelative) {
    outIsRelative = false;
    // An untitled project has no folder to be relative to.
    if (appState.projectPath.empty()) return normalizePathText(path);
    return makeFolderRelativePath(path, textureBaseDirectory(), outIsRelative);
}

// ===== availability and lookup ===================================================================

bool hasTexturePath(const TextureMap& map) { return map.enabled && !map.path.empty(); }

bool isTextureMapAvailable(const TextureMap& map) {
    if (!hasTexturePath(map)) return false;
    if (isStagedTextureSource(map)) return true;
    return entryExists(resolveTexturePath(map));
}

TextureMap makeTextureMap(const std::wstring& channelKey, bool enable, const std::wstring& path) {
    TextureMap map;
    map.channel = channelKey;
    map.path = normalizePathText(path);
    map.colorSpace = defaultTextureColorSpace(channelKey);
    map.relative = true;
    // relative is set here even for an absolute path.
    map.enabled = enable && !map.path.empty();
    map.missing = map.enabled && !isTextureMapAvailable(map);
    return map;
}

void setTextureMapPath(Material& material, const std::wstring& channelKey, const std::wstring& path) {
    const std::wstring given = normalizePathText(path);
    // Refused input leaves the map untouched, including its enabled and missing flags.
    if (given.empty() || hasControlCharacter(given)) return;
    TextureMap* map = findTextureMap(material, channelKey);
    if (!map) return;
    bool wasRelative = false;
    map->path = makeProjectRelativePath(given, wasRelative);
    // Also relative when the stored text is not absolute, as with a relative path given while the
    // project is untitled.
    map->relative = wasRelative || !isAbsolutePath(map->path);
    map->enabled = !map->path.empty();
    map->colorSpace = defaultTextureColorSpace(channelKey);
    map->missing = map->enabled && !isTextureMapAvailable(*map);
}

TextureMap* findTextureMap(Material& material, const std::wstring& channelKey) {
    // Normalising can leave pointers from an earlier call dangling, so callers use the result
    // before the next lookup.
    normalizeTextureMaps(material);
    for (TextureMap& map : material.textureMaps) {
        if (map.channel == channelKey) return &map;
    }
    return nullptr;
}

TextureMap* findActiveTextureMap(Material& material) {
    normalizeTextureMaps(material);
    static const wchar_t* const kOrder[] = {L"color", L"normal", L"roughness", L"alpha", L"metallic", L"emission"};
    // The channel loop is the outer one, so channel priority wins over the maps' stored order: an
    // enabled alpha map is returned ahead of an earlier-listed metallic one.
    for (const wchar_t* channel : kOrder) {
        for (TextureMap& map : material.textureMaps) {
            if (map.channel == channel && hasTexturePath(map)) return &map;
        }
    }
    return nullptr;
}

// ===== rebasing ==================================================================================

bool rebaseTexturePaths(Project& project, const std::wstring& oldFolder, const std::wstring& newFolder) {
    // Empty folders, or folders equal after lexical normalisation, rewrite nothing and report
    // false.
    if (oldFolder.empty() || newFolder.empty()) return false;
    const fs::path from = makeFileSystemPath(oldFolder).lexically_normal();
    if (from == makeFileSystemPath(newFolder).lexically_normal()) return false;
    bool changed = false;
    forEachMaterial(project, [&](Material& material) {
        for (TextureMap& map : material.textureMaps) {
            const std::wstring path = normalizePathText(map.path);
            // Absolute, non-local, empty and staged paths have no folder to move with.
            if (path.empty() || isAbsolutePath(path) || !isLocalFilePathText(path) || isStagedTextureSource(map))
                continue;
            // Resolved against the old folder first: old /a/b with tex/x.png gives /a/b/tex/x.png,
            // which is then made relative to newFolder by the same rule as a fresh pick.
            const std::wstring file = pathToWide((from / makeFileSystemPath(path)).lexically_normal());
            bool isRelative = false;
            std::wstring rebased = makeFolderRelativePath(file, newFolder, isRelative);
            // An unchanged result is skipped so changed reports only real rewrites.
            if (rebased == map.path && isRelative == map.relative) continue;
            map.path = std::move(rebased);
            map.relative = isRelative;
            changed = true;
        }
    });
    return changed;
}

std::optional<Project> makeProjectRebasedTo(const Project& project, const std::wstring& oldFolder,
                                            const std::wstring& newFolder) {
    // Compared before copying so an unmoved save does not copy the whole project.
    if (makeFileSystemPath(oldFolder).lexically_normal() == makeFileSystemPath(newFolder).lexically_normal()) return {};
    Project copy = project;
    // The copy is dropped when no path changed.
    if (!rebaseTexturePaths(copy, oldFolder, newFolder)) return {};
    return copy;
}

void rebaseUndoHistoryTexturePaths(const std::wstring& oldFolder, const std::wstring& newFolder) {
    // Each snapshot's result is ignored; a snapshot with nothing to rebase is left as it is.
    for (UndoSnapshot& snapshot : appState.undoStack) rebaseTexturePaths(snapshot.project, oldFolder, newFolder);
    for (UndoSnapshot& snapshot : appState.redoStack) rebaseTexturePaths(snapshot.project, oldFolder, newFolder);
}

// ===== texts =====================================================================================

std::wstring textureChannelDisplayName(const std::wstring& channelKey) {
    if (channelKey.empty()) return L"Texture";
    if (channelKey == L"color") return L"Color";
    if (channelKey == L"normal") return L"Normal";
    if (channelKey == L"roughness") return L"Roughness";
    if (channelKey == L"metallic") return L"Metallic";
    if (channelKey == L"alpha") return L"Alpha";
    if (channelKey == L"emission") return L"Emission";
    return channelKey;
}

std::wstring textureMapSourceNote(const TextureMap& map) {
    if (!hasTexturePath(map)) return L"-";
    // The checks run in order, so a map flagged both unsupported and embedded reads as
    // unsupported; each note matches either the flag or the sourceKind text.
    if (map.unsupportedFormat || map.sourceKind == L"unsupported-format") return L"unsupported format; fallback material";
    if (map.embedded || map.sourceKind == L"embedded-bufferView") return L"embedded metadata; decode deferred";
    if (map.dataUri || map.sourceKind == L"data-uri") return L"data URI metadata; decode deferred";
    if (map.deferredDecode || map.lazyPreview) return L"lazy preview";
    return L"";
}

std::wstring textureMapStatusLabel(const TextureMap& map) {
    if (!hasTexturePath(map)) return L"-";
    // A staged map whose note is empty falls through to the missing and OK labels.
    if (isStagedTextureSource(map)) {
        std::wstring note = textureMapSourceNote(map);
        if (!note.empty()) return note;
    }
    if (map.missing) return L"MISSING";
    std::wstring label = map.relative ? L"OK rel" : L"OK abs";
    if (map.lazyPreview) label += L" lazy";
    return label;
}

}  // namespace bh
