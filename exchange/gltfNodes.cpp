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

std::wstring nodeLabel(const GltfImportNode& node, std::size_t index) {
    return node.name.empty() ? L"glTF Node " + formatInteger(static_cast<std::int64_t>(index) + 1) : node.name;
}

// Links every node to the node that claims it; a later claim wins.
void linkParents(std::vector<GltfImportNode>& nodes) {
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
        for (;;) {
            marks[at] = Mark::Walking;
            chain.push_back(at);
            const std::int32_t parent = nodes[at].parent;
            if (parent < 0) break;
            const std::size_t p = static_cast<std::size_t>(parent);
            if (marks[p] == Mark::Done) break;
            if (marks[p] == Mark::Walking) {
                nodes[at].parent = -1;
                appendGltfWarning(document, L"Node hierarchy cycle broken; node is imported as a root: " + nodeLabel(nodes[at], at));
                break;
            }
            at = p;
        }
        for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
            const std::size_t i = *it;
            const std::int32_t parent = nodes[i].parent;
            world[i] = parent < 0 ? nodes[i].localMatrix
                                  : multiplyMatrix4(world[static_cast<std::size_t>(parent)], nodes[i].localMatrix);
            marks[i] = Mark::Done;
        }
    }
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        if (!decomposeToSceneTransform(world[i], nodes[i].transform)) {
            appendGltfWarning(document, L"Node transform is not a plain translation, rotation and scale (shear or a flattened axis); the nearest such transform is used: " +
                                            nodeLabel(nodes[i], i));
        }
    }
}

}  // namespace

void importGltfNodes(GltfImportDocument& document) {
    const JsonTree& json = document.json;
    const JsonRef array = findJsonArray(json, jsonRoot(json), "nodes");
    if (array == kNoJson) return;
    const std::uint32_t count = jsonArraySize(json, array);
    document.nodes.reserve(count);
    for (std::uint32_t i = 0; i < count; ++i) {
        const JsonRef object = jsonArrayElement(json, array, i);
        GltfImportNode node;
        node.name = sanitizeSingleLine(
            readJsonWideString(json, object, "name", L"glTF Node " + formatInteger(std::int64_t(i) + 1)), 120);
        node.mesh = readJsonInt(json, object, "mesh", -1);
        const JsonRef children = findJsonArray(json, object, "children");
        for (std::uint32_t c = 0; c < jsonArraySize(json, children); ++c) {
            const JsonRef child = jsonArrayElement(json, children, c);
            if (jsonKindOf(json, child) == JsonKind::Number) node.children.push_back(truncateToInt32(json.nodes[child].number));
        }
        node.localMatrix = readLocalMatrix(json, object, node.hasMatrix);
        document.nodes.push_back(std::move(node));
    }
    linkParents(document.nodes);
    computeWorldTransforms(document);
}

}  // namespace bh
