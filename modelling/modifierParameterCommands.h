// The parameter commands of the Modifier menu: step, toggle and reset one parameter of the entry
// of a type in the selected object's stack (the active entry when it has that type, otherwise
// the first of that type). Values are clamped into each parameter's range, never refused; each
// change is one undo step and the active index is only clamped, never moved.
#pragma once

#include <cstdint>
#include <string>

namespace bh {

// Mirror: flips "axisX", "axisY" or "axisZ"; turning the last axis off restores X.
void modifierToggleMirrorAxis(const std::wstring& key);

void modifierAdjustArrayCount(std::int32_t delta);                       // 1..32
void modifierAdjustArrayOffset(const std::wstring& key, double delta);   // -12..12
void modifierResetArrayOffsets();
void modifierAdjustBevelAmount(double delta);                            // 0.01..0.42
void modifierAdjustBevelSegments(std::int32_t delta);                    // 1..6
void modifierAdjustSolidifyThickness(double delta);                      // 0.01..2
void modifierAdjustSolidifyOffset(double delta);                         // -1..1
void modifierResetSolidify();
// "viewportLevels" 0..3, "renderLevels" 0..5.
void modifierAdjustSubdivisionLevel(const std::wstring& key, std::int32_t delta);
void modifierAdjustSubdivisionSmoothness(double delta);                  // 0..1
void modifierResetSubdivision();
void modifierAdjustLatticeCells(std::int32_t delta);                     // 2..8

// The deformer entry (active when a deformer, else the first) gets the normalised axis.
void modifierSetDeformerAxis(const std::wstring& axis);
// Restores the deformer entry's axis "Y" and its type's defaults.
void modifierResetDeformer();

// The generic stepper: adds step to the type's parameter (fallback when missing) and clamps it
// into [minValue, maxValue]; label names the parameter in the messages.
void modifierAdjustParameter(const std::wstring& type, const std::wstring& key, double step, double fallback,
                             double minValue, double maxValue, const std::wstring& label);

}  // namespace bh
