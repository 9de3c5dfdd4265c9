// The editor's small enumerations (tool, axis, navigation, interaction and component modes, the
// rail panel). Stored as 32-bit integers: a value read from elsewhere may lie outside the named
// ones, and every reader treats such a value as its documented fallback.
#pragma once

#include <cstdint>

namespace bh {

enum class TransformTool : std::int32_t { Select = 0, Move = 1, Rotate = 2, Scale = 3 };
enum class AxisConstraint : std::int32_t { Free = 0, X = 1, Y = 2, Z = 3 };
enum class NavigationMode : std::int32_t { Orbit = 0, Pan = 1, Dolly = 2, CameraAim = 3 };
enum class InteractionMode : std::int32_t { Object = 0, EditMesh = 1, EditCurve = 2 };
enum class ComponentMode : std::int32_t { Vertex = 0, Edge = 1, Face = 2 };
// What a transform drag moves, fixed when it starts: the object, the selected mesh vertices or
// the selected curve points.
enum class TransformDragTarget : std::int32_t { None = 0, Object = 1, MeshComponents = 2, CurvePoints = 3 };
enum class RailPanel : std::int32_t { Outliner = 0, Assets = 1, Materials = 2, Scene = 3, History = 4 };

}  // namespace bh
