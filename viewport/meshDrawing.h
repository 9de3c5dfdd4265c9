// The drawing of Mesh objects: the faces of a usable mesh projected, sorted far to near and
// filled in the scene's shading mode, its feature edges (or all edges) on top, and the
// placeholder shape of a mesh whose data is not usable. Called by paintViewport per object;
// changes nothing in the document.
#pragma once

#include <vector>

#include "platform/handles.h"
#include "scene/documentRecords.h"
#include "viewport/faceShading.h"
#include "viewport/meshPolygons.h"
#include "viewport/viewProjection.h"

namespace bh {

// What every mesh of one paint shares: the target, the view, the lights and the mode.
struct MeshPaintContext {
    DcHandle dc;
    Rect viewport;
    ViewProjection view;
    SceneLighting lighting;
    ShadingMode shadingMode = ShadingMode::Lit;
};

// The context of a paint of appState's scene into dc.
MeshPaintContext makeMeshPaintContext(DcHandle dc, const Rect& viewport);

// A Mesh object: its faces when its mesh is usable, else the placeholder its primitive label
// names ("Plane", "Sphere", "Cylinder", "Cone", "Torus", anything else the cube).
void drawMeshObject(const MeshPaintContext& context, const SceneObject& object, bool selected);
void drawMeshObject(DcHandle dc, const Rect& viewport, const SceneObject& object, bool selected);

// The faces and edges of an object's mesh data; a dense mesh is drawn from its preview cache.
void drawMeshFaces(const MeshPaintContext& context, const SceneObject& object, bool selected);
void drawMeshFaces(DcHandle dc, const Rect& viewport, const SceneObject& object, bool selected);

// The pens of a mesh's faces and edges. All edges are drawn in Wireframe, for the selected mesh
// in Edit Mesh mode and for meshes of at most 4 faces; otherwise only feature edges.
struct MeshEdgeStyle {
    bool allEdges = false;
    ColorRef outlineColor = 0;  // the 1-pixel outline of every filled face
    ColorRef edgeColor = 0;
    int edgeWidth = 1;          // 2 for the selected mesh with all edges
};
MeshEdgeStyle makeMeshEdgeStyle(const MeshPaintContext& context, const MeshData& mesh, bool selected);

// Fills the polygons in their order (farthest first), each face in the shading mode with its own
// material slot, colour map and alpha cut-out (fillMaterialFaceFills), outlined with the style's
// outline pen. Nothing in Wireframe.
void fillMeshPolygons(const MeshPaintContext& context, const SceneObject& object,
                      const std::vector<DrawPolygon>& polygons, const MeshEdgeStyle& style, bool selected);

}  // namespace bh
