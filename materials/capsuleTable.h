// The built-in capsule table: 21 reusable packages (object kits, material, lighting and starter
// capsules, and preview-only records) that the capsule browser lists, previews and applies. A
// constant of the program, in menu order.
#pragma once

#include <string>
#include <vector>

namespace bh {

struct CapsuleRecord {
    std::wstring id;           // unique in the table
    std::wstring label;        // display name
    std::wstring category;     // "Object Kit", "Material", "Lighting", "Workflow", "Starter", "Experimental"
    std::wstring description;  // paragraph of the previews
    std::wstring manifest;     // content summary, shown after "Manifest: "
    std::wstring applyNote;    // how the capsule applies
    std::wstring primitive;    // mesh primitive of an object capsule
    std::wstring presetKey;    // key for the material, lighting or starter apply; an object's material
    bool canApply = false;     // false: preview-only
};

// The fixed table; built on first use. Row i is the catalog menu item kFirstCapsuleRowCommand + i.
const std::vector<CapsuleRecord>& getCapsuleTable();

// Tests stand another table in for the built-in one (an empty one reaches the refusals with
// nothing to select); null restores the built-in table.
void setCapsuleTableForTesting(const std::vector<CapsuleRecord>* table);

}  // namespace bh
