// Numbers as text, the same in every locale: fixed and integer formatting for status texts,
// fields and files, and prefix parsing in the manner of the standard string-to-number
// conversions. Pure; built on to_chars/from_chars, so the C locale's decimal point never leaks in.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace bh {

// The value in fixed notation with exactly `decimals` digits after the point ("1.50", "-0.25").
// Non-finite values give "nan", "inf" or "-inf".
std::wstring formatFixed(double value, int decimals);

// Decimal digits with a leading "-" when negative.
std::wstring formatInteger(std::int64_t value);

// Writes scaled / 10^decimals in fixed notation: the digits of scaled with a point before the
// last `decimals` of them (at least one digit before it), "-" first when negative. Returns the
// end; out has room for 48 bytes. The fast fixed writers of the files round into scaled.
char* writeScaledDecimal(char* out, std::uint64_t scaled, int decimals, bool negative);

// Like the standard string-to-int in base 10: leading white space and one sign are accepted and
// the longest run of digits is read (so "12a" reads 12). Absent when there is no digit or the
// value does not fit 32 bits.
std::optional<std::int32_t> parseInt32Prefix(std::wstring_view text);
std::optional<std::int32_t> parseInt32Prefix(std::string_view text);
// The same in 64 bits.
std::optional<std::int64_t> parseInt64Prefix(std::wstring_view text);

// Like the standard string-to-double: leading white space and one sign are accepted and the
// longest valid decimal prefix is read (so "12abc" reads 12), with a point as the decimal
// separator whatever the locale. Absent when there is no number, it is out of range, or it is
// not finite ("inf" and "nan" are no numbers here: they must never reach the document).
std::optional<double> parseDoublePrefix(std::wstring_view text);
std::optional<double> parseDoublePrefix(std::string_view text);

}  // namespace bh
