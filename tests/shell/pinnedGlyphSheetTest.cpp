// Every icon glyph pinned by a checksum of a sheet's pixels: the icon of every command id of the
// icon and accent tables (and the ids around them), of every object kind and primitive label, at
// the sizes of menu items and buttons, plain and selected, and the five rail glyphs. A change in
// how the glyphs are drawn must leave every pixel as it was; a change that means to redraw one
// updates the pin and says why. On a mismatch the sheet is written as a PNG into the test temp
// folder.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "chrome/chromeColor.h"
#include "scene/commandIds.h"
#include "shell/iconGlyphs.h"
#include "tests/support/drawingCanvas.h"

namespace bh {
namespace {

constexpr int kCell = 40;     // glyphs may reach a few pixels outside their rectangle
constexpr int kColumns = 32;

// What one cell of the sheet draws: a command's icon, or with id 0 an object's.
struct GlyphCell {
    int commandId = 0;
    ObjectKind kind = ObjectKind::Empty;
    std::wstring label;
};

std::vector<GlyphCell> sheetCells() {
    std::vector<GlyphCell> cells;
    // Each family with its neighbours, which draw the default glyph.
    const std::pair<int, int> idRanges[] = {
        {kCommandNewProject - 1, kCommandImportGltf + 1},
        {kCommandAddCube - 1, kCommandAddRectangleCurve + 2},
        {kCommandDuplicate - 1, kCommandRedo + 1},
        {kCommandApplyInspector - 1, kCommandApplyInspector + 1},
        {kCommandAbout - 1, kCommandCopyright + 1},
        {kCommandResetView - 1, kCommandCycleShading + 1},
        {kCommandSelectTool - 1, kCommandInsetFaces},
        {kCommandAddCurvePoint - 1, kCommandCurveToMesh + 1},
        {kCommandGroup - 1, kCommandToggleLock + 1},
        {kCommandAddMirrorModifier - 1, kCommandAddSubdivisionModifier},
        {kCommandPreviousMaterialSlot, kCommandStarterMoonlitLookdev + 1},
        {kDialogFirstButton - 1, kDialogSecondButton + 1},
        {kMenuAxis, kMenuRender},
        {kFirstParentTargetCommand - 1, kFirstParentTargetCommand + 1},
    };
    for (const auto& [low, high] : idRanges) {
        for (int id = low; id <= high; ++id) cells.push_back({id, ObjectKind::Empty, L""});
    }
    const ObjectKind kinds[] = {ObjectKind::Mesh, ObjectKind::Camera, ObjectKind::Light, ObjectKind::Empty,
                                ObjectKind::Text, ObjectKind::Curve, ObjectKind::Group};
    for (const ObjectKind kind : kinds) cells.push_back({0, kind, L""});
    for (const wchar_t* label : {L"Group", L"Plane", L"Sphere", L"Cylinder", L"Cone", L"Torus", L"Cube"}) {
        cells.push_back({0, ObjectKind::Mesh, label});
    }
    return cells;
}

// The sheet: a row band per glyph size and state (menu item 22 x 22, button 26 x 26, outliner
// row 21 x 18; plain and selected), then the rail glyphs in both of their colours.
void drawSheet(DrawingCanvas& sheet, const std::vector<GlyphCell>& cells) {
    const int rowsPerBand = (static_cast<int>(cells.size()) + kColumns - 1) / kColumns;
    const struct {
        int width, height;
        bool selected;
    } bands[] = {{22, 22, false}, {22, 22, true}, {26, 26, false}, {26, 26, true}, {21, 18, false}, {21, 18, true}};
    int bandTop = 0;
    for (const auto& band : bands) {
        for (std::size_t i = 0; i < cells.size(); ++i) {
            const int x = static_cast<int>(i % kColumns) * kCell + 8;
            const int y = bandTop + static_cast<int>(i / kColumns) * kCell + 8;
            const GlyphCell& c = cells[i];
            drawIconGlyph(sheet.dc, Rect{x, y, x + band.width, y + band.height}, c.commandId, c.kind, c.label,
                          band.selected);
        }
        bandTop += rowsPerBand * kCell;
    }
    for (int id = 7200; id <= 7206; ++id) {
        for (int active = 0; active < 2; ++active) {
            const int x = ((id - 7200) * 2 + active) * kCell + 8;
            const ColorRef colour = active ? rgb(255, 255, 255) : rgb(135, 170, 210);
            drawRailGlyph(sheet.dc, Rect{x + 6, bandTop + 6, x + 34, bandTop + 28}, id, colour);
        }
    }
}

TEST(PinnedGlyphSheet, EveryGlyphAtEverySizePlainAndSelected) {
    const std::vector<GlyphCell> cells = sheetCells();
    const int rowsPerBand = (static_cast<int>(cells.size()) + kColumns - 1) / kColumns;
    DrawingCanvas sheet(kColumns * kCell, (6 * rowsPerBand + 1) * kCell);
    drawSheet(sheet, cells);
    const std::uint64_t pin = 0x66fc4c13d53a62d7ull;
    const std::uint64_t sum = sheet.checksum();
    if (sum == pin) return;
    const std::filesystem::path path = std::filesystem::path(testing::TempDir()) / "glyph-sheet.png";
    sheet.writePng(path);
    ADD_FAILURE() << "checksum 0x" << std::hex << sum << " (pinned 0x" << pin << std::dec << "); sheet left in "
                  << path;
}

}  // namespace
}  // namespace bh
