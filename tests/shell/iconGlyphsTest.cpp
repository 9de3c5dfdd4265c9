// Which icon a command or an outliner row gets, and in which colour: the order of the icon
// table's rows and the ranges of the accent table.
#include <gtest/gtest.h>

#include "scene/commandIds.h"
#include "shell/iconGlyphs.h"

namespace bh {
namespace {

// Checks that chooseIconGlyph takes the first table row that matches: a Camera kind wins over the
// label Sphere, labels pick mesh shapes, and id 0 with kind Empty and no label falls back to Cube.
// The id 61234 is expected to get Parent, the same glyph as kFirstParentTargetCommand.
TEST(IconGlyphChoice, FirstMatchingRowWins) {
    struct Case {
        int id;
        ObjectKind kind;
        const wchar_t* label;
        IconGlyph expected;
    };
    // Rows with id 0 stand for outliner objects, so only kind and label can decide. Rows with kind
    // Empty and no label test the command ids alone.
    const Case cases[] = {
        {0, ObjectKind::Camera, L"Sphere", IconGlyph::Camera},  // kind Camera comes before labels
        {0, ObjectKind::Mesh, L"Group", IconGlyph::Group},
        {0, ObjectKind::Mesh, L"Torus", IconGlyph::Torus},
        {0, ObjectKind::Mesh, L"Cube", IconGlyph::Cube},
        {0, ObjectKind::Empty, L"", IconGlyph::Cube},
        {0, ObjectKind::Text, L"", IconGlyph::Text},
        {0, ObjectKind::Curve, L"", IconGlyph::CurveLine},
        {kCommandAddDirectionalLight, ObjectKind::Empty, L"", IconGlyph::Light},
        {kFirstParentTargetCommand, ObjectKind::Empty, L"", IconGlyph::Parent},
        {61234, ObjectKind::Empty, L"", IconGlyph::Parent},
        {kCommandExit, ObjectKind::Empty, L"", IconGlyph::Delete},
        {kCommandResetTransform, ObjectKind::Empty, L"", IconGlyph::Reset},
        {kCommandEditCurveMode, ObjectKind::Empty, L"", IconGlyph::CurveLine},
        {kCommandAddCurvePoint, ObjectKind::Empty, L"", IconGlyph::CurveAddPoint},
        {kCommandAddBezierCurve, ObjectKind::Empty, L"", IconGlyph::CurveBezier},
        {kCommandObjectMode, ObjectKind::Empty, L"", IconGlyph::Cube},
        // Modifiers past Solidify keep the default.
        {kCommandAddSubdivisionModifier, ObjectKind::Empty, L"", IconGlyph::Cube},
        {kDialogFirstButton, ObjectKind::Empty, L"", IconGlyph::Check},
        {kDialogSecondButton, ObjectKind::Empty, L"", IconGlyph::Cross},
        {kFirstPresetRowCommand + 3, ObjectKind::Empty, L"", IconGlyph::Cube},
    };
    for (const Case& c : cases) {
        // The message gives the id and the kind as an integer, so a failing row can be found.
        EXPECT_EQ(chooseIconGlyph(c.id, c.kind, c.label), c.expected) << c.id << " kind " << static_cast<int>(c.kind);
    }
}

// Each accent range is tested at its ends, and the id just past an end is expected to fall back to
// the default rgb(190, 210, 238). For example, kCommandSetEmissionMap still gets the material
// amber, while kCommandSetEmissionMap + 1 gets the default.
TEST(IconGlyphColour, AccentTableRangesAndSelection) {
    struct Case {
        int id;
        ColorRef expected;
    };
    const Case cases[] = {
        {0, rgb(190, 210, 238)},
        {kFirstPresetRowCommand + 3, rgb(190, 210, 238)},
        {kFirstParentTargetCommand + 7, rgb(150, 204, 255)},
        {kCommandParentTo, rgb(150, 204, 255)},
        {kCommandSetColorMap, rgb(228, 174, 74)},
        {kCommandSetEmissionMap, rgb(228, 174, 74)},
        {kCommandSetEmissionMap + 1, rgb(190, 210, 238)},
        {kCommandLightTypeArea, rgb(255, 216, 112)},
        {kCommandLightTypeArea + 1, rgb(190, 210, 238)},
        {kCommandLightAreaSizeDown, rgb(255, 216, 112)},
        {kCommandLightingMoonlitBlue, rgb(255, 216, 112)},
        {kCommandStarterCleanModeling, rgb(138, 226, 255)},
        {kCommandStarterMoonlitLookdev, rgb(138, 226, 255)},
        {kCommandStarterMoonlitLookdev + 1, rgb(190, 210, 238)},
        {kCommandCycleShading, rgb(160, 204, 255)},
        {kCommandAxisX, rgb(235, 78, 78)},
        {kMenuMaterial, rgb(228, 174, 74)},
        {kMenuView, rgb(255, 216, 112)},
        {kCommandApplyInspector, rgb(245, 250, 255)},
    };
    // All rows pass false for the selection flag, so each one sees its range colour.
    for (const Case& c : cases) EXPECT_EQ(commandAccentColor(c.id, false), c.expected) << c.id;
    // With the flag true, kCommandAxisX loses its red and gets the near-white rgb(245, 250, 255).
    EXPECT_EQ(commandAccentColor(kCommandAxisX, true), rgb(245, 250, 255));
}

// Object icons (id 0) keep their kind or label colour when selected. A command's icon, such as
// kCommandMoveTool, turns near-white when selected and is blue rgb(92, 174, 255) otherwise.
TEST(IconGlyphColour, ObjectIconsKeepTheirColourWhenSelected) {
    EXPECT_EQ(iconGlyphColor(0, ObjectKind::Camera, L"", true), rgb(145, 218, 255));
    EXPECT_EQ(iconGlyphColor(0, ObjectKind::Mesh, L"Cone", true), rgb(255, 120, 110));
    // An Empty object with no label gets the same blue as an unselected command icon.
    EXPECT_EQ(iconGlyphColor(0, ObjectKind::Empty, L"", false), rgb(92, 174, 255));
    EXPECT_EQ(iconGlyphColor(kCommandMoveTool, ObjectKind::Empty, L"", true), rgb(245, 250, 255));
    EXPECT_EQ(iconGlyphColor(kCommandMoveTool, ObjectKind::Empty, L"", false), rgb(92, 174, 255));
}

}  // namespace
}  // namespace bh
