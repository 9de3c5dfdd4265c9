// Text in memory and in files: the UTF-8 conversion (std::wstring holds one code point per
// wchar_t), trimming and one-line sanitising. Pure functions used by every subsystem that reads
// or writes text; they never throw for any input and never look at the locale's encoding.
#pragma once

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>

namespace bh {

// UTF-8 bytes of the text. An adjacent high and low surrogate pair is joined into one code point;
// a lone surrogate or a value beyond U+10FFFF becomes U+FFFD. Empty for empty input.
std::string toUtf8(const std::wstring& text);

// The text decoded from UTF-8. Each invalid or truncated sequence becomes one U+FFFD; a surrogate
// pair written as two three-byte sequences is joined into one code point, a lone one is U+FFFD.
std::wstring fromUtf8(const std::string& bytes);

// Every unit lowered by the C library's wide lower-case mapping, one at a time.
std::wstring toLowerWide(std::wstring text);

// Without leading and trailing space, TAB, CR and LF.
std::string trimString(std::string text);
std::wstring trimWideString(std::wstring text);

// Without leading and trailing characters for which the C library's wide isspace holds.
std::wstring trimWhitespace(std::wstring text);

// One line of at most maxChars characters: CR, LF and TAB become a space, every other character
// below 32 is dropped, everything else is copied; stops once maxChars characters are written.
std::wstring sanitizeSingleLine(std::wstring text, std::size_t maxChars);

// True when sanitizeSingleLine(text, maxChars) is text itself: at most maxChars characters, none
// below 32.
bool isSanitizedSingleLine(const std::wstring& text, std::size_t maxChars);

// Makes text sanitizeSingleLine(text, maxChars); a text that is so already stays as it stands,
// not copied (the normal forms pass every object's texts on each load and save).
void sanitizeSingleLineInPlace(std::wstring& text, std::size_t maxChars);

// True when text is exactly word. Compared in line rather than through the library's wide
// compare: the normal forms test the names of every key against a few fixed words on each load
// and save. Pass the word as a literal of known length (L"Linear"sv).
inline bool isSameText(const std::wstring& text, std::wstring_view word) {
    return text.size() == word.size() && std::equal(word.begin(), word.end(), text.begin());
}

// True when text contains part (exact, case-sensitive).
bool containsText(const std::wstring& text, const std::wstring& part);

}  // namespace bh
