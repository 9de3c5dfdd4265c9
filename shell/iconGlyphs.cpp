// Sections: glyph choice and colours, painters.
#include "shell/iconGlyphs.h"

namespace bh {
namespace {

bool inRange(int id, int low, int high) { return id >= low && id <= high; }

ColorRef objectColor(ObjectKind objectKind, const std::wstring& label) {
    switch (objectKind) {
        case ObjectKind::Camera: return rgb(145, 218, 255);
        case ObjectKind::Light: return rgb(255, 215, 96);
        case ObjectKind::Group: return rgb(126, 178, 255);
        case ObjectKind::Text: return rgb(255, 229, 112);
        case ObjectKind::Curve: return rgb(105, 210, 255);
        default: break;
    }
    if (label == L"Sphere") return rgb(194, 132, 255);
    if (label == L"Cylinder") return rgb(255, 176, 88);
    if (label == L"Cone") return rgb(255, 120, 110);
    if (label == L"Torus") return rgb(100, 205, 240);
    if (label == L"Plane") return rgb(92, 220, 178);
    return rgb(92, 174, 255);
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Glyph choice and colours
// ---------------------------------------------------------------------------------------------

IconGlyph chooseIconGlyph(int id, ObjectKind kind, const std::wstring& label) {
    if (id == 1102 || kind == ObjectKind::Camera) return IconGlyph::Camera;
    if (id == 1103 || id == 1110 || kind == ObjectKind::Light) return IconGlyph::Light;
    if (id == 1801 || kind == ObjectKind::Group || label == L"Group") return IconGlyph::Group;
    if (id == 1802 || id >= 60000) return IconGlyph::Parent;
    if (id == 1803) return IconGlyph::Unparent;
    if (id == 1804) return IconGlyph::Eye;
    if (id == 1805) return IconGlyph::Lock;
    if (id == 1105 || label == L"Plane") return IconGlyph::Plane;
    if (id == 1106 || label == L"Sphere") return IconGlyph::Sphere;
    if (id == 1107 || label == L"Cylinder") return IconGlyph::Cylinder;
    if (id == 1108 || label == L"Cone") return IconGlyph::Cone;
    if (id == 1111 || label == L"Torus") return IconGlyph::Torus;
    if (id == 1109 || kind == ObjectKind::Text) return IconGlyph::Text;
    switch (id) {
        case 1701: return IconGlyph::Pointer;
        case 1702: return IconGlyph::Move;
        case 1703: return IconGlyph::Rotate;
        case 1704: return IconGlyph::Scale;
        case 1730: return IconGlyph::Cube;
        case 1731: return IconGlyph::EditMesh;
        case 1732: return IconGlyph::Vertices;
        case 1733: return IconGlyph::Edge;
        case 1734: return IconGlyph::Face;
        case 1735: return IconGlyph::Clear;
        case 1710: return IconGlyph::FreeAxis;
        case 1711: return IconGlyph::AxisX;
        case 1712: return IconGlyph::AxisY;
        case 1713: return IconGlyph::AxisZ;
        case 1720: return IconGlyph::Snap;
        case 1204: return IconGlyph::Undo;
        case 1205: return IconGlyph::Redo;
        case 1201: return IconGlyph::Duplicate;
        case 1202:
        case 1005: return IconGlyph::Delete;
        case 1003:
        case 1004: return IconGlyph::Save;
        case 1001: return IconGlyph::New;
        case 1002: return IconGlyph::Open;
        case 1502: return IconGlyph::Frame;
        case 1501:
        case 1203: return IconGlyph::Reset;
        case 1503: return IconGlyph::Projection;
        default: break;
    }
    if (inRange(id, 1120, 1123) || id == 1736 || inRange(id, 1760, 1762) || kind == ObjectKind::Curve) {
        switch (id) {
            case 1122: return IconGlyph::CurveCircle;
            case 1123: return IconGlyph::CurveRect;
            case 1121: return IconGlyph::CurveBezier;
            case 1760: return IconGlyph::CurveAddPoint;
            case 1761: return IconGlyph::CurveDeletePoint;
            default: return IconGlyph::CurveLine;
        }
    }
    switch (id) {
        case 1901: return IconGlyph::Modifier;
        case 1902: return IconGlyph::ModifierArray;
        case 1903: return IconGlyph::ModifierBevel;
        case 1904: return IconGlyph::ModifierSolidify;
        case 1301:
        case 7101: return IconGlyph::Check;
        case 7102: return IconGlyph::Cross;
        case 1401:
        case 1402: return IconGlyph::Info;
        default: return IconGlyph::Cube;
    }
}

ColorRef commandAccentColor(int id, bool selected) {
    if (selected) return rgb(245, 250, 255);
    if (id >= 60000 || id == 1802) return rgb(150, 204, 255);
    switch (id) {
        case 1301: return rgb(245, 250, 255);
        case 1001: case 1002: case 1004: case 1005: case 1401: case 1402: return rgb(175, 195, 222);
        case 1003: return rgb(178, 220, 255);
        case 1101: case 1702: case 1731: case 1740: return rgb(92, 174, 255);
        case 1102: case 1504: case 1505: case 1506: return rgb(143, 218, 255);
        case 1103: case 1110: case 1112: case 1113: return rgb(255, 215, 96);
        case 1104: return rgb(160, 174, 196);
        case 1105: case 1704: case 1733: case 1742: return rgb(92, 220, 178);
        case 1106: case 1734: case 1744: return rgb(194, 132, 255);
        case 1107: case 1703: case 1743: return rgb(255, 176, 88);
        case 1108: return rgb(255, 120, 110);
        case 1109: return rgb(255, 229, 112);
        case 1111: case 1901: return rgb(100, 205, 240);
        case 1120: case 1121: case 1122: case 1123: case 1736: case 1760: case 1761: case 1762:
            return rgb(105, 210, 255);
        case 1201: case 1204: case 1205: return rgb(200, 218, 255);
        case 1202: case 1735: return rgb(255, 136, 136);
        case 1203: return rgb(205, 217, 234);
        case 1501: case 1710: case 1730: return rgb(180, 202, 230);
        case 1502: return rgb(140, 210, 255);
        case 1503: return rgb(150, 190, 255);
        case 1510: case 1511: case 1512: case 1513: case 1514: return rgb(160, 204, 255);
        case 1711: return rgb(235, 78, 78);
        case 1712: return rgb(86, 210, 120);
        case 1713: return rgb(86, 150, 255);
        case 1720: case 1732: return rgb(255, 224, 98);
        case 1741: return rgb(255, 110, 110);
        case 1801: return rgb(126, 178, 255);
        case 1803: return rgb(255, 184, 112);
        case 1804: return rgb(165, 220, 255);
        case 1805: return rgb(255, 216, 130);
        case 1902: return rgb(120, 190, 255);
        case 1903: return rgb(255, 188, 112);
        case 1904: return rgb(142, 220, 255);
        case 2102: case 2103: case 2105: case 9010: return rgb(228, 174, 74);
        case 9011: return rgb(255, 216, 112);
        default: break;
    }
    if (inRange(id, 2130, 2135)) return rgb(228, 174, 74);
    if (inRange(id, 2160, 2163) || inRange(id, 2170, 2177) || inRange(id, 2190, 2194)) {
        return rgb(255, 216, 112);
    }
    if (inRange(id, 2195, 2199)) return rgb(138, 226, 255);
    return rgb(190, 210, 238);
}

ColorRef iconGlyphColor(int commandId, ObjectKind objectKind, const std::wstring& label, bool selected) {
    if (commandId != 0) return commandAccentColor(commandId, selected);
    return objectColor(objectKind, label);
}

}  // namespace bh
