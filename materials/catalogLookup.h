// Lookups the built-in tables share: the preset and capsule browsers find their selected row in
// a filtered list, and the scene starter and lighting rig tables find a row by key or alias.
// Pure templates over the tables' own record types.
#pragma once

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

namespace bh {

// The position in rows of the first row whose id is id; 0 when no row has it.
template <typename Row>
std::size_t findRowPosition(const std::vector<const Row*>& rows, const std::wstring& id) {
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (rows[i]->id == id) return i;
    }
    return 0;
}

// The first row whose id, title or category is key; else the row of the alias that is key
// (aliases name rows by index); null when there is none.
template <typename Row, std::size_t AliasCount>
const Row* findRowByKey(const std::vector<Row>& table, const std::wstring& key,
                        const std::pair<const wchar_t*, std::size_t> (&aliases)[AliasCount]) {
    for (const Row& row : table) {
        if (row.id == key || row.title == key || row.category == key) return &row;
    }
    for (const auto& [alias, index] : aliases) {
        if (key == alias && index < table.size()) return &table[index];
    }
    return nullptr;
}

}  // namespace bh
