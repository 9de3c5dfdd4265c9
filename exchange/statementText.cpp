/*
 * Splits OBJ and MTL line text into a keyword and its arguments, walks white-space tokens and
 * reads them as locale-free finite numbers. readNumbers ties the pieces together: it passes one
 * shared position to nextToken for each value and hands each token to parseNumberToken, stopping
 * at the first failure.
 */
#include "exchange/statementText.h"

#include <charconv>
#include <cmath>

namespace bh {
namespace {

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; }

}  // namespace

Statement splitStatement(std::string_view line) {
    std::size_t start = 0;
    while (start < line.size() && (line[start] == ' ' || line[start] == '\t')) ++start;
    // A line holding only spaces and tabs, or whose first non-blank character is '#', gives an
    // empty keyword and an empty rest.
    if (start == line.size() || line[start] == '#') return {};
    std::size_t end = start;
    while (end < line.size() && line[end] != ' ' && line[end] != '\t') ++end;
    Statement statement;
    statement.keyword = line.substr(start, end - start);
    // Only the one separator after the keyword is skipped. For "v  1 2" the keyword is "v" and the
    // rest is " 1 2".
    statement.rest = end < line.size() ? line.substr(end + 1) : std::string_view();
    return statement;
}

std::string_view trimView(std::string_view text) {
    std::size_t start = 0;
    std::size_t end = text.size();
    while (start < end && (text[start] == ' ' || text[start] == '\t' || text[start] == '\r' || text[start] == '\n')) ++start;
    while (end > start && (text[end - 1] == ' ' || text[end - 1] == '\t' || text[end - 1] == '\r' || text[end - 1] == '\n')) --end;
    return text.substr(start, end - start);
}

std::string_view nextToken(std::string_view text, std::size_t& pos) {
    while (pos < text.size() && isBlank(text[pos])) ++pos;
    const std::size_t start = pos;
    while (pos < text.size() && !isBlank(text[pos])) ++pos;
    return text.substr(start, pos - start);
}

bool parseNumberToken(std::string_view token, double& outValue) {
    // from_chars does not accept a leading '+', so one is dropped first. A lone "+" becomes empty
    // and fails.
    if (!token.empty() && token.front() == '+') token.remove_prefix(1);
    if (token.empty()) return false;
    double value = 0.0;
    const auto result = std::from_chars(token.data(), token.data() + token.size(), value);
    // A partial parse such as "1.5x", an out-of-range value, or text that parses to inf or nan all
    // fail, and outValue keeps its old value.
    if (result.ec != std::errc() || result.ptr != token.data() + token.size() || !std::isfinite(value)) return false;
    outValue = value;
    return true;
}

bool readNumbers(std::string_view text, std::size_t count, double* outValues) {
    std::size_t pos = 0;
    for (std::size_t i = 0; i < count; ++i) {
        // Values before a failing token have already been written into outValues when false is
        // returned.
        if (!parseNumberToken(nextToken(text, pos), outValues[i])) return false;
    }
    return true;
}

}  // namespace bh
