// The field tables of the saved records: for every table, a record whose every field holds a
// value unlike a new record's is written through the table and read back through it, and every
// field comes back; so no member of a table is written and not read, or read under another key
// or form than it is written.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "project/jsonFields.h"
#include "project/recordFields.h"

namespace bh {
namespace {

// Gives every field a value of its form that no new record holds: texts that need escaping,
// numbers exact in the fixed form, flags flipped, the next choice.
struct FieldFiller {
    int n = 0;

    void text(std::string_view key, std::wstring& value) {
        value = L"\"" + std::wstring(key.begin(), key.end()) + L"\"\t\u00e9\u4e2d\\" + std::to_wstring(++n);
    }
    void integer(std::string_view, std::int32_t& value) { value = 7000 + ++n; }
    void fixed(std::string_view, double& value) { value = -12.25 - ++n; }
    void flag(std::string_view, bool& value) { value = !value; }
    void point(std::string_view, Vec3& value) {
        ++n;
        value = {n + 0.5, -n - 0.125, n * 1e-5};
    }
    void count(std::string_view, std::uint64_t& value) { value = 12345678901234ull + static_cast<std::uint64_t>(++n); }
    template <typename Enum, typename Name, typename Parse>
    void choice(std::string_view, Enum& value, Name, Parse) {
        value = static_cast<Enum>(static_cast<int>(value) + 1);
    }
};

// Each field's written text, by key.
template <typename Table, typename Record>
std::vector<std::pair<std::string, std::string>> describeFields(const Record& record) {
    JsonMembers members;
    writeFields<Table>(record, members);
    std::vector<std::pair<std::string, std::string>> fields;
    for (const auto& [key, value] : members.items) fields.emplace_back(std::string(key), value);
    return fields;
}

template <typename Table, typename Record>
void expectEveryWrittenFieldReadBack(const char* name) {
    Record written;
    FieldFiller filler;
    Table::visit(written, filler);
    const auto expected = describeFields<Table>(written);
    const auto defaults = describeFields<Table>(Record{});
    ASSERT_EQ(expected.size(), defaults.size()) << name;
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_NE(expected[i].second, defaults[i].second) << name << ": " << expected[i].first << " is not filled";
    }

    const std::string text = writeFieldsOneLine<Table>(written);
    Record read;
    const JsonFieldReader reader = readFields<Table>(text, read);
    EXPECT_EQ(reader.absentCount, 0u) << name << ": " << text;
    const auto actual = describeFields<Table>(read);
    ASSERT_EQ(actual.size(), expected.size()) << name;
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(actual[i], expected[i]) << name << " from " << text;
    }
}

TEST(RecordFields, EveryTableReadsBackEveryFieldItWrites) {
    expectEveryWrittenFieldReadBack<ProjectFields, Project>("project");
    expectEveryWrittenFieldReadBack<SceneFields, Scene>("scene");
    expectEveryWrittenFieldReadBack<RenderSettingsFields, RenderSettings>("render settings");
    expectEveryWrittenFieldReadBack<TimelineSettingsFields, TimelineSettings>("timeline settings");
    expectEveryWrittenFieldReadBack<PresetBrowserFields, PresetBrowserState>("preset browser");
    expectEveryWrittenFieldReadBack<CapsuleBrowserFields, CapsuleBrowserState>("capsule browser");
    expectEveryWrittenFieldReadBack<ObjectFields, SceneObject>("object");
    expectEveryWrittenFieldReadBack<TransformFields, Transform>("transform");
    expectEveryWrittenFieldReadBack<MaterialColourFields, Material>("material colour");
    expectEveryWrittenFieldReadBack<MaterialCapsuleFields, Material>("material capsule");
    expectEveryWrittenFieldReadBack<MaterialSlotFields, Material>("material slot");
    expectEveryWrittenFieldReadBack<TextureMapFields, TextureMap>("texture map");
    expectEveryWrittenFieldReadBack<MeshSummaryFields, MeshSummary>("mesh summary");
    expectEveryWrittenFieldReadBack<CameraFields, CameraSettings>("camera");
    expectEveryWrittenFieldReadBack<LightFields, LightSettings>("light");
    expectEveryWrittenFieldReadBack<CurveFields, CurveData>("curve");
    expectEveryWrittenFieldReadBack<CurvePointFields, CurvePoint>("curve point");
    expectEveryWrittenFieldReadBack<ModifierEntryFields, ModifierEntry>("modifier entry");
    expectEveryWrittenFieldReadBack<ModifierParameterFields, ModifierParameter>("modifier parameter");
    expectEveryWrittenFieldReadBack<TrackFields, TransformKeyframeTrack>("transform track");
    expectEveryWrittenFieldReadBack<TrackFields, CameraKeyframeTrack>("camera track");
    expectEveryWrittenFieldReadBack<TrackFields, LightKeyframeTrack>("light track");
    expectEveryWrittenFieldReadBack<TransformKeyFields, TransformKeyframe>("transform key");
    expectEveryWrittenFieldReadBack<CameraKeyFields, CameraKeyframe>("camera key");
    expectEveryWrittenFieldReadBack<LightKeyFields, LightKeyframe>("light key");
}

// The reader tells which members a text lacks, for the defaults that follow from others.
TEST(RecordFields, TheReaderNamesTheMembersItDidNotFind) {
    TextureMap map;
    const JsonFieldReader reader = readFields<TextureMapFields>(
        R"({ "channel": "normal", "colorSpace": 5, "enabled": "yes", "byteLength": "9", "textureIndex": 1e999 })", map);
    EXPECT_EQ(map.channel, L"normal");
    EXPECT_FALSE(reader.isAbsent("channel"));
    for (const char* key : {"path", "colorSpace", "enabled", "relative", "byteLength", "textureIndex"}) {
        EXPECT_TRUE(reader.isAbsent(key)) << key;
    }
    EXPECT_EQ(map.colorSpace, L"sRGB");  // absent members keep the record's values
    EXPECT_EQ(map.textureIndex, -1);
}

}  // namespace
}  // namespace bh
