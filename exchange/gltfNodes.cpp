/*
 * Reads the glTF "nodes" array into document.nodes, then narrows it to the default scene, links
 * each node to its parent and turns the local matrices into scene transforms. importGltfNodes runs
 * these steps in a fixed order. keepSceneNodes renumbers the nodes and their children lists before
 * linkParents reads them, so parent links use the post-filter positions. computeWorldTransforms
 * needs those parents set and may clear one to break a cycle. Problems along the way become
 * warnings on the document rather than failures.
 */
#include "exchange/gltfNodes.h"

#include <cmath>

#include "scene/numberText.h"
#include "scene/text.h"

namespace bh {
namespace {

bool allFinite(const std::vector<double>& values) {
    for (double v : values) {
        if (!std::isfinite(v)) return false;
    }
    return true;
}

// A "matrix" with at least 16 numbers, all finite, is copied in file order, and numbers past the
// 16th are ignored. One with 15 numbers or a NaN falls back to translation, rotation and scale.
// Each of those keeps its default (scale 1, identity quaternion x, y, z, w = 0, 0, 0, 1) when its
// array is too short.
Matrix4 readLocalMatrix(const JsonTree& json, JsonRef object, bool& outHasMatrix) {
    const std::vector<double> matrix = readJsonNumbers(json, object, "matrix");
    outHasMatrix = matrix.size() >= 16 && allFinite(matrix);
    if (outHasMatrix) {
        Matrix4 m{};
        for (int i = 0; i < 16; ++i) m[i] = matrix[i];
        return m;
    }
    Vec3 translation;
    Vec3 scale{1.0, 1.0, 1.0};
    std::array<double, 4> rotation{0.0, 0.0, 0.0, 1.0};
    const std::vector<double> t = readJsonNumbers(json, object, "translation");
    if (t.size() >= 3) translation = {t[0], t[1], t[2]};
    const std::vector<double> s = readJsonNumbers(json, object, "scale");
    if (s.size() >= 3) scale = {s[0], s[1], s[2]};
    const std::vector<double> r = readJsonNumbers(json, object, "rotation");
    if (r.size() >= 4) rotation = {r[0], r[1], r[2], r[3]};
    return composeTrsMatrix(translation, rotation, scale);
}

// Widening to 64 bits before adding 1 keeps the label 1-based without overflow; for example,
// fileIndex 4 gives "glTF Node 5".
std::wstring nodeLabel(const GltfImportNode& node) {
    return node.name.empty() ? L"glTF Node " + formatInteger(std::int64_t(node.fileIndex) + 1) : node.name;
}

// Which nodes the import brings in: the trees under the roots of "scene", or of the first scene
// when "scene" is absent (glTF 2.0: only the default scene is shown); every node when the file
// has no scenes. Each node is visited once, so a cycle of children ends the walk.
std::vector<bool> selectSceneNodes(GltfImportDocument& document) {
    const std::size_t count = document.nodes.size();
    const JsonTree& json = document.json;
    const JsonRef root = jsonRoot(json);
    const JsonRef scenes = findJsonArray(json, root, "scenes");
    const std::uint32_t sceneCount = jsonArraySize(json, scenes);
    // A file with no scenes keeps every node and skips the default-scene warning below.
    if (sceneCount == 0) return std::vector<bool>(count, true);
    // An absent "scene" reads as 0, so the first scene is used with no warning.
    std::int32_t scene = readJsonInt(json, root, "scene", 0);
    if (scene < 0 || static_cast<std::uint32_t>(scene) >= sceneCount) {
        addGltfWarning(document, L"The default scene index names no scene; the first scene is imported.");
        scene = 0;
    }
    std::vector<bool> keep(count, false);
    std::vector<std::size_t> open;
    const JsonRef roots = findJsonArray(json, jsonArrayElement(json, scenes, static_cast<std::uint32_t>(scene)), "nodes");
    for (std::uint32_t r = 0; r < jsonArraySize(json, roots); ++r) {
        const JsonRef element = jsonArrayElement(json, roots, r);
        // Root entries that are not numbers, or that name no node, are silently ignored.
        if (jsonKindOf(json, element) != JsonKind::Number) continue;
        const std::int32_t index = truncateToInt32(json.nodes[element].number);
        if (index >= 0 && static_cast<std::size_t>(index) < count) open.push_back(static_cast<std::size_t>(index));
    }
    // Depth-first with an explicit stack. A node pushed twice (shared by two parents, or reached
    // through a cycle) is skipped by the keep test when popped.
    while (!open.empty()) {
        const std::size_t at = open.back();
        open.pop_back();
        if (keep[at]) continue;
        keep[at] = true;
        for (std::int32_t c : document.nodes[at].children) {
            if (c >= 0 && static_cast<std::size_t>(c) < count && !keep[static_cast<std::size_t>(c)]) open.push_back(static_cast<std::size_t>(c));
        }
    }
    return keep;
}

// Drops the nodes the import leaves out; children indices follow the kept nodes' new places.
void keepSceneNodes(GltfImportDocument& document, const std::vector<bool>& keep) {
    std::vector<GltfImportNode>& nodes = document.nodes;
    // Old index to new index, -1 for dropped nodes; for example, keep {true, false, true} gives 0,
    // -1, 1.
    std::vector<std::int32_t> newIndex(nodes.size(), -1);
    std::int32_t kept = 0;
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        if (keep[i]) newIndex[i] = kept++;
    }
    // When nothing is dropped the nodes stay untouched, children that name no node included, and
    // no warning is added.
    if (static_cast<std::size_t>(kept) == nodes.size()) return;
    addGltfWarning(document, L"Only the file's default scene is imported; " +
                                 formatInteger(static_cast<std::int64_t>(nodes.size()) - kept) +
                                 L" node(s) outside it were left out.");
    std::vector<GltfImportNode> selected;
    selected.reserve(static_cast<std::size_t>(kept));
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        if (!keep[i]) continue;
        GltfImportNode node = std::move(nodes[i]);
        std::vector<std::int32_t> children;
        // Children that name a dropped node or no node at all are removed here, so every kept
        // child index is valid afterwards.
        for (std::int32_t c : node.children) {
            if (c >= 0 && static_cast<std::size_t>(c) < newIndex.size() && newIndex[static_cast<std::size_t>(c)] >= 0) {
                children.push_back(newIndex[static_cast<std::size_t>(c)]);
            }
        }
        node.children = std::move(children);
        selected.push_back(std::move(node));
    }
    nodes = std::move(selected);
}

