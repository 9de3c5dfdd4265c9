// The small line-art icons of buttons, menu items, rail buttons and outliner rows: which glyph a
// command id (or an object kind and primitive label) gets, its accent colour, and the painters.
// Stateless: every pen and brush a painter creates is released before it returns.
#pragma once

#include <string>

#include "platform/handles.h"
#include "scene/documentRecords.h"

namespace bh {

enum class IconGlyph {
    Camera, Light, Group, Parent, Unparent, Eye, Lock, Plane, Sphere, Cylinder, Cone, Torus,
    Text, Pointer, Move, Rotate, Scale, EditMesh, Vertices, Edge, Face, Clear, FreeAxis,
    AxisX, AxisY, AxisZ, Snap, Undo, Redo, Duplicate, Delete, Save, New, Open, Frame, Reset,
    Projection, CurveLine, CurveAddPoint, CurveDeletePoint, CurveCircle, CurveRect, CurveBezier,
    Modifier, ModifierArray, ModifierBevel, ModifierSolidify, Check, Cross, Info, Cube,
};

// The glyph of a command id, or with command id 0 of an object kind and primitive label; the
// first matching row of the icon table wins, and anything unmatched is the filled cube.
IconGlyph chooseIconGlyph(int commandId, ObjectKind objectKind, const std::wstring& primitiveLabel);

// The icon colour of a command: near-white when selected, else by id from the accent table.
ColorRef commandAccentColor(int commandId, bool selected);

// The colour an icon is drawn in: the command's accent colour, or with command id 0 the colour of
// the object kind (by primitive label for meshes), which stays the same when selected.
ColorRef iconGlyphColor(int commandId, ObjectKind objectKind, const std::wstring& primitiveLabel, bool selected);

// Draws the icon of a command id (or, with id 0, of an object kind and primitive label) centred in
// rect: a 2-pixel pen when selected, else 1. Some glyphs reach a few pixels outside rect.
void drawIconGlyph(DcHandle dc, const Rect& rect, int commandId, ObjectKind objectKind,
                   const std::wstring& primitiveLabel, bool selected);

// Draws the glyph of an activity-rail button (7201..7205) in the colour; nothing for other ids.
void drawRailGlyph(DcHandle dc, const Rect& rect, int railId, ColorRef colour);

}  // namespace bh
