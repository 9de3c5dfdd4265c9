#include "project/jsonLayout.h"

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

std::int32_t JsonCursor::readIntegerSlowly() {
    const auto value = readJsonIntegerAt(text, at);
    if (!value) ok = false;
    return value.value_or(0);
}

}  // namespace bh
