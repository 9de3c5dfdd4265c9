// The command ids of the document's own commands (create, edit, hierarchy, active camera, light
// controls, new project, undo and redo), named so the dispatcher, the menus and the buttons use
// one definition. The tables pair the add and light-step ids with the arguments their handler
// takes. Data only.
#pragma once

#include <cstdint>

#include "scene/documentRecords.h"

namespace bh {

constexpr std::int32_t kCommandNewProject = 1001;

constexpr std::int32_t kCommandAddCube = 1101;
constexpr std::int32_t kCommandAddCamera = 1102;
constexpr std::int32_t kCommandAddPointLight = 1103;
constexpr std::int32_t kCommandAddEmpty = 1104;
constexpr std::int32_t kCommandAddPlane = 1105;
constexpr std::int32_t kCommandAddSphere = 1106;
constexpr std::int32_t kCommandAddCylinder = 1107;
constexpr std::int32_t kCommandAddCone = 1108;
constexpr std::int32_t kCommandAddText = 1109;
constexpr std::int32_t kCommandAddDirectionalLight = 1110;
constexpr std::int32_t kCommandAddTorus = 1111;
constexpr std::int32_t kCommandAddSpotLight = 1112;
constexpr std::int32_t kCommandAddAreaLight = 1113;
constexpr std::int32_t kCommandAddLineCurve = 1120;
constexpr std::int32_t kCommandAddBezierCurve = 1121;
constexpr std::int32_t kCommandAddCircleCurve = 1122;
constexpr std::int32_t kCommandAddRectangleCurve = 1123;

constexpr std::int32_t kCommandDuplicate = 1201;
constexpr std::int32_t kCommandDelete = 1202;
constexpr std::int32_t kCommandUndo = 1204;
constexpr std::int32_t kCommandRedo = 1205;

constexpr std::int32_t kCommandSetActiveCamera = 1505;
constexpr std::int32_t kCommandClearActiveCamera = 1506;

constexpr std::int32_t kCommandGroup = 1801;

constexpr std::int32_t kCommandLightTypePoint = 2160;
constexpr std::int32_t kCommandLightTypeDirectional = 2161;
constexpr std::int32_t kCommandLightTypeSpot = 2162;
constexpr std::int32_t kCommandLightTypeArea = 2163;
constexpr std::int32_t kCommandLightIntensityUp = 2170;
constexpr std::int32_t kCommandLightIntensityDown = 2171;
constexpr std::int32_t kCommandLightRangeUp = 2172;
constexpr std::int32_t kCommandLightRangeDown = 2173;
constexpr std::int32_t kCommandLightSpotAngleUp = 2174;
constexpr std::int32_t kCommandLightSpotAngleDown = 2175;
constexpr std::int32_t kCommandLightAreaSizeUp = 2176;
constexpr std::int32_t kCommandLightAreaSizeDown = 2177;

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
