/*
 * Checks how JSON text becomes typed objects and goes back to text. ReadNode parses the text and
 * maps it onto Node through the fields that its Describe registers, and ToJson uses the same
 * description for writing. Node nests itself, so the cases can also follow the path reported for a
 * mistake deep in the data.
 */
#include <map>

#include <gmock/gmock.h>

#include "engine/core/json_mapper.h"

namespace engine {
namespace {

// The gap matters: 4 lies between the members and must be refused, and Angry is written as 5 and
// not as its position.
enum class Mood { Calm, Angry = 5 };

void Describe(EnumBuilder<Mood>& type) {
    type.Member("Calm", Mood::Calm).Member("Angry", Mood::Angry);
}

struct Node {
    static void Describe(TypeBuilder<Node>& type) {
        type.Field("count", &Node::count)
            .Field("mood", &Node::mood)
            .Field("tint", &Node::tint)
            .Field("limit", &Node::limit)
            .Field("places", &Node::places)
            .Field("children", &Node::children);
    }

    // Not zero, so a field missing from the text can be told from one read as 0.
    int count = 3;
    Mood mood = Mood::Calm;
    Color tint;
    std::optional<float> limit;
    std::map<std::string, Vec2> places;
    std::vector<Node> children;
};

Node ReadNode(std::string_view text) {
    return JsonReader("node.json").Read<Node>(Json::Parse(text, "node.json"));
}

TEST(JsonMapper, ReadsShorthandsKeepsDefaultsAndWritesWhatItReads) {
    // A lone 2 fills both parts of the vector, and an array fills an object's fields in order, so
    // [7] sets count, the first one registered.
    const Node node =
        ReadNode(R"({"mood": "Angry", "tint": "#f00", "limit": 0.1, "places": {"a": 2}, "children": [[7]]})");
    EXPECT_EQ(node.count, 3);
    EXPECT_EQ(node.tint, (Color{1, 0, 0, 1}));
    EXPECT_EQ(node.places.at("a"), Vec2(2, 2));
    EXPECT_EQ(node.children.at(0).count, 7);

    const std::string text = ToJson(node).ToText();
    // The limit is kept as a float but written as 0.1, without the extra digits that widening it
    // to double would show.
    EXPECT_THAT(text,
                testing::HasSubstr(R"("mood":5,"tint":{"r":1.0,"g":0.0,"b":0.0,"a":1.0},"limit":0.1,)"));
    // Comparing texts proves the round trip, including that an enum written as a number reads
    // back.
    EXPECT_EQ(ToJson(ReadNode(text)).ToText(), text);
}

TEST(JsonMapper, ANameGivenTwiceHoldsItsLastValueWhereverItIsLookedUp) {
    const std::string text = R"({"count": 1, "places": {"a": 1, "a": 2}, "count": 2})";
    const Json json = Json::Parse(text, "node.json");
    ASSERT_NE(json.Find("count"), nullptr);
    // The lookup in the parsed tree, the mapping to fields and the filling of a map must agree on
    // the last value.
    EXPECT_EQ(json.Find("count")->AsInteger(), 2);
    const Node node = ReadNode(text);
    EXPECT_EQ(node.count, 2);
    EXPECT_EQ(node.places, (std::map<std::string, Vec2>{{"a", Vec2(2, 2)}}));
}

TEST(JsonMapper, NamesTheFileAndThePlaceOfAMistake) {
    // Columns count from 1: in the second line the stray 1 follows two spaces, seven characters of
    // name and a space, so it is at 11. The text with a zero byte passes its length, or it would
    // end there. 3000000000 exceeds a 32-bit int, and 1e300 fits a double but no float.
    const std::pair<std::string, std::string> cases[] = {
        {"{\n  \"count\" 1}", "node.json: line 2, column 11: "},
        {"\"\xff\"", "node.json: line 1, column 2: "},
        {std::string("1\0x", 3), "node.json: line 1, column 2: "},
        {std::string(100'000, '['), "nested too deeply"},
        {R"({"children": [{}, {"cont": 1}]})", "node.json: children[1].cont: Node has no such field"},
        {R"({"count": 1.5})", "node.json: count: expected an integer, found a number"},
        {R"({"count": 3000000000})", "node.json: count: the integer does not fit"},
        {R"({"limit": 1e300})", "node.json: limit: the number is too large"},
        {R"({"places": {"a": 1e300}})", "node.json: places.a: the number is too large"},
        {R"({"places": {"a": [1, 2, 3]}})", "node.json: places.a: expected at most 2 values"},
        {R"({"mood": 4})", "node.json: mood: expected one of Calm, Angry, found 4"},
        {R"({"tint": "#12345"})", "node.json: tint: expected a colour"},
    };
    for (const auto& c : cases) {
        EXPECT_THAT([&] { ReadNode(c.first); },
                    testing::ThrowsMessage<ContentError>(testing::HasSubstr(c.second)));
    }
}

}  // namespace
}  // namespace engine
