#include "project/jsonFields.h"

#include <algorithm>
#include <limits>

namespace bh {

bool JsonFieldReader::isAbsent(std::string_view key) const {
    return std::find(absentKeys.begin(), absentKeys.begin() + static_cast<std::ptrdiff_t>(absentCount), key) !=
           absentKeys.begin() + static_cast<std::ptrdiff_t>(absentCount);
}

void JsonFieldReader::markAbsent(std::string_view key) {
    if (absentCount < absentKeys.size()) absentKeys[absentCount++] = key;
}

std::optional<double> JsonFieldReader::readNumber(std::string_view key) {
    // No number text converts to NaN, so NaN can only be the fallback.
    const double number = jsonReadNumber(view, key, std::numeric_limits<double>::quiet_NaN());
    if (number != number) {
        markAbsent(key);
        return {};
    }
    return number;
}

}  // namespace bh
