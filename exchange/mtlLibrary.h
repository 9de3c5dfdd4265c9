// Wavefront MTL material libraries named by "mtllib": each file resolved beside the OBJ file and
// read within 2 MiB, its "newmtl" records turned into material slots with colour, alpha,
// roughness, metallic and texture maps. Unreadable libraries and overlong lines are counted,
// never reported here.
#pragma once

#include <string>
#include <string_view>

#include "exchange/objParser.h"

namespace bh {

// Reads every library named in the arguments of one "mtllib" statement (white-space separated),
// each at most once per import, into the result's materials.
void loadMtlLibraries(const std::wstring& objPath, std::string_view arguments, ObjMaterialTable& table,
                      ObjImportResult& result);

// Parses one library's text into the result's materials (mtlPath locates its textures).
void parseMtlLibrary(std::string_view text, const std::wstring& mtlPath, ObjMaterialTable& table,
                     ObjImportResult& result);

// The file name of a texture statement: the last token that is not an option, options and their
// values skipped; empty when there is none.
std::string mtlTextureFileName(std::string_view arguments);

// The absolute, normal path of a texture file named in the library at mtlPath; empty for none.
std::wstring resolveMtlTexturePath(const std::wstring& mtlPath, const std::string& fileName);

// The material name of a "newmtl" or "usemtl" argument: trimmed, one line of at most 72
// characters, "Imported MTL Material" when empty.
std::wstring mtlMaterialName(std::string_view argument);

}  // namespace bh
