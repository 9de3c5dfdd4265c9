// Which icon a command or an outliner row gets, and in which colour: the order of the icon
// table's rows and the ranges of the accent table.
#include <gtest/gtest.h>

#include "shell/iconGlyphs.h"

namespace bh {
namespace {

TEST(IconGlyphChoice, FirstMatchingRowWins) {
    struct Case {
        int id;
        ObjectKind kind;
        const wchar_t* label;
        IconGlyph expected;
    };
    const Case cases[] = {
        {0, ObjectKind::Camera, L"Sphere", IconGlyph::Camera},  // kind Camera comes before labels
        {0, ObjectKind::Mesh, L"Group", IconGlyph::Group},
        {0, ObjectKind::Mesh, L"Torus", IconGlyph::Torus},
        {0, ObjectKind::Mesh, L"Cube", IconGlyph::Cube},
        {0, ObjectKind::Empty, L"", IconGlyph::Cube},
        {0, ObjectKind::Text, L"", IconGlyph::Text},
        {0, ObjectKind::Curve, L"", IconGlyph::CurveLine},
        {1110, ObjectKind::Empty, L"", IconGlyph::Light},
        {60000, ObjectKind::Empty, L"", IconGlyph::Parent},
        {61234, ObjectKind::Empty, L"", IconGlyph::Parent},
        {1005, ObjectKind::Empty, L"", IconGlyph::Delete},
        {1203, ObjectKind::Empty, L"", IconGlyph::Reset},
        {1736, ObjectKind::Empty, L"", IconGlyph::CurveLine},
        {1760, ObjectKind::Empty, L"", IconGlyph::CurveAddPoint},
        {1121, ObjectKind::Empty, L"", IconGlyph::CurveBezier},
        {1730, ObjectKind::Empty, L"", IconGlyph::Cube},
        {1905, ObjectKind::Empty, L"", IconGlyph::Cube},  // modifiers past 1904 keep the default
        {7101, ObjectKind::Empty, L"", IconGlyph::Check},
        {7102, ObjectKind::Empty, L"", IconGlyph::Cross},
        {52003, ObjectKind::Empty, L"", IconGlyph::Cube},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(chooseIconGlyph(c.id, c.kind, c.label), c.expected) << c.id << " kind " << static_cast<int>(c.kind);
    }
}

TEST(IconGlyphColour, AccentTableRangesAndSelection) {
    struct Case {
        int id;
        ColorRef expected;
    };
    const Case cases[] = {
        {0, rgb(190, 210, 238)},     {52003, rgb(190, 210, 238)}, {60007, rgb(150, 204, 255)},
        {1802, rgb(150, 204, 255)},  {2130, rgb(228, 174, 74)},   {2135, rgb(228, 174, 74)},
        {2136, rgb(190, 210, 238)},  {2163, rgb(255, 216, 112)},  {2164, rgb(190, 210, 238)},
        {2177, rgb(255, 216, 112)},  {2194, rgb(255, 216, 112)},  {2195, rgb(138, 226, 255)},
        {2199, rgb(138, 226, 255)},  {2200, rgb(190, 210, 238)},  {1514, rgb(160, 204, 255)},
        {1711, rgb(235, 78, 78)},    {9010, rgb(228, 174, 74)},   {9011, rgb(255, 216, 112)},
        {1301, rgb(245, 250, 255)},
    };
    for (const Case& c : cases) EXPECT_EQ(commandAccentColor(c.id, false), c.expected) << c.id;
    EXPECT_EQ(commandAccentColor(1711, true), rgb(245, 250, 255));
}

TEST(IconGlyphColour, ObjectIconsKeepTheirColourWhenSelected) {
    EXPECT_EQ(iconGlyphColor(0, ObjectKind::Camera, L"", true), rgb(145, 218, 255));
    EXPECT_EQ(iconGlyphColor(0, ObjectKind::Mesh, L"Cone", true), rgb(255, 120, 110));
    EXPECT_EQ(iconGlyphColor(0, ObjectKind::Empty, L"", false), rgb(92, 174, 255));
    EXPECT_EQ(iconGlyphColor(1702, ObjectKind::Empty, L"", true), rgb(245, 250, 255));
    EXPECT_EQ(iconGlyphColor(1702, ObjectKind::Empty, L"", false), rgb(92, 174, 255));
}

}  // namespace
}  // namespace bh
