/*
 * Turns the names a saved file holds back into enums for the choice fields of the tables in
 * recordFields.h: each known spelling is tested in turn, and any other name, an empty one
 * included, falls back to the last return.
 */
#include "project/recordFields.h"

namespace bh {

ObjectKind objectKindFromName(const std::wstring& name) {
    if (name == L"Camera") return ObjectKind::Camera;
    if (name == L"Light") return ObjectKind::Light;
    if (name == L"Empty") return ObjectKind::Empty;
    if (name == L"Text") return ObjectKind::Text;
    if (name == L"Curve") return ObjectKind::Curve;
    if (name == L"Group") return ObjectKind::Group;
    return ObjectKind::Mesh;
}

ShadingMode shadingModeFromKey(const std::wstring& key) {
    if (key == L"Wireframe") return ShadingMode::Wireframe;
    if (key == L"Solid") return ShadingMode::Solid;
    if (key == L"MaterialPreview" || key == L"Material Preview") return ShadingMode::MaterialPreview;
    return ShadingMode::Lit;
}

}  // namespace bh
