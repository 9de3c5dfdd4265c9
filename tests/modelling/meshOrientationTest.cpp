// The outward test: right on a concave closed mesh (the torus), untouched by rounding on a flat
// one (a tilted grid keeps its winding), and the face reversal that carries UVs along.
#include <gtest/gtest.h>

#include <cmath>

#include "meshFixtures.h"
#include "modelling/meshOrientation.h"

namespace bh {
namespace {

// A torus face faces out when its normal leaves the tube: away from the nearest point of the
// core circle (radius 0.55 in the ground plane).
bool facesOutOfTube(const MeshData& mesh, const MeshFace& f) {
    const Vec3 c = faceCentroid(mesh, f);
    const double r = std::sqrt(c.x * c.x + c.z * c.z);
    const Vec3 core{0.55 * c.x / r, 0.0, 0.55 * c.z / r};
    return dot(faceAreaVector(mesh, f), c - core) > 0.0;
}

MeshData reversedEvery(MeshData mesh, std::size_t step) {
    for (std::size_t f = 0; f < mesh.faces.size(); f += step) reverseFaceWinding(mesh.faces[f]);
    return mesh;
}

TEST(MeshOrientation, TorusFacesAllTurnOutOfTheTubeWhateverTheirStart) {
    for (std::size_t step : {1u, 2u, 3u, 7u}) {
        MeshData torus = reversedEvery(torusMesh(), step);
        const std::vector<char> inward = findInwardFaces(torus, torus.faces.size());
        for (std::size_t f = 0; f < torus.faces.size(); ++f) {
            if (inward[f]) reverseFaceWinding(torus.faces[f]);
        }
        ASSERT_EQ(torus.faces.size(), 128u);
        for (std::size_t f = 0; f < torus.faces.size(); ++f) {
            EXPECT_TRUE(facesOutOfTube(torus, torus.faces[f])) << "step " << step << " face " << f;
        }
    }
}

TEST(MeshOrientation, FlatMeshesKeepTheWindingMostFacesHave) {
    const MeshData grid = tiltedGrid(6);
    const std::vector<char> none = findInwardFaces(grid, grid.faces.size());
    EXPECT_EQ(std::count(none.begin(), none.end(), 1), 0);

    // A few faces turned against the rest are the ones turned back.
    MeshData mixed = grid;
    for (std::size_t f : {3u, 17u, 30u}) reverseFaceWinding(mixed.faces[f]);
    const std::vector<char> inward = findInwardFaces(mixed, mixed.faces.size());
    for (std::size_t f = 0; f < mixed.faces.size(); ++f) EXPECT_EQ(inward[f] != 0, f == 3 || f == 17 || f == 30) << f;

    // The same holds the other way up: the grid's own winding is never overruled.
    const MeshData flipped = reversedEvery(grid, 1);
    const std::vector<char> kept = findInwardFaces(flipped, flipped.faces.size());
    EXPECT_EQ(std::count(kept.begin(), kept.end(), 1), 0);

    const MeshData plane = makePrimitiveMeshData(L"Plane");
    EXPECT_EQ(findInwardFaces(plane, 1), std::vector<char>{0});
}

TEST(MeshOrientation, CubeWoundInwardTurnsOutAndNewFacesFollowTheSurface) {
    const MeshData cube = cubeMesh();
    EXPECT_EQ(findInwardFaces(cube, cube.faces.size()), std::vector<char>(6, 1));
    for (const Vec3& n : computeOutwardFaceNormals(cube)) {
        EXPECT_DOUBLE_EQ(std::fabs(n.x) + std::fabs(n.y) + std::fabs(n.z), 1.0);
    }
    EXPECT_EQ(computeOutwardFaceNormals(cube)[4].y, 1.0);  // the top face

    // Only the faces from the given one on change; the old ones keep their winding.
    MeshData open = cube;
    open.faces.push_back(open.faces[4]);
    open.faces.erase(open.faces.begin() + 4);
    orientFacesOutward(open, 5);
    EXPECT_EQ(open.faces[5].indices, (std::vector<std::int32_t>{3, 7, 6, 2}));
    EXPECT_EQ(open.faces[0].indices, cube.faces[0].indices);
}

// A cube's top cut loose (as Separate and Join leave it) is a flat surface of its own: it faces
// away from the mesh's centre, whatever winding it has.
TEST(MeshOrientation, AFlatPieceApartFromTheRestFacesAwayFromTheMeshCentre) {
    MeshData mesh = cubeMesh();
    mesh.faces.erase(mesh.faces.begin() + 4);
    const std::int32_t base = static_cast<std::int32_t>(mesh.vertices.size());
    for (std::int32_t v : {2, 6, 7, 3}) mesh.vertices.push_back(mesh.vertices[static_cast<std::size_t>(v)]);
    mesh.faces.push_back(face({base, base + 1, base + 2, base + 3}));  // wound toward -y
    EXPECT_EQ(computeOutwardFaceNormals(mesh)[5], (Vec3{0.0, 1.0, 0.0}));
    reverseFaceWinding(mesh.faces[5]);
    EXPECT_EQ(computeOutwardFaceNormals(mesh)[5], (Vec3{0.0, 1.0, 0.0}));
}

TEST(MeshOrientation, ReversingCarriesUvIndicesWithTheirCorners) {
    MeshFace f = face({0, 1, 2, 3}, 2, {10, 11, 12, 13});
    reverseFaceWinding(f);
    EXPECT_EQ(f.indices, (std::vector<std::int32_t>{3, 2, 1, 0}));
    EXPECT_EQ(f.uvIndices, (std::vector<std::int32_t>{13, 12, 11, 10}));
    EXPECT_EQ(f.materialIndex, 2);
}

}  // namespace
}  // namespace bh
