#include <gtest/gtest.h>

#include <sys/stat.h>

#include "exchange/mtlLibrary.h"
#include "exchange/objParser.h"
#include "scene/appState.h"
#include "tests/exchange/exchangeTestFiles.h"

namespace bh {
namespace {

using ObjParserTest = ExchangeFilesTest;

const std::string kFixtures = std::string(BH_FIXTURES_DIR) + "/obj/";

struct Parsed {
    bool ok = false;
    ObjImportResult result;
    std::wstring error;
};

Parsed parse(const std::string& text, const std::wstring& path = L"/nowhere/model.obj") {
    Parsed p;
    p.ok = parseObjText(text, path, p.result, p.error);
    return p;
}

const std::string kSquare = "v 0 0 0\nv 1 0 0\nv 1 1 0\nv 0 1 0\nvt 0 0\nvt 1 0\nvt 1 1\n";

TEST(ObjCornerTest, IndicesResolveAtTheirLine) {
    const struct {
        const char* token;
        bool vertexOk;
        std::int32_t vertex;
        bool uvOk;
        std::int32_t uv;
    } cases[] = {
        {"1/2/3", true, 0, true, 1}, {"4//6", true, 3, true, -1}, {"-1", true, 9, true, -1}, {"-10/-5", true, 0, true, 0},
        {"0", false, 0, true, -1},   {"11", false, 0, true, -1},  {"3x", false, 0, true, -1}, {"/2", false, 0, true, 1},
        {"2/x", true, 1, false, -1}, {"2/6", true, 1, false, -1}, {"+2/+1", true, 1, true, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.token);
        std::int32_t vertex = -7, uv = -7;
        EXPECT_EQ(objParseVertexIndex(c.token, 10, vertex), c.vertexOk);
        if (c.vertexOk) {
            EXPECT_EQ(vertex, c.vertex);
        }
        EXPECT_EQ(objParseUvIndex(c.token, 5, uv), c.uvOk);
        if (c.uvOk) {
            EXPECT_EQ(uv, c.uv);
        }
    }
}

// Each face statement in a one-face file: kept (with its corners and UV indices) or counted.
TEST(ObjFaceTest, FacesAreKeptOrCounted) {
    std::string corners64 = "f";
    for (int i = 0; i < 64; ++i) corners64 += " " + std::to_string(i % 4 + 1);
    const struct {
        std::string face;
        std::vector<std::int32_t> indices;  // empty: skipped
        std::vector<std::int32_t> uvs;
    } cases[] = {
        {"f 1/1 2/2 3/3 4/1", {0, 1, 2, 3}, {0, 1, 2, 0}},
        {"f 1/1 2 3", {0, 1, 2}, {}},
        {"f -1 -2 -3", {3, 2, 1}, {}},
        {"f 1 2 2", {}, {}},
        {"f 1 2 3 1", {0, 1, 2, 0}, {}},
        {"f 1 2 5", {}, {}},
        {"f 1 2 0", {}, {}},
        {"f 1 2 3x", {}, {}},
        {"f", {}, {}},
        {corners64, std::vector<std::int32_t>(), {}},
        {corners64 + " 1", {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.face.substr(0, 30));
        const Parsed p = parse(kSquare + c.face + "\nf 1 2 3\n");
        ASSERT_TRUE(p.ok);
        const bool kept = !c.indices.empty() || c.face == corners64;
        EXPECT_EQ(p.result.skippedFaces, kept ? 0 : 1);
        ASSERT_EQ(p.result.mesh.faces.size(), kept ? 2u : 1u);
        if (!c.indices.empty()) {
            EXPECT_EQ(p.result.mesh.faces[0].indices, c.indices);
            EXPECT_EQ(p.result.mesh.faces[0].uvIndices, c.uvs);
        }
    }
}

// Vertices come into the scene's frame (z changes sign) and are clamped; bad lines count.
TEST(ObjLineTest, VerticesTexcoordsAndLines) {
    const Parsed p = parse("\xEF\xBB\xBFv 1 2 3\r\nv 1e9 0 -1e9 1\r\nv 1 2\r\nv 1 nan 0\r\n"
                           "vt 0.25 0.75\r\nvt 1\r\n" + std::string(4097, '#') + "\r\n# " + std::string(4092, 'c') +
                           "\r\nvn 0 0 1\r\ng grp\r\ns 1\r\nV 9 9 9\r\no name\r\nf 1 2 1/1\r\nf 1 2 1\r\nv 0 0 0\r\nf 1 2 3");
    ASSERT_TRUE(p.ok) << toUtf8(p.error);
    EXPECT_EQ(p.result.mesh.vertices, (std::vector<Vec3>{{1, 2, -3}, {10000, 0, 10000}, {0, 0, 0}}));
    ASSERT_EQ(p.result.mesh.uvs.size(), 1u);
    EXPECT_EQ(p.result.mesh.uvs[0].y, 0.75);  // OBJ's v runs up, as the scene's does
    EXPECT_EQ(p.result.skippedLines, 4);       // two vertices, one texcoord, one long line
    EXPECT_EQ(p.result.skippedFaces, 2);       // two faces with fewer than three distinct vertices
    EXPECT_EQ(p.result.faceCount, 1);
}

// Every "v" and "vt" value the limit changed is counted (a model in millimetres is flattened
// against it); values at the limit, the ignored w and unreadable lines are not.
TEST(ObjLineTest, ClampedCoordinatesAreCounted) {
    const struct {
        const char* lines;
        std::int32_t clamped;
    } cases[] = {
        {"v 10000 -10000 0\nvt 10000 -10000", 0},
        {"v 10000.5 0 0", 1},
        {"v 1e9 0 -1e9 1e9", 2},
        {"vt 20000 -3e4", 2},
        {"v 1 nan 1e9\nv 1e9", 0},
        {"v -15000 0 15000\nv 15000 0 0\nvt 0.5 12000", 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lines);
        const Parsed p = parse(kSquare + c.lines + "\nf 1 2 3\n");
        ASSERT_TRUE(p.ok) << toUtf8(p.error);
        EXPECT_EQ(p.result.clampedCoordinates, c.clamped);
    }
}

TEST(ObjBudgetTest, BudgetsFailTheParse) {
    auto lines = [](const std::string& line, std::size_t count) {
        std::string text;
        text.reserve(line.size() * count);
        for (std::size_t i = 0; i < count; ++i) text += line;
        return text;
    };
    const Parsed vertices = parse(lines("v 0 0 0\n", 20001) + "f 1 2 3\n");
    EXPECT_EQ(vertices.error, L"OBJ import blocked: vertex count exceeds Phase 62.6 safe mesh budget.");
    const Parsed exactly = parse(lines("v 0 0 0\n", 20000) + "v 1 0 0\nf 1 2 3\n");
    EXPECT_FALSE(exactly.ok);
    const Parsed faces = parse("v 0 0 0\nv 1 0 0\nv 0 1 0\n" + lines("f 1 2 3\n", 40001));
    EXPECT_EQ(faces.error, L"OBJ import blocked: face count exceeds Phase 62.6 safe mesh budget.");
    const Parsed allLines = parse("v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\n" + lines("#\n", 300000 - 4));
    EXPECT_TRUE(allLines.ok);
    const Parsed tooMany = parse("v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\n" + lines("#\n", 300000 - 3));
    EXPECT_EQ(tooMany.error, L"OBJ import blocked: line count exceeds Phase 62.6 safe parser budget.");
    EXPECT_EQ(parse("# nothing\n").error, L"OBJ import failed: no valid vertex records were found.");
    EXPECT_EQ(parse("v 0 0 0\n").error, L"OBJ import failed: no valid face records were found.");
    const Parsed uvs = parse(lines("vt 0 0\n", 60001) + "v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\n");
    EXPECT_EQ(uvs.result.mesh.uvs.size(), 60000u);
    EXPECT_EQ(uvs.result.skippedLines, 1);
}

TEST(MtlStatementTest, NumbersAndTextureNames) {
    const struct {
        const char* statements;
        int r, g, b;
        double alpha, roughness, metallic;
    } cases[] = {
        {"Kd 1 0.5 0", 255, 128, 0, 1.0, 0.48, 0.05},
        {"Kd 2 -1 0.5", 255, 0, 128, 1.0, 0.48, 0.05},
        {"Kd 0.1 0.2", 168, 184, 205, 1.0, 0.48, 0.05},
        {"d 0", 168, 184, 205, 0.05, 0.48, 0.05},
        {"Tr 0", 168, 184, 205, 1.0, 0.48, 0.05},
        {"Tr 0.25", 168, 184, 205, 0.75, 0.48, 0.05},
        {"Ns 250", 168, 184, 205, 1.0, 0.75, 0.05},
        {"Ns 2000", 168, 184, 205, 1.0, 0.0, 0.05},
        {"Pr 0.3", 168, 184, 205, 1.0, 0.3, 0.05},
        {"Pm 3", 168, 184, 205, 1.0, 0.48, 1.0},
        {"Ka 1 1 1\nKs 1 1 1\nillum 2", 168, 184, 205, 1.0, 0.48, 0.05},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.statements);
        ObjImportResult result;
        ObjMaterialTable table;
        parseMtlLibrary(std::string("Kd 0 0 0\nnewmtl M\n") + c.statements + "\n", L"/lib/a.mtl", table, result);
        ASSERT_EQ(result.materials.size(), 2u);
        const Material& m = result.materials[1];
        EXPECT_EQ((std::vector<int>{m.r, m.g, m.b}), (std::vector<int>{c.r, c.g, c.b}));
        EXPECT_DOUBLE_EQ(m.alpha, c.alpha);
        EXPECT_DOUBLE_EQ(m.roughness, c.roughness);
        EXPECT_DOUBLE_EQ(m.metallic, c.metallic);
    }
    EXPECT_EQ(mtlTextureFileName("-s 1 1 1 -bm 0.5 wood.png"), "wood.png");
    EXPECT_EQ(mtlTextureFileName("-mm 0 1 wood.png"), "wood.png");
    EXPECT_EQ(mtlTextureFileName("-imfchan r wood.png"), "wood.png");
    EXPECT_EQ(mtlTextureFileName("-clamp on"), "");
    EXPECT_EQ(mtlMaterialName("  Red Paint  "), L"Red Paint");
    EXPECT_EQ(mtlMaterialName(""), L"Imported MTL Material");
}

// Libraries beside the OBJ: each read once however often named, a missing one counted, its
// records replacing usemtl placeholders and earlier records of the same name, 32 slots at most,
// textures resolved beside the library (options skipped), never a FIFO.
TEST_F(ObjParserTest, MaterialLibraries) {
    write("wood.png", "png");
    ASSERT_EQ(::mkfifo((folder / "pipe.png").c_str(), 0600), 0);
    std::string many;
    for (int i = 0; i < 40; ++i) many += "newmtl M" + std::to_string(i) + "\nmap_Kd wood.png\n";
    write("many.mtl", many);
    write("a.mtl", "Kd 1 0 0\nnewmtl Red\nKd 1 0 0\nmap_Kd -s 1 1 1 -bm 0.5 wood.png\nmap_Bump wood.png\nmap_Ka wood.png\n"
                   "newmtl Blue\nKd 0 0 1\nnorm pipe.png\nnewmtl Red\nKd 0.5 0 0\n");
    const Parsed p = parse("v 0 0 0\nv 1 0 0\nv 0 1 0\nusemtl Blue\nf 1 2 3\nmtllib a.mtl missing.mtl\nmtllib a.mtl\n"
                           "usemtl Red\nf 1 2 3\nusemtl Nowhere\nf 1 2 3\nusemtl Nowhere\nf 1 2 3\n",
                           pathOf("model.obj"));
    ASSERT_TRUE(p.ok) << toUtf8(p.error);
    const std::vector<Material>& m = p.result.materials;
    ASSERT_EQ(m.size(), 4u);
    EXPECT_EQ(m[0].name, L"Imported OBJ Default");
    EXPECT_EQ(m[1].name, L"Blue");
    EXPECT_EQ(m[1].b, 255);
    EXPECT_EQ(m[1].capsuleId, L"phase62-6-mtl-import");  // the placeholder was taken over
    EXPECT_FALSE(m[1].textureMaps[1].enabled);           // a FIFO is no texture
    EXPECT_EQ(m[2].name, L"Red");
    EXPECT_EQ(m[2].r, 128);  // the later record of the name wins
    EXPECT_EQ(m[3].name, L"Nowhere");
    EXPECT_EQ(m[3].capsuleId, L"phase62-6-mtl-usemtl");
    EXPECT_EQ(p.result.mtlLibraryNames, L"a.mtl");
    EXPECT_EQ(p.result.skippedLines, 1);  // missing.mtl
    EXPECT_EQ(p.result.textureMapCount, 2);
    EXPECT_EQ((std::vector<std::int32_t>{p.result.mesh.faces[0].materialIndex, p.result.mesh.faces[1].materialIndex,
                                         p.result.mesh.faces[2].materialIndex, p.result.mesh.faces[3].materialIndex}),
              (std::vector<std::int32_t>{1, 2, 3, 3}));

    const Parsed capped = parse("mtllib many.mtl\nv 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\n", pathOf("model.obj"));
    EXPECT_EQ(capped.result.materials.size(), 32u);
    EXPECT_EQ(capped.result.textureMapCount, 40);
}

// A library named through aliases (links to its own folder, a link to the file, "." and "..")
// is one file: read once, its texture counted once, its name listed once.
TEST_F(ObjParserTest, MaterialLibraryAliasesAreReadOnce) {
    write("wood.png", "png");
    write("lib.mtl", "newmtl Red\nKd 1 0 0\nmap_Kd wood.png\n");
    fs::create_directory_symlink(".", folder / "l");
    fs::create_directory_symlink(".", folder / "m");
    fs::create_symlink("lib.mtl", folder / "alias.mtl");
    const Parsed p = parse("mtllib lib.mtl l/lib.mtl m/lib.mtl l/m/l/lib.mtl\n"
                           "mtllib ./m/../lib.mtl alias.mtl l/alias.mtl\n"
                           "v 0 0 0\nv 1 0 0\nv 0 1 0\nusemtl Red\nf 1 2 3\n",
                           pathOf("model.obj"));
    ASSERT_TRUE(p.ok) << toUtf8(p.error);
    EXPECT_EQ(p.result.mtlLibraryNames, L"lib.mtl");
    EXPECT_EQ(p.result.textureMapCount, 1);
    EXPECT_EQ(p.result.skippedLines, 0);
    ASSERT_EQ(p.result.materials.size(), 2u);
    EXPECT_EQ(p.result.materials[1].r, 255);
}

// All the libraries of one import share one MTL budget of 4 MiB and 240,000 lines (a library
// named costs a line): a library the budget cannot hold is not read, one it runs out in is cut,
// and each adds one skipped line.
TEST_F(ObjParserTest, MaterialLibrariesShareOneImportBudget) {
    const std::string faces = "v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\n";
    const auto padded = [](const std::string& head, std::size_t bytes) {  // head, then comment lines
        std::string text = head;
        const std::string line = "#" + std::string(4000, '-') + "\n";
        while (text.size() + line.size() <= bytes) text += line;
        return text + std::string(bytes - text.size() - 1, '#') + "\n";
    };
    write("a.mtl", padded("newmtl A\n", 2097152 - 100));
    write("b.mtl", padded("newmtl B\n", 2097152));
    write("c.mtl", padded("newmtl C\n", 100));  // exactly what is left
    write("d.mtl", "newmtl D\n");
    const Parsed bytes = parse("mtllib a.mtl b.mtl c.mtl d.mtl\n" + faces, pathOf("bytes.obj"));
    ASSERT_TRUE(bytes.ok);
    EXPECT_EQ(bytes.result.mtlLibraryNames, L"a.mtl, b.mtl, c.mtl");
    EXPECT_EQ(bytes.result.skippedLines, 1);  // d.mtl
    EXPECT_EQ(bytes.result.materials.size(), 4u);

    std::string comments;
    for (int i = 0; i < 119997; ++i) comments += "#\n";
    write("first.mtl", "newmtl First\n" + comments + "#\n#\n");  // 120,000 lines, all read
    // After first.mtl and two names, 119,998 lines are left: Edge is on line 119,998, Late after it.
    write("second.mtl", comments + "newmtl Edge\nnewmtl Late\n");
    write("third.mtl", "newmtl Third\n");
    const Parsed lines = parse("mtllib first.mtl second.mtl third.mtl\n" + faces, pathOf("lines.obj"));
    ASSERT_TRUE(lines.ok);
    EXPECT_EQ(lines.result.mtlLibraryNames, L"first.mtl, second.mtl");
    EXPECT_EQ(lines.result.skippedLines, 2);  // second.mtl cut, third.mtl not read
    std::vector<std::wstring> names;
    for (const Material& m : lines.result.materials) names.push_back(m.name);
    EXPECT_EQ(names, (std::vector<std::wstring>{L"Imported OBJ Default", L"First", L"Edge"}));
}

// The crate fixture: CRLF lines, a repeated mtllib, options before the texture name, negative
// indices, a last line without its line feed.
TEST(ObjFixtureTest, CrateWithMaterials) {
    const std::string text = readFileBytes(kFixtures + "crate.obj");
    const Parsed p = parse(text, fromUtf8(kFixtures + "crate.obj"));
    ASSERT_TRUE(p.ok) << toUtf8(p.error);
    EXPECT_EQ(p.result.vertexCount, 8);
    EXPECT_EQ(p.result.faceCount, 6);
    EXPECT_EQ(p.result.uvCount, 4);
    EXPECT_EQ(p.result.mtlLibraryNames, L"crate.mtl");
    ASSERT_EQ(p.result.materials.size(), 3u);
    EXPECT_EQ(p.result.materials[2].name, L"Red Paint");
    EXPECT_EQ(p.result.materials[2].alpha, 0.5);
    const TextureMap& wood = p.result.materials[1].textureMaps[0];
    EXPECT_TRUE(wood.enabled);
    EXPECT_FALSE(wood.missing);
    EXPECT_EQ(fileNameOrPath(wood.path), L"crate_wood.png");
    EXPECT_EQ(p.result.mesh.faces[4].indices, (std::vector<std::int32_t>{3, 2, 6, 7}));
    EXPECT_EQ(p.result.mesh.faces[5].indices, (std::vector<std::int32_t>{4, 5, 1, 0}));
}

// Every prefix of the OBJ fixture and of its library parses or fails with a message.
TEST(ObjSweepTest, EveryTruncatedPrefixParsesOrFails) {
    const std::string obj = readFileBytes(kFixtures + "crate.obj");
    const std::string mtl = readFileBytes(kFixtures + "crate.mtl");
    for (std::size_t n = 0; n <= obj.size(); ++n) {
        const Parsed p = parse(obj.substr(0, n), fromUtf8(kFixtures + "crate.obj"));
        if (!p.ok) {
            EXPECT_FALSE(p.error.empty()) << n;
        }
    }
    for (std::size_t n = 0; n <= mtl.size(); ++n) {
        ObjImportResult result;
        ObjMaterialTable table;
        parseMtlLibrary(mtl.substr(0, n), fromUtf8(kFixtures + "crate.mtl"), table, result);
        EXPECT_LE(result.materials.size(), 3u);
    }
}

}  // namespace
}  // namespace bh
