/*
 * Reads a control's text through a bounded buffer and turns it into numbers with the prefix
 * parsers; the setters format a number and write it back, skipping null controls.
 */
#include "chrome/windowText.h"

#include <vector>

#include "platform/window.h"
#include "scene/numberText.h"

namespace bh {

std::wstring readWindowText(WindowHandle window) {
    constexpr int kMaxCharacters = 4096;
    if (!window) return L"";
    const int length = getWindowTextLength(window);
    if (length <= 0) return L"";
    // The buffer takes at most 4096 characters plus the terminator, so a text of 5000 characters
    // gets a capacity of 4097 and comes back cut to 4096.
    const int capacity = (length < kMaxCharacters ? length : kMaxCharacters) + 1;
    std::vector<wchar_t> buffer(static_cast<std::size_t>(capacity), L'\0');
    const int copied = getWindowText(window, buffer.data(), capacity);
    // The string is built from the count actually copied, which may be shorter than the length
    // reported before.
    if (copied <= 0) return L"";
    return std::wstring(buffer.data(), static_cast<std::size_t>(copied));
}

double readFieldDouble(WindowHandle field, double fallback) {
    return parseDoublePrefix(readWindowText(field)).value_or(fallback);
}

std::int32_t readFieldInt(WindowHandle field, std::int32_t fallback) {
    return parseInt32Prefix(readWindowText(field)).value_or(fallback);
}

void setFieldDouble(WindowHandle control, double value) {
    if (control) setWindowText(control, formatFixed(value, 2));
}

void setFieldInt(WindowHandle control, std::int32_t value) {
    if (control) setWindowText(control, formatInteger(value));
}

}  // namespace bh
