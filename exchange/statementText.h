// The line-statement texts of OBJ and MTL files: lines (LF-separated, one CR dropped, a leading
// UTF-8 byte-order mark skipped), a statement's keyword and arguments, white-space tokens and
// locale-free numbers. Pure.
#pragma once

#include <cstddef>
#include <string_view>

namespace bh {

// Calls visit(line) for each line in order until it returns false.
template <typename Visit>
void forEachTextLine(std::string_view text, Visit visit) {
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (!visit(line)) return;
        start = end + 1;
    }
}

struct Statement {
    std::string_view keyword;  // empty for a blank or comment line
    std::string_view rest;     // after the one separator that ends the keyword, untrimmed
};

// The keyword (up to the next space or TAB, after leading ones) and the rest of a line.
Statement splitStatement(std::string_view line);

// Without leading and trailing space, TAB, CR and LF.
std::string_view trimView(std::string_view text);

// The next white-space separated token of text at or after pos (pos moves past it); empty at
// the end.
std::string_view nextToken(std::string_view text, std::size_t& pos);

// The whole token as a finite number (a leading '+' allowed); false otherwise.
bool parseNumberToken(std::string_view token, double& outValue);

// The first count tokens of text as finite numbers; false when any of them is missing or not a
// finite number.
bool readNumbers(std::string_view text, std::size_t count, double* outValues);

}  // namespace bh
