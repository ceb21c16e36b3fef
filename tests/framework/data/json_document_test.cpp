/*
 * Checks JSON reading at two levels: typed access through handles into a parsed Document, and
 * rcjson, which fills records from their type description. A Document owns the data, while
 * JsonValue and JsonArray refer to it and fail once it is disposed. Loot is the sample record, and
 * its member defaults differ from what the texts bring, so a test can tell a member that was
 * filled from one that was left alone.
 */
#include "framework/data/json_document.h"

#include "framework/data/rcjson.h"
#include "support/world_test.h"

namespace {

using namespace rapidjson;
using testing::ElementsAre;

TEST(JsonDocument, GivesTypedAccessInDocumentOrder) {
    const Document document =
        Document::Parse(R"({"z": [1, 2, 3], "big": 18446744073709551615, "a": 0.5, "s": "x"})");
    const JsonValue root = document.Root();
    std::vector<std::string> names;
    for (const auto& [name, value] : root.GetObject()) names.push_back(*name);
    EXPECT_THAT(names, ElementsAre("z", "big", "a", "s"));
    std::vector<int> numbers;
    for (const JsonValue element : root["z"].GetArray()) numbers.push_back(element.ToInt());
    EXPECT_THAT(numbers, ElementsAre(1, 2, 3));
    // The text holds 2^64 - 1, which fits an unsigned 64-bit integer but no signed one, and must
    // not be rounded into a double.
    EXPECT_EQ(root["big"].ToULong(), ~uint64_t{0});
    EXPECT_FALSE(root["big"].IsLong() || root["big"].IsDouble() || root["z"][0].IsFloat());
    EXPECT_EQ(root["a"].GetValueType(), JsonType::Number);

    EXPECT_THROW(root["s"].ToInt(), engine::InvalidCastError);
    EXPECT_THROW(root["s"].ToFloat(), engine::InvalidCastError);
    // The errors differ by cause: a missing key, an index outside an array, and an operation that
    // the kind of value does not have, such as an index into an object.
    EXPECT_THROW(root["missing"], KeyNotFoundError);
    EXPECT_THROW(root["z"][3], IndexOutOfRangeError);
    EXPECT_THROW(root[-1], IndexOutOfRangeError);
    EXPECT_THROW(root[0], engine::InvalidOperationError);
    EXPECT_THROW(root["z"].HasMember("a"), engine::InvalidOperationError);
}

TEST(JsonDocument, FollowsPointers) {
    const Document document = Document::Parse(R"({"a/b": {"~": [5, 6]}, "": 7, "s": "x"})");
    // "~1" stands for "/" and "~0" for "~", so the first pointer goes through "a/b" and "~" to
    // element 1, which is 6. "01" and "-" name no existing element. A path that leads nowhere, or
    // to something that is no int, gives the fallback.
    const std::pair<const char*, int> cases[] = {{"/a~1b/~0/1", 6},  {"/", 7},
                                                 {"/a~1b/~0/2", -1}, {"/a~1b/~0/01", -1},
                                                 {"/a~1b/~0/-", -1}, {"/none/deeper", -1},
                                                 {"/s", -1},         {"", -1}};
    for (const auto& [pointer, expected] : cases)
        EXPECT_EQ(document.Root().GetValueByPointer(pointer, -1), expected) << pointer;
    // A malformed pointer throws despite the fallback. "/none/~2" shows that this holds even where
    // the path would already have ended at a missing member.
    for (const char* pointer : {"s", "/none/~2", "/~"}) {
        EXPECT_THROW(document.Root().GetValueByPointer(pointer, 0), InvalidPointerError) << pointer;
    }
}

TEST(JsonDocument, HandlesGoStaleEvenWhenTheDocumentsStorageIsReused) {
    Document first = Document::Parse("[1]");
    const JsonValue value = first.Root()[0];
    const JsonArray array = first.Root().GetArray();
    first.Dispose();
    first.Dispose();
    // May be given the storage that the first document freed. A handle that knew only an address
    // would then read 2 instead of failing.
    const Document second = Document::Parse("[2]");
    EXPECT_THROW(value.ToInt(), AlreadyDisposedDocumentError);
    EXPECT_THROW(array[0], AlreadyDisposedDocumentError);
    EXPECT_THROW(first.Root(), AlreadyDisposedDocumentError);
    EXPECT_EQ(second.Root()[0].ToInt(), 2);
    EXPECT_TRUE(JsonValue().IsNull());
}

TEST(JsonDocument, RefusesHostileText) {
    // The brackets match, so the depth is what has to be refused: a parser that calls itself for
    // each level would run out of stack.
    const std::string deep = std::string(100'000, '[') + std::string(100'000, ']');
    for (const std::string& text : std::vector<std::string>{"", "[1,", "\"\xff\"", deep}) {
        EXPECT_THROW(Document::Parse(text), DocumentParseError);
    }
    // A file that cannot be read is reported as a parse error too.
    EXPECT_THROW(Document::ParseFromFile("missing.json"), DocumentParseError);
}

struct Loot {
    static void Describe(engine::TypeBuilder<Loot>& type) {
        type.Field("count", &Loot::count).Field("rare", &Loot::rare).Field("name", &Loot::name);
        type.Field("weights", &Loot::weights).Field("extras", &Loot::extras).Field("bonus", &Loot::bonus);
    }

    int count = 3;
    bool rare = false;
    std::string name = "coin";
    // Starts with one element, so a list that was replaced or emptied differs from one that was
    // not touched.
    std::vector<double> weights{9};
    std::vector<Loot> extras;
    std::optional<int64_t> bonus;
};

using Rcjson = support::WorldTest;

TEST_F(Rcjson, FillsNestedRecordsByExactName) {
    const Loot loot =
        rcjson::ToObject<Loot>(
            R"({"Count": 1, "rare": true, "weights": [1, 2.5], "extras": [{"count": 4294967301, "bonus": 4294967301}]})")
            .value();
    // Names must match in case as well, so "Count" fills nothing.
    EXPECT_EQ(loot.count, 3);
    EXPECT_TRUE(loot.rare);
    EXPECT_THAT(loot.weights, ElementsAre(1, 2.5));
    // 4294967301 is 2^32 + 5. The int keeps the low 32 bits, which are 5, while the 64-bit member
    // holds the full number.
    EXPECT_EQ(loot.extras.at(0).count, 5);
    EXPECT_EQ(loot.extras.at(0).bonus, 4294967301);
}

TEST_F(Rcjson, NoneEmptiesTextsAndListsAndSparesNumbers) {
    EXPECT_EQ(rcjson::ToObject<std::vector<int>>("[]"), std::nullopt);
    // 1.5 is no int, so the count keeps its 3 and the misfit is logged. The null text and the
    // empty list do replace their defaults.
    const Loot loot = rcjson::ToObject<Loot>(R"({"count": 1.5, "name": null, "weights": []})").value();
    EXPECT_EQ(loot.count, 3);
    EXPECT_EQ(loot.name, "");
    EXPECT_THAT(loot.weights, ElementsAre());
    EXPECT_THAT(console.Take(engine::ConsoleLevel::Info),
                ElementsAre("isInt :False  isLong :False  isFloat:True isDouble:True   int"));
    EXPECT_THAT(console.TakeErrors(), ElementsAre("ReadValue no gess type:int"));
}

TEST_F(Rcjson, AValueThatDoesNotFitFailsBeforeAnythingChanges) {
    // Each text starts with a valid count, followed by a member of the wrong kind, in the last
    // case inside a nested record.
    for (const std::string member :
         {R"("rare": "yes")", R"("name": [1])", R"("weights": {})", R"("extras": [{"count": true}])"}) {
        Loot loot;
        EXPECT_THROW(rcjson::ToObject(R"({"count": 1, )" + member + "}", engine::TypeOf<Loot>(), &loot),
                     engine::InvalidCastError);
        // A count of 1 here would mean that members were assigned before the rest of the text had
        // been checked.
        EXPECT_EQ(loot.count, 3) << member;
    }
    EXPECT_THROW(rcjson::ToObject<Loot>("count"), DocumentParseError);
}

}  // namespace
