// The project reader's walk of an object in the writer's own layout against its keyed readers:
// the walk takes every object a save writes, and whatever object it takes, in saved texts and in
// texts damaged by one edit each (members reordered, doubled, renamed, dropped or retyped; odd
// number forms, escapes, whitespace the walk does not take, bytes cut or inserted), it makes
// exactly the object the keyed readers make of the same text.
#include <gtest/gtest.h>

#include <charconv>
#include <cstring>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "modelling/modifierEntries.h"
#include "project/jsonIndex.h"
#include "project/jsonText.h"
#include "project/projectReader.h"
#include "project/projectWriter.h"
#include "scene/curveData.h"
#include "scene/keyframeTracks.h"
#include "scene/materialSlots.h"
#include "scene/meshData.h"
#include "scene/objectFactory.h"
#include "tests/support/fileBytes.h"

namespace bh {
namespace {

// Objects of every kind with modifiers, slots with maps, curves and keys on every track.
std::vector<SceneObject> makeVariedObjects() {
    std::vector<SceneObject> objects;
    const ObjectKind kinds[] = {ObjectKind::Mesh, ObjectKind::Camera, ObjectKind::Light, ObjectKind::Empty,
                                ObjectKind::Text, ObjectKind::Curve, ObjectKind::Group};
    int n = 0;
    for (const ObjectKind kind : kinds) {
        SceneObject object = createSceneObject(kind, L"Object \"" + std::to_wstring(n) + L"\" \u00e9\t");
        object.transform.position = {0.1 + 0.2 * n, -1e-7, 123456.5};
        if (n % 2 == 0) {
            for (const wchar_t* type : {L"Mirror", L"Bevel", L"Smoke"}) {
                object.modifierStack.push_back(makeModifierEntry(object, type));
            }
        }
        object.materialSlots.resize(2);
        object.materialSlots[1].name = L"Second";
        TextureMap map;
        map.channel = L"normal";
        map.path = L"textures\\n.png";
        map.enabled = true;
        object.materialSlots[1].textureMaps = {map};
        if (kind == ObjectKind::Curve) applyDefaultCurve(object, L"Bezier");
        for (int k = 0; k < 3; ++k) {
            TransformKeyframe t;
            t.id = L"tkey-" + std::to_wstring(2 + k * 7);
            t.frame = 2 + k * 7;
            t.transform.rotation = {k * 0.1, 90.0 * k, -0.0};
            object.transformAnimation.keyframes.push_back(t);
            CameraKeyframe c;
            c.id = L"ckey-" + std::to_wstring(1 + k);
            c.frame = 1 + k;
            c.camera.fov = 20 + k;
            object.cameraAnimation.keyframes.push_back(c);
            LightKeyframe l;
            l.id = L"lkey-" + std::to_wstring(3 + k);
            l.frame = 3 + k;
            l.light.capsuleNote = L"note " + std::to_wstring(k);
            object.lightAnimation.keyframes.push_back(l);
        }
        object.transformAnimation.selectedKeyId = L"tkey-9";
        normalizeMaterialSlots(object);
        objects.push_back(std::move(object));
        ++n;
    }
    return objects;
}

struct ProjectText {
    std::string text;
    bool saved = false;  // written by writeProjectJson
};

// The project texts the walk meets: saved projects, and the fixture files as they are and as
// read and saved again.
std::vector<ProjectText> makeProjectTexts() {
    std::vector<ProjectText> texts;
    Project project;
    for (SceneObject& object : makeVariedObjects()) project.scene.objects.push_back(std::move(object));
    texts.push_back({writeProjectJson(project, 1), true});
    for (const char* name : {"damaged-members.json", "named-like-keys.json", "old-schema-4600.json", "one-triangle.json",
                             "out-of-range.json"}) {
        const std::string text = readFileBytes(std::filesystem::path(BH_FIXTURES_DIR) / "project" / name);
        texts.push_back({text, false});
        texts.push_back({writeProjectJson(readProjectJson(text).project, 0), true});
    }
    return texts;
}

// The opening braces of the objects of the "objects" list.
std::vector<std::size_t> findObjectStarts(const std::string& text) {
    std::vector<std::size_t> starts;
    for (const std::string_view object : projectObjectTexts(text).texts) {
        starts.push_back(static_cast<std::size_t>(object.data() - text.data()));
    }
    return starts;
}

// Reads the object at start both ways when the walk takes it; true when it did.
bool expectWalkAgreesAt(const std::string& text, std::size_t start, const std::string& context) {
    std::size_t close = 0;
    const std::optional<SceneObject> walked = readProjectObjectInLayout(text, start, close);
    if (!walked) return false;
    EXPECT_LT(close, text.size()) << context;
    EXPECT_EQ(text[close], '}') << context;
    const std::string_view objectText = std::string_view(text).substr(start, close - start + 1);
    const SceneObject searched = readProjectObject(objectText);
    const std::string walkedText = writeObjectJson(*walked, 0);
    const std::string searchedText = writeObjectJson(searched, 0);
    EXPECT_EQ(walkedText, searchedText) << context << "\nobject text: " << objectText.substr(0, 2000);
    EXPECT_TRUE(*walked == searched) << context;
    // And through the index the reader makes of an object it cannot walk.
    JsonIndex index;
    if (buildJsonIndex(objectText, index)) {
        EXPECT_EQ(writeObjectJson(readProjectObject(JsonView(objectText, &index)), 0), searchedText) << context;
    }
    return true;
}

TEST(LayoutReader, EverySavedObjectIsWalkedAndReadAsTheKeyedReadersReadIt) {
    for (const ProjectText& project : makeProjectTexts()) {
        // A text a save wrote is walked whole; the fixtures as they were made by hand mostly not.
        for (const std::size_t start : findObjectStarts(project.text)) {
            const bool walked = expectWalkAgreesAt(project.text, start, "project text");
            if (project.saved) {
                EXPECT_TRUE(walked) << project.text.substr(start, 300);
            }
        }
    }
}

// One edit of an object text, at a place picked at random.
std::string editOnce(std::string text, std::size_t start, std::size_t close, std::mt19937& random) {
    const auto pick = [&](std::size_t n) { return static_cast<std::size_t>(random() % n); };
    const std::size_t at = start + 1 + pick(close - start);
    const std::size_t lineStart = text.rfind('\n', at);
    const std::size_t lineEnd = text.find('\n', at);
    switch (pick(14)) {
        case 0: text.insert(at, pick(2) ? " " : "\n\t"); break;       // whitespace the walk takes
        case 1: text.insert(at, pick(2) ? "\v" : "\f"); break;        // whitespace only the searches take
        case 2: text.erase(at, 1); break;
        case 3: text.insert(at, 1, "{}[]\":,\\"[pick(8)]); break;
        case 4:  // a member line doubled
            if (lineStart != std::string::npos && lineEnd != std::string::npos) {
                text.insert(lineEnd, text.substr(lineStart, lineEnd - lineStart));
            }
            break;
        case 5:  // a member line dropped
            if (lineStart != std::string::npos && lineEnd != std::string::npos) text.erase(lineStart, lineEnd - lineStart);
            break;
        case 6: {  // two member lines swapped
            const std::size_t nextEnd = lineEnd == std::string::npos ? lineEnd : text.find('\n', lineEnd + 1);
            if (lineStart != std::string::npos && nextEnd != std::string::npos) {
                const std::string first = text.substr(lineStart, lineEnd - lineStart);
                const std::string second = text.substr(lineEnd, nextEnd - lineEnd);
                text.replace(lineStart, nextEnd - lineStart, second + first);
            }
            break;
        }
        case 7: {  // a key renamed by one letter
            const std::size_t quote = text.find("\": ", at);
            if (quote != std::string::npos && quote > 0) text.insert(quote, pick(2) ? "s" : "\\\"");
            break;
        }
        case 8: {  // a number in another form
            static const std::string beyondRange = "1" + std::string(400, '0');
            const char* const forms[] = {"1e999", "-0", "007", ".5", "2.", "1.5E+2", "-", "99999999999", "1e-400",
                                         "12345678901234567890", "0.30000000000000004", "-0.0000000000000000001",
                                         beyondRange.c_str()};
            const std::size_t colon = text.find(": ", at);
            if (colon != std::string::npos && colon + 2 < text.size() &&
                (std::isdigit(static_cast<unsigned char>(text[colon + 2])) || text[colon + 2] == '-')) {
                std::size_t end = colon + 2;
                while (end < text.size() && std::string_view("+-.0123456789eE").find(text[end]) != std::string::npos) ++end;
                text.replace(colon + 2, end - colon - 2, forms[pick(std::size(forms))]);
            }
            break;
        }
        case 9: {  // a value of another kind
            const std::size_t colon = text.find(": ", at);
            if (colon != std::string::npos) text.insert(colon + 2, pick(2) ? "\"1\", \"q\": " : "true, \"q\": ");
            break;
        }
        case 10: {  // escapes in a string
            const char* const escapes[] = {"\\\"", "\\\\", "\\u0041", "\\n", "\\/", "\xC3\xA9", "\\"};
            const std::size_t quote = text.find(": \"", at);
            if (quote != std::string::npos) text.insert(quote + 3, escapes[pick(std::size(escapes))]);
            break;
        }
        case 11: {  // an extra member in a one-line object
            const std::size_t brace = text.find("{ \"", at);
            if (brace != std::string::npos) text.insert(brace + 2, "\"x\": 1, ");
            break;
        }
        case 12: text.resize(at); break;  // cut short
        default: {  // a key of one section named inside another
            const char* const names[] = {"\"id\": \"obj-9\", ", "\"material\": { \"r\": 1 }, ", "\"frame\": 3, ",
                                         "\"keyframes\": [], ", "\"name\": \"n\", "};
            const std::size_t brace = text.find("{ ", at);
            if (brace != std::string::npos) text.insert(brace + 2, names[pick(std::size(names))]);
            break;
        }
    }
    return text;
}

TEST(LayoutReader, ADamagedObjectIsEitherLeftToTheKeyedReadersOrReadAsTheyReadIt) {
    std::mt19937 random(57);
    int walked = 0;
    int left = 0;
    const std::vector<ProjectText> texts = makeProjectTexts();
    for (int n = 0; n < 2500; ++n) {
        const std::string& text = texts[random() % texts.size()].text;
        const std::vector<std::size_t> starts = findObjectStarts(text);
        if (starts.empty()) continue;
        const std::size_t start = starts[random() % starts.size()];
        std::size_t close = 0;
        if (!readProjectObjectInLayout(text, start, close)) continue;
        const std::string edited = editOnce(text, start, close, random);
        const bool taken = expectWalkAgreesAt(edited, start, "edit " + std::to_string(n));
        (taken ? walked : left) += 1;
        if (HasFailure()) break;
    }
    // Both ways are exercised: many edits leave the layout, and some keep it (whitespace, values).
    EXPECT_GT(walked, 200);
    EXPECT_GT(left, 500);
}

// A member edited by hand in a saved object, into a form the walk must not read its own way: a
// decimal of more digits than a double holds exactly, an index past the 32-bit range, a key with
// more letters after its name or without its closing quote. The walk reads the object as the
// keyed readers do or leaves it to them, and the project read holds what the keyed readers make
// of the member.
TEST(LayoutReader, AMemberEditedByHandIsReadAsTheKeyedReadersReadIt) {
    const std::string saved = writeProjectJson(
        readProjectJson(readFileBytes(std::filesystem::path(BH_FIXTURES_DIR) / "project" / "one-triangle.json")).project,
        0);
    const auto fromChars = [](std::string_view text) {
        double value = 0.0;
        std::from_chars(text.data(), text.data() + text.size(), value);
        return value;
    };
    const struct {
        const char* what;
        const char* member;  // as the save wrote it
        const char* edited;
        bool walked;  // the walk still takes the object
        std::function<bool(const SceneObject&)> holds;
    } cases[] = {
        {"sixteen digits", "\"fov\": 50.0000", "\"fov\": 9.999999999999995", true,
         [&](const SceneObject& o) { return o.camera.fov == fromChars("9.999999999999995"); }},
        {"seventeen digits", "\"aspect\": 1.7778", "\"aspect\": 3.9999999999999995", true,
         [&](const SceneObject& o) { return o.camera.aspect == fromChars("3.9999999999999995"); }},
        {"a face index past 32 bits", "\"faces\": [[0, 1, 2]]", "\"faces\": [[0, 1, 2, 2147483648]]", false,
         [](const SceneObject& o) {
             return o.meshData.faces.size() == 1 && o.meshData.faces[0].indices == std::vector<std::int32_t>{0, 1, 2};
         }},
        {"a face index below 32 bits", "\"faces\": [[0, 1, 2]]", "\"faces\": [[0, 1, 2, -2147483649]]", false,
         [](const SceneObject& o) {
             return o.meshData.faces.size() == 1 && o.meshData.faces[0].indices == std::vector<std::int32_t>{0, 1, 2};
         }},
        {"an object member's key lengthened", "\"visible\": true", "\"visibleX\": false", false,
         [](const SceneObject& o) { return o.visible; }},
        {"two keys without their closing quotes", "\"visible\": true,\n      \"locked\": false",
         "\"visible : false,\n      \"locked : true", false,
         [](const SceneObject& o) { return o.visible && !o.locked; }},
        {"a block member's key lengthened", "\"fov\": 50.0000", "\"fovX\": 20.0000", false,
         [](const SceneObject& o) { return o.camera.fov == 50.0; }},
    };
    const std::vector<std::size_t> starts = findObjectStarts(saved);
    ASSERT_EQ(starts.size(), 1u);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::string text = saved;
        const std::size_t at = text.find(c.member, starts[0]);  // the object's own, once
        ASSERT_NE(at, std::string::npos);
        ASSERT_EQ(text.find(c.member, at + 1), std::string::npos);
        text.replace(at, std::strlen(c.member), c.edited);
        EXPECT_EQ(expectWalkAgreesAt(text, starts[0], c.what), c.walked);
        const ProjectReadResult read = readProjectJson(text);
        ASSERT_EQ(read.project.scene.objects.size(), 1u);
        EXPECT_TRUE(c.holds(read.project.scene.objects[0]));
    }
}

// A track of more keys than the cap (a save never writes one, an edit may) is walked and cut at
// the cap as the keyed readers cut it; the object read after it has its own keys alone.
TEST(LayoutReader, KeysPastTheCapAreWalkedAndDropped) {
    Project project;
    for (int n = 0; n < 2; ++n) {
        SceneObject object = createSceneObject(ObjectKind::Empty, L"Keyed");
        for (int k = 1; k <= (n == 0 ? 1000 : 2); ++k) {
            TransformKeyframe key;
            key.id = L"tkey-" + std::to_wstring(k);
            key.frame = k;
            object.transformAnimation.keyframes.push_back(key);
        }
        project.scene.objects.push_back(std::move(object));
    }
    std::string text = writeProjectJson(project, 0);
    const std::size_t keys = text.find("\"keyframes\": [{");
    ASSERT_NE(keys, std::string::npos);
    const std::size_t firstEnd = text.find('}', text.find("\"note\"", keys));
    const std::string firstKey = text.substr(keys + 14, firstEnd + 1 - (keys + 14));
    std::string extra;
    for (int k = 0; k < 200; ++k) extra += ", " + firstKey;
    text.insert(text.find(']', firstEnd), extra);

    const std::vector<std::size_t> starts = findObjectStarts(text);
    ASSERT_EQ(starts.size(), 2u);
    EXPECT_TRUE(expectWalkAgreesAt(text, starts[0], "keys past the cap"));
    EXPECT_TRUE(expectWalkAgreesAt(text, starts[1], "the object after it"));
    const ProjectReadResult read = readProjectJson(text);
    ASSERT_EQ(read.project.scene.objects.size(), 2u);
    EXPECT_EQ(read.project.scene.objects[0].transformAnimation.keyframes.size(), kMaxKeysPerTrack);
    EXPECT_EQ(read.project.scene.objects[0].transformAnimation.keyframes.back().id, L"tkey-1000");
    EXPECT_EQ(read.project.scene.objects[1].transformAnimation.keyframes.size(), 2u);
}

// A whole project read through the walk gives what the keyed readers give for every object.
TEST(LayoutReader, AProjectReadsTheSameObjectsWhicheverWayEachIsRead) {
    for (const ProjectText& project : makeProjectTexts()) {
        const std::string& text = project.text;
        const ProjectReadResult read = readProjectJson(text);
        const std::vector<std::string_view> objects = projectObjectTexts(text).texts;
        ASSERT_EQ(read.project.scene.objects.size(), objects.size());
        const std::int32_t schema = jsonReadInt(text, "schema", 65000);
        for (std::size_t i = 0; i < objects.size(); ++i) {
            Project alone;
            alone.scene.objects.push_back(readProjectObject(objects[i]));
            finishProjectLoad(alone, schema);
            EXPECT_EQ(writeObjectJson(read.project.scene.objects[i], 0), writeObjectJson(alone.scene.objects[0], 0));
        }
    }
}

}  // namespace
}  // namespace bh
