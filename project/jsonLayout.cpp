#include "project/jsonLayout.h"

#include <charconv>
#include <system_error>

namespace bh {

std::string_view JsonCursor::readRawString() {
    if (!ok || !skipSpace()) {
        ok = false;
        return {};
    }
    const auto raw = readJsonStringAt(text, at);
    if (!raw) ok = false;
    return raw.value_or(std::string_view());
}

double JsonCursor::readNumberSlowly() {
    const auto value = readJsonNumberAt(text, at);
    if (!value) ok = false;
    return value.value_or(0.0);
}

double JsonCursor::readLongDecimal(std::size_t end) {
    // The readers' conversion gives such a text straight to from_chars; it has been matched
    // already, so it is not matched again.
    double value = 0.0;
    const auto result = std::from_chars(text.data() + at, text.data() + end, value);
    if (result.ec != std::errc() || result.ptr != text.data() + end) {
        ok = false;
        return 0.0;
    }
    at = end;
    return value;
}

std::int32_t JsonCursor::readIntegerSlowly() {
    const auto value = readJsonIntegerAt(text, at);
    if (!value) ok = false;
    return value.value_or(0);
}

}  // namespace bh
