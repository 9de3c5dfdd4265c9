// The OBJ import command (kCommandImportObj): one OBJ file with its MTL libraries becomes one new
// Mesh object with a material slot per imported material, selected, as one undo step. Every
// failure leaves the document as it was.
#pragma once

#include <string>

namespace bh {

// Asks for an .obj file and imports it.
void importObj();

// Imports the file at path (everything of importObj after the file prompt).
void importObjFile(const std::wstring& path);

// "OBJ: " and the file's stem (a leading dot starts no extension), one line of at most 72
// characters; "Imported OBJ" in the stem's place when there is none.
std::wstring objImportObjectName(const std::wstring& path);

}  // namespace bh
