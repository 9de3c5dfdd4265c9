/*
 * Maps glTF 2.0 codes to byte sizes, display names and component counts with plain switches and
 * string compares, and tests which component types glTF allows for indices and texture
 * coordinates. Nothing is kept between calls.
 */
#include "exchange/gltfFormat.h"

#include "scene/numberText.h"

namespace bh {

// With accessorTypeComponents, one element's bytes are the product of the two, e.g. VEC3 of FLOAT
// gives 3 × 4 = 12.
std::int32_t componentTypeSize(std::int32_t componentType) {
    switch (componentType) {
    case kGltfByte:
    case kGltfUnsignedByte:
        return 1;
    case kGltfShort:
    case kGltfUnsignedShort:
        return 2;
    case kGltfUnsignedInt:
    case kGltfFloat:
        return 4;
    default:
        return 0;
    }
}

std::wstring componentTypeName(std::int32_t componentType) {
    switch (componentType) {
    case kGltfByte: return L"BYTE";
    case kGltfUnsignedByte: return L"UNSIGNED_BYTE";
    case kGltfShort: return L"SHORT";
    case kGltfUnsignedShort: return L"UNSIGNED_SHORT";
    case kGltfUnsignedInt: return L"UNSIGNED_INT";
    case kGltfFloat: return L"FLOAT";
    // An unknown code keeps its number in the name, e.g. 5124 gives UNKNOWN(5124).
    default: return L"UNKNOWN(" + formatInteger(componentType) + L")";
    }
}

std::wstring primitiveModeName(std::int32_t mode) {
    switch (mode) {
    case kGltfModePoints: return L"POINTS";
    case kGltfModeLines: return L"LINES";
    case kGltfModeLineLoop: return L"LINE_LOOP";
    case kGltfModeLineStrip: return L"LINE_STRIP";
    case kGltfModeTriangles: return L"TRIANGLES";
    case kGltfModeTriangleStrip: return L"TRIANGLE_STRIP";
    case kGltfModeTriangleFan: return L"TRIANGLE_FAN";
    default: return L"UNKNOWN(" + formatInteger(mode) + L")";
    }
}

// MAT2 and MAT3 are not listed, so they give 0 like any unknown string.
std::int32_t accessorTypeComponents(const std::string& type) {
    if (type == "SCALAR") return 1;
    if (type == "VEC2") return 2;
    if (type == "VEC3") return 3;
    if (type == "VEC4") return 4;
    if (type == "MAT4") return 16;
    return 0;
}

bool isGltfIndexComponentType(std::int32_t componentType) {
    return componentType == kGltfUnsignedByte || componentType == kGltfUnsignedShort ||
           componentType == kGltfUnsignedInt;
}

// Unlike the index set, FLOAT is allowed here and UNSIGNED_INT is not.
bool isGltfTexcoordComponentType(std::int32_t componentType) {
    return componentType == kGltfFloat || componentType == kGltfUnsignedByte || componentType == kGltfUnsignedShort;
}

}  // namespace bh