// Links every node to the node that claims it; a later claim wins.
void linkParents(std::vector<GltfImportNode>& nodes) {
    // For example, if nodes 0 and 2 both list node 3 as a child, node 3 ends with parent 2.
    for (std::size_t p = 0; p < nodes.size(); ++p) {
        for (std::int32_t c : nodes[p].children) {
            if (c >= 0 && static_cast<std::size_t>(c) < nodes.size()) nodes[static_cast<std::size_t>(c)].parent = static_cast<std::int32_t>(p);
        }
    }
}

// World matrices from the roots down, each node visited once. A parent link that leads back
// into the chain being walked would never end: it is dropped and reported.
void computeWorldTransforms(GltfImportDocument& document) {
    std::vector<GltfImportNode>& nodes = document.nodes;
    enum class Mark : std::uint8_t { Open, Walking, Done };
    std::vector<Mark> marks(nodes.size(), Mark::Open);
    std::vector<Matrix4> world(nodes.size(), identityMatrix4());
    std::vector<std::size_t> chain;
    for (std::size_t start = 0; start < nodes.size(); ++start) {
        if (marks[start] == Mark::Done) continue;
        chain.clear();
        std::size_t at = start;
        // Climbs parent links from start until it reaches a root, a node already Done, or a node
        // on the current chain. For example, with 0's parent 1 and 1's parent 0, the climb from 0
        // reaches 1 and then sees 0 Walking, so node 1 loses its parent and becomes a root.
        for (;;) {
            marks[at] = Mark::Walking;
            chain.push_back(at);
            const std::int32_t parent = nodes[at].parent;
            if (parent < 0) break;
            const std::size_t p = static_cast<std::size_t>(parent);
            if (marks[p] == Mark::Done) break;
            if (marks[p] == Mark::Walking) {
                nodes[at].parent = -1;
                appendGltfWarning(document, L"Node hierarchy cycle broken; node is imported as a root: " + nodeLabel(nodes[at]));
                break;
            }
            at = p;
        }
        // Top of the chain first, so each parent's world matrix is final before a child multiplies
        // by it. The top node's parent is either none or already Done.
        for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
            const std::size_t i = *it;
            const std::int32_t parent = nodes[i].parent;
            world[i] = parent < 0 ? nodes[i].localMatrix
                                  : multiplyMatrix4(world[static_cast<std::size_t>(parent)], nodes[i].localMatrix);
            marks[i] = Mark::Done;
        }
    }
    // Runs after every world matrix is known. A failed decomposition still leaves a transform in
    // the node; it only adds a warning.
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        if (!decomposeToSceneTransform(world[i], nodes[i].transform)) {
            appendGltfWarning(document, L"Node transform is not a plain translation, rotation and scale (shear or a flattened axis); the nearest such transform is used: " +
                                            nodeLabel(nodes[i]));
        }
    }
}

}  // namespace

void importGltfNodes(GltfImportDocument& document) {
    const JsonTree& json = document.json;
    const JsonRef array = findJsonArray(json, jsonRoot(json), "nodes");
    const std::uint32_t count = jsonArraySize(json, array);
    // Records whether the file had nodes before scene filtering can remove any.
    document.fileHasNodes = count > 0;
    document.nodes.reserve(count);
    for (std::uint32_t i = 0; i < count; ++i) {
        const JsonRef object = jsonArrayElement(json, array, i);
        GltfImportNode node;
        node.fileIndex = static_cast<std::int32_t>(i);
        // File names are cut to one line of at most 120 characters; a missing name gets the same
        // 1-based label as nodeLabel.
        node.name = sanitizeSingleLine(
            readJsonWideString(json, object, "name", L"glTF Node " + formatInteger(std::int64_t(i) + 1)), 120);
        node.mesh = readJsonInt(json, object, "mesh", -1);
        const JsonRef children = findJsonArray(json, object, "children");
        for (std::uint32_t c = 0; c < jsonArraySize(json, children); ++c) {
            const JsonRef child = jsonArrayElement(json, children, c);
            // Child indices are kept as read, even negative or out of range; keepSceneNodes and
            // linkParents filter them.
            if (jsonKindOf(json, child) == JsonKind::Number) node.children.push_back(truncateToInt32(json.nodes[child].number));
        }
        node.localMatrix = readLocalMatrix(json, object, node.hasMatrix);
        document.nodes.push_back(std::move(node));
    }
    // The scene filter must come first: the parent links and world transforms use the renumbered
    // indices.
    keepSceneNodes(document, selectSceneNodes(document));
    linkParents(document.nodes);
    computeWorldTransforms(document);
}

}  // namespace bh
