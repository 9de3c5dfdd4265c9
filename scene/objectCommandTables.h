// The arguments of the document's own table-shaped commands: each add, light-type and light-step
// command id paired with what its handler receives. Data only; the ids are in commandIds.h.
#pragma once

#include <cstdint>

#include "scene/commandIds.h"
#include "scene/documentRecords.h"

namespace bh {

// An add command: the kind and name addObject receives (the name picks primitive, light type or
// curve type).
struct AddObjectCommand {
    std::int32_t id;
    ObjectKind kind;
    const wchar_t* name;
};

inline constexpr AddObjectCommand kAddObjectCommands[] = {
    {kCommandAddCube, ObjectKind::Mesh, L"Cube"},
    {kCommandAddCamera, ObjectKind::Camera, L"Camera"},
    {kCommandAddPointLight, ObjectKind::Light, L"Point Light"},
    {kCommandAddEmpty, ObjectKind::Empty, L"Empty"},
    {kCommandAddPlane, ObjectKind::Mesh, L"Plane"},
    {kCommandAddSphere, ObjectKind::Mesh, L"Sphere"},
    {kCommandAddCylinder, ObjectKind::Mesh, L"Cylinder"},
    {kCommandAddCone, ObjectKind::Mesh, L"Cone"},
    {kCommandAddText, ObjectKind::Text, L"Text"},
    {kCommandAddDirectionalLight, ObjectKind::Light, L"Directional Light"},
    {kCommandAddTorus, ObjectKind::Mesh, L"Torus"},
    {kCommandAddSpotLight, ObjectKind::Light, L"Spot Light"},
    {kCommandAddAreaLight, ObjectKind::Light, L"Area Light"},
    {kCommandAddLineCurve, ObjectKind::Curve, L"Line"},
    {kCommandAddBezierCurve, ObjectKind::Curve, L"Bezier"},
    {kCommandAddCircleCurve, ObjectKind::Curve, L"Circle"},
    {kCommandAddRectangleCurve, ObjectKind::Curve, L"Rectangle"},
};

// A light-type command: the type setSelectedLightType receives.
struct LightTypeCommand {
    std::int32_t id;
    const wchar_t* type;
};

inline constexpr LightTypeCommand kLightTypeCommands[] = {
    {kCommandLightTypePoint, L"Point"},
    {kCommandLightTypeDirectional, L"Directional"},
    {kCommandLightTypeSpot, L"Spot"},
    {kCommandLightTypeArea, L"Area"},
};

// A light-step command: the field and delta stepSelectedLightSetting receives.
struct LightStepCommand {
    std::int32_t id;
    const wchar_t* field;
    double delta;
};

inline constexpr LightStepCommand kLightStepCommands[] = {
    {kCommandLightIntensityUp, L"intensity", 0.25},   {kCommandLightIntensityDown, L"intensity", -0.25},
    {kCommandLightRangeUp, L"range", 1.0},            {kCommandLightRangeDown, L"range", -1.0},
    {kCommandLightSpotAngleUp, L"spotAngle", 5.0},    {kCommandLightSpotAngleDown, L"spotAngle", -5.0},
    {kCommandLightAreaSizeUp, L"areaSize", 0.25},     {kCommandLightAreaSizeDown, L"areaSize", -0.25},
};

}  // namespace bh
