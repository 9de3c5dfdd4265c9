// Wavefront MTL material libraries named by "mtllib": each file resolved beside the OBJ file and
// read within 2 MiB and the import's MTL budget, its "newmtl" records turned into material slots
// with colour, alpha, roughness, metallic and texture maps. Unreadable libraries, libraries the
// budget refuses or cuts, and overlong lines are counted, never reported here.
#pragma once

#include <string>
#include <string_view>

#include "exchange/objParser.h"

namespace bh {

// Reads every library named in the arguments of one "mtllib" statement (white-space separated),
// each file at most once per import (aliases through links included), into the result's
// materials, within what is left of the table's MTL budget.
void loadMtlLibraries(const std::wstring& objPath, std::string_view arguments, ObjMaterialTable& table,
                      ObjImportResult& result);

// Parses one library's text into the result's materials (mtlPath locates its textures): at most
// 120,000 lines, and no more than the table's MTL budget has left (a library cut by the budget
// adds one skipped line).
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
