// The seven file prompts of the studio: project open/save, glTF and OBJ import/export, still
// export and texture images. Each puts up the platform's open or save dialog owned by the main
// window with its filters, default extension and suggested name; none reads or writes a file.
#pragma once

#include <cstdint>
#include <string>

namespace bh {

struct FileDialogResult {
    std::wstring path;  // the chosen file; empty when cancelled
    bool ok = false;    // true only when the user confirmed a file
};

// The project dialog: save (suggesting "brimholt_phase62_project.json") or open.
FileDialogResult promptProjectFile(bool save);
FileDialogResult promptGltfExportFile();
FileDialogResult promptGltfImportFile();
FileDialogResult promptObjExportFile();
FileDialogResult promptObjImportFile();
// format 1 is JPEG, any other PNG; the suggested name follows the render settings' source.
FileDialogResult promptStillExportFile(std::int32_t format);
FileDialogResult promptTextureImageFile();

}  // namespace bh
