/*
 * Reads the MTL material libraries an OBJ names into the import result. loadMtlLibraries resolves
 * each name beside the OBJ, reads each file at most once per import within the table's byte and
 * line budgets, and passes its text to parseMtlLibrary. parseMtlLibrary gathers the statements
 * from one "newmtl" to the next into an MtlRecord, and flushMtlMaterial files each finished record
 * by name. The ObjMaterialTable carries state from one library to the next: the name-to-slot map,
 * the set of libraries already read, and the line and byte budgets left.
 */
#include "exchange/mtlLibrary.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <system_error>

#include "exchange/boundedRead.h"
#include "exchange/gltfUri.h"
#include "exchange/statementText.h"
#include "materials/materialSlotCommands.h"
#include "materials/texturePaths.h"
#include "scene/paths.h"
#include "scene/text.h"
#include "scene/textureMaps.h"

namespace bh {
namespace {

// Most lines a single library may take; parseMtlLibrary also caps it by what the import's MTL line
// budget has left.
constexpr std::size_t kMtlLineBudget = 120000;

// An absolute path in its lexically normal form (the path as given when that fails).
std::wstring makeAbsoluteNormal(const std::filesystem::path& path) {
    std::error_code ec;
    const std::filesystem::path absolute = std::filesystem::absolute(path, ec);
    // When making the path absolute fails or gives an empty path, the given path is used instead;
    // either way the result is lexically normalized, so "a/./b/../c" becomes "a/c".
    return pathToWide((ec || absolute.empty() ? path : absolute).lexically_normal());
}

// A path text joined to the folder of base unless it is absolute.
std::wstring resolveBeside(const std::wstring& base, const std::wstring& name) {
    // A relative name is taken against the folder that holds base, not the current folder: base
    // "/m/x.obj" with name "tex/a.png" gives "/m/tex/a.png".
    if (isAbsolutePath(name)) return makeAbsoluteNormal(makeFileSystemPath(name));
    return makeAbsoluteNormal(makeFileSystemPath(parentDirectoryOf(base)) / makeFileSystemPath(name));
}

// What makes two names of a library the same file: its canonical path, every link and "."/".."
// resolved, so "l/big.mtl" through a link to its own folder is "big.mtl". A name that cannot be
// resolved (a missing file) stands for itself. Hard links stay apart; the import's MTL budget
// bounds what they can cost.
std::wstring makeLibraryIdentity(const std::wstring& path) {
    std::error_code ec;
    const std::filesystem::path canonical = std::filesystem::canonical(makeFileSystemPath(path), ec);
    return ec || canonical.empty() ? path : pathToWide(canonical);
}

// Turns a 0..1 factor into a 0..255 channel, rounding to nearest and clamping out-of-range input:
// 0.5 gives round(127.5) = 128, and 1.3 gives 255.
std::int32_t colorByte(double factor) {
    const double scaled = std::round(factor * 255.0);
    return static_cast<std::int32_t>(std::clamp(scaled, 0.0, 255.0));
}

// The material being built from one "newmtl" to the next.
struct MtlRecord {
    Material material;
    bool started = false;
    // Texture maps accepted for this record; they are added to the result's count only when the
    // record is flushed.
    std::int32_t textureMaps = 0;
};

void flushMtlMaterial(MtlRecord& record, ObjMaterialTable& table, ObjImportResult& result) {
    // A record with no "newmtl" yet has nothing to file.
    if (!record.started) return;
    normalizeTextureMaps(record.material);
    const auto found = table.slotByName.find(record.material.name);
    if (found == table.slotByName.end()) {
        // A new name gets the next slot only while the result holds fewer than kObjMaxMaterials
        // materials.
        if (result.materials.size() < kObjMaxMaterials) {
            table.slotByName.emplace(record.material.name, static_cast<std::int32_t>(result.materials.size()));
            result.materials.push_back(record.material);
        }
    } else if (found->second >= 0 && static_cast<std::size_t>(found->second) < result.materials.size()) {
        // Takes over the placeholder an earlier "usemtl" made, or an earlier record of the name.
        result.materials[static_cast<std::size_t>(found->second)] = record.material;
    }
    result.textureMapCount += record.textureMaps;
    // The reset clears started and the map count, so flushing the same record again files nothing
    // and counts no maps twice.
    record = MtlRecord{};
}

// Maps an MTL texture keyword to the channel name passed to setTextureMapPath, or nullptr for any
// other keyword, which applyStatement then ignores.
const wchar_t* textureChannelOf(std::string_view keyword) {
    if (keyword == "map_Kd") return L"color";
    if (keyword == "map_d") return L"alpha";
    if (keyword == "map_Pr" || keyword == "map_Ns") return L"roughness";
    if (keyword == "bump" || keyword == "map_Bump" || keyword == "map_bump" || keyword == "norm") return L"normal";
    return nullptr;
}

// Texture files are only ever regular files: a folder, FIFO or device of that name is no image.
bool isUsableTexturePath(const std::wstring& path) {
    std::error_code ec;
    const std::filesystem::file_status status = std::filesystem::status(makeFileSystemPath(path), ec);
    // A path whose status cannot be read, or that does not exist, still counts as usable; only an
    // existing file that is not a regular file is refused.
    return ec || !std::filesystem::exists(status) || std::filesystem::is_regular_file(status);
}

void applyStatement(MtlRecord& record, std::string_view keyword, std::string_view arguments,
                    const std::wstring& mtlPath) {
    Material& m = record.material;
    double v[3];
    if (keyword == "Kd") {
        if (readNumbers(arguments, 3, v)) {
            m.r = colorByte(v[0]);
            m.g = colorByte(v[1]);
            m.b = colorByte(v[2]);
        }
    } else if (keyword == "d") {
        // Dissolve is opacity; the lower bound of 0.05 keeps alpha above zero.
        if (readNumbers(arguments, 1, v)) m.alpha = std::clamp(v[0], 0.05, 1.0);
    } else if (keyword == "Tr") {
        // Tr is the inverse of d: Tr 0.3 gives an alpha of 0.7.
        if (readNumbers(arguments, 1, v)) m.alpha = std::clamp(1.0 - v[0], 0.05, 1.0);
    } else if (keyword == "Pr" || keyword == "roughness") {
        if (readNumbers(arguments, 1, v)) m.roughness = std::clamp(v[0], 0.0, 1.0);
    } else if (keyword == "Ns") {
        // The specular exponent maps linearly onto roughness: Ns 250 gives 1 - 0.25 = 0.75, and Ns
        // 1000 or more gives 0.
        if (readNumbers(arguments, 1, v)) m.roughness = std::clamp(1.0 - v[0] / 1000.0, 0.0, 1.0);
    } else if (keyword == "Pm") {
        if (readNumbers(arguments, 1, v)) m.metallic = std::clamp(v[0], 0.0, 1.0);
    } else if (const wchar_t* channel = textureChannelOf(keyword)) {
        const std::wstring path = resolveMtlTexturePath(mtlPath, mtlTextureFileName(arguments));
        // An empty resolved path, or an existing non-regular file, leaves the map unset and
        // uncounted.
        if (path.empty() || !isUsableTexturePath(path)) return;
        setTextureMapPath(m, channel, path);
        ++record.textureMaps;
    }
}

}  // namespace

std::wstring mtlMaterialName(std::string_view argument) {
    const std::wstring name = trimWideString(fromUtf8(std::string(trimView(argument))));
    if (name.empty()) return L"Imported MTL Material";
    return sanitizeSingleLine(name, 72);
}

std::string mtlTextureFileName(std::string_view arguments) {
    std::string_view candidate;
    std::size_t pos = 0;
    for (std::string_view token = nextToken(arguments, pos); !token.empty(); token = nextToken(arguments, pos)) {
        // The last token that is not an option and not an option's value becomes the name: "-s 1 1
        // 1 a.png" gives "a.png".
        if (token.front() != '-') {
            candidate = token;
            continue;
        }
        int skip = 0;
        // -s and -o take three values, -mm takes two, and the listed single-value options take
        // one; any other option skips nothing, so a value after it can become the candidate.
        if (token == "-s" || token == "-o") skip = 3;
        else if (token == "-mm") skip = 2;
        else if (token == "-clamp" || token == "-blendu" || token == "-blendv" || token == "-boost" || token == "-bm") skip = 1;
        for (int i = 0; i < skip; ++i) nextToken(arguments, pos);
    }
    return std::string(trimView(candidate));
}

std::wstring resolveMtlTexturePath(const std::wstring& mtlPath, const std::string& fileName) {
    const std::wstring name = normalizePathText(fromUtf8(std::string(trimView(fileName))));
    if (name.empty()) return {};
    return resolveBeside(mtlPath, name);
}

void parseMtlLibrary(std::string_view text, const std::wstring& mtlPath, ObjMaterialTable& table,
                     ObjImportResult& result) {
    // With no materials yet, the import's default material is placed first, in slot 0.
    if (result.materials.empty()) result.materials.push_back(makeImportDefaultMaterial());
    MtlRecord record;
    const std::size_t lineLimit = std::min(kMtlLineBudget, table.mtlLinesLeft);
    std::size_t lines = 0;
    bool cutByImportBudget = false;
    forEachTextLine(text, [&](std::string_view line) {
        if (lines == lineLimit) {  // lines past the library's own limit are dropped uncounted
            cutByImportBudget = lineLimit < kMtlLineBudget;
            return false;
        }
        ++lines;
        // An overlong line still counts against the line limit but is not parsed.
        if (line.size() > kObjMaxLineBytes) {
            ++result.skippedLines;
            return true;
        }
        const Statement statement = splitStatement(line);
        if (statement.keyword.empty()) return true;
        const std::string_view arguments = trimView(statement.rest);
        if (statement.keyword == "newmtl") {
            flushMtlMaterial(record, table, result);
            record.material = makeImportDefaultMaterial();
            record.material.name = mtlMaterialName(arguments);
            record.material.capsuleId = L"phase62-6-mtl-import";
            record.material.capsuleLabel = L"MTL Import";
            record.material.capsuleNote = L"Phase 62.6 OBJ + MTL material imported from " + fileNameOrPath(mtlPath);
            record.started = true;
        } else if (record.started) {
            applyStatement(record, statement.keyword, arguments, mtlPath);
        }
        return true;
    });
    // Files the last material, which no following "newmtl" flushed.
    flushMtlMaterial(record, table, result);
    // Only the lines actually read are charged; lines never exceeds lineLimit, which is at most
    // mtlLinesLeft, so this cannot wrap.
    table.mtlLinesLeft -= lines;
    // One skipped line marks a library cut short by the import-wide budget rather than by its own
    // limit.
    if (cutByImportBudget) ++result.skippedLines;
}

void loadMtlLibraries(const std::wstring& objPath, std::string_view arguments, ObjMaterialTable& table,
                      ObjImportResult& result) {
    std::size_t pos = 0;
    for (std::string_view token = nextToken(arguments, pos); !token.empty(); token = nextToken(arguments, pos)) {
        const std::wstring name = normalizePathText(fromUtf8(std::string(token)));
        if (name.empty()) continue;
        if (table.mtlLinesLeft == 0) {  // the import's MTL budget is spent
            ++result.skippedLines;
            continue;
        }
        // Each named library costs one line of the budget, even when it was already read, so a
        // long run of repeated names still uses the budget up.
        --table.mtlLinesLeft;
        const std::wstring path = resolveBeside(objPath, name);
        // The canonical identity keeps two names for the same file from reading it twice.
        if (!table.librariesRead.insert(makeLibraryIdentity(path)).second) continue;  // read once per import
        std::wstring ignored;
        // The read is capped both per file and by the bytes the import has left; a failed read
        // drops its reason and counts as one skipped line.
        const auto text = readTextFileLimited(path, std::min(kMtlFileCap, table.mtlBytesLeft), ignored);
        if (!text) {
            ++result.skippedLines;
            continue;
        }
        table.mtlBytesLeft -= text->size();
        parseMtlLibrary(*text, path, table, result);
        // Names of the libraries read are listed in order, separated by commas.
        if (!result.mtlLibraryNames.empty()) result.mtlLibraryNames += L", ";
        result.mtlLibraryNames += fileNameOrPath(path);
    }
}

}  // namespace bh
