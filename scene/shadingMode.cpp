/*
 * Maps each shading mode to its stored key and display name; the two differ only for
 * MaterialPreview.
 */
#include "scene/shadingMode.h"

namespace bh {

std::wstring shadingModeKey(ShadingMode mode) {
    switch (mode) {
        case ShadingMode::Wireframe: return L"Wireframe";
        case ShadingMode::Solid: return L"Solid";
        case ShadingMode::MaterialPreview: return L"MaterialPreview";
        // Lit leaves the switch so it shares the fallback return with values outside the
        // enumeration.
        case ShadingMode::Lit: break;
    }
    return L"Lit";  // Lit, and a stored value outside the named modes
}

std::wstring shadingModeName(ShadingMode mode) {
    switch (mode) {
        case ShadingMode::Wireframe: return L"Wireframe";
        case ShadingMode::Solid: return L"Solid";
        case ShadingMode::MaterialPreview: return L"Material Preview";
        case ShadingMode::Lit: break;
    }
    return L"Lit";
}

}  // namespace bh
