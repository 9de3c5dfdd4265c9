// The final report of a glTF/GLB import: what was created, the audit's compatibility matrix, the
// texture and material staging figures, one line per staged image and the collected warnings.
#pragma once

#include <cstdint>
#include <string>

#include "exchange/gltfDocument.h"

namespace bh {

// The report text of the document after object creation; objectCount is the number of objects
// created (0 when none). Every line ends in a line feed and is of readable length.
std::wstring buildGltfImportReport(const GltfImportDocument& document, std::int64_t objectCount);

}  // namespace bh
