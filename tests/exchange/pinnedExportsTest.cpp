// The exported files of every primitive pinned by size and checksum: an OBJ text and a glTF text
// of one scene holding each primitive as built, placed apart, with a second sphere turned and
// mirrored. The exporters turn every face outward themselves, so a primitive built with other
// windings, or an exporter that turns faces differently, shows here. On a mismatch the text is
// left in the test temp folder.
#include <gtest/gtest.h>

#include <string>

#include "exchange/gltfExportWriter.h"
#include "exchange/objExport.h"
#include "tests/exchange/exchangeTestFiles.h"
#include "tests/support/bytesPin.h"

namespace bh {
namespace {

class PinnedExports : public ExportSceneTest {
protected:
    void buildPrimitiveScene() {
        double x = -6.0;
        for (const wchar_t* label : {L"Plane", L"Cube", L"Sphere", L"Cylinder", L"Cone", L"Torus"}) {
            add(ObjectKind::Mesh, label).transform.position = {x, 0.5, -1.0};
            x += 2.0;
        }
        SceneObject& mirrored = add(ObjectKind::Mesh, L"Sphere");
        mirrored.transform = {{1, 2, 3}, {10, 20, 30}, {-1, 2, 1}};
    }
};

TEST_F(PinnedExports, EveryPrimitiveIsExportedAsBefore) {
    buildPrimitiveScene();
    ObjExportSummary objSummary;
    std::wstring error;
    const std::string obj = writeObjText(all(), objSummary, error);
    ASSERT_FALSE(obj.empty()) << toUtf8(error);
    expectPinned(obj, {15124, 0x0daaf1d6e45893feull}, "primitives.obj");

    GltfExportSummary gltfSummary;
    const std::string gltf = buildGltfDocument(all(), pathOf("primitives.gltf"), gltfSummary, error);
    ASSERT_FALSE(gltf.empty()) << toUtf8(error);
    expectPinned(gltf, {75222, 0xf5aee6761544b460ull}, "primitives.gltf");
}

}  // namespace
}  // namespace bh
