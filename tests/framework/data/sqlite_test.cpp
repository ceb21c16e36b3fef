/*
 * Runs the chained query builder SQLiteORM against a real database file and checks the text it
 * builds, the rows it selects, the conversion of values in both directions and the errors it
 * raises. The fixture fills the table Unit with four rows, and the ids expected by the tests refer
 * to them. Query starts a new chain on the fixture's connection, Run executes a plain statement,
 * and Echo sends one value through a bound parameter and back. Some problems are logged and not
 * thrown, so many tests also take the log and compare it.
 */
#include <filesystem>
#include <functional>

#include "framework/data/sqlite/column_types.h"
#include "framework/data/sqlite/sqlite_connection.h"
#include "framework/data/unique_string.h"
#include "support/world_test.h"

namespace {

using namespace Quillet;
using engine::Value;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::ThrowsMessage;

// The defaults -1, 99 and "unmapped" appear in no row, so a member that was left alone can be told
// from one that was filled.
struct Unit {
    static void Describe(engine::TypeBuilder<Unit>& type) {
        // The mapping goes by the field's own name: the table has a column name and none called
        // title.
        type.Field("id", &Unit::id, {"PrimaryKey"})
            .Field("name", &Unit::name, {"Column(\"title\")", "MaxLength(20)", "Collation(\"NOCASE\")"})
            .Field("lv", &Unit::lv);
        // The table does have a column note, so SELECT * returns one that no member takes, and
        // this is logged.
        type.Field("drops", &Unit::drops).Field("note", &Unit::note, {"Ignore"});
    }

    int id = 0;
    std::string name;
    int lv = -1;
    std::vector<int> drops{99};
    std::string note = "unmapped";
};

// A row with one column. The name v has to match the alias in the statement of Echo.
template <class T>
struct Cell {
    static void Describe(engine::TypeBuilder<Cell>& type) { type.Field("v", &Cell::v); }

    T v{};
};

class Sqlite : public support::WorldTest {
protected:
    Sqlite() {
        Run("CREATE TABLE Unit (id INTEGER PRIMARY KEY, name TEXT NOT NULL, lv INTEGER, drops TEXT, note "
            "TEXT)");
        // A doubled quote in an SQL literal stands for one, so the second name is o'"; -- and
        // would break a statement that it was pasted into. The NULLs and the empty text are there
        // for the tests of defaults.
        Run(R"(INSERT INTO Unit VALUES (1, 'archer', 3, '[1, 2]', 'x'), (2, 'o''"; --', 5, '', NULL),
               (3, 'giant', 7, NULL, NULL), (4, 'axeman', NULL, NULL, NULL))");
    }

    // The next test of the same program starts without the table.
    ~Sqlite() override {
        // The file is let go before it is removed, as some systems refuse to delete an open one.
        db.Close();
        std::filesystem::remove("units.db");
    }

    SQLiteORM Query() { return db.ORM<Unit>(); }
    // Returns the number of rows that the statement changed.
    int Run(std::string statement) { return Query().Execute(std::move(statement)).ExecuteNonQuery(); }
    std::vector<std::string> Logged() { return console.Take(engine::ConsoleLevel::Info); }

    template <class T>
    T Echo(Value value) {
        return db.ORM<Cell<T>>().Execute("SELECT ? AS v").Bind(std::move(value)).template ExecuteCol<T>();
    }

    SQLiteConnection db{"units.db"};
};

TEST_F(Sqlite, BuildsTheExpectedText) {
    // The text is compared to the letter, down to the two spaces after the star.
    EXPECT_EQ(Query().SelectAllWherePK(5).Build(true), R"(SELECT *  FROM "Unit" WHERE "id" = ? LIMIT 1)");
    SQLiteORM query = Query();
    // Without true, Build returns an empty string, and the text is found in CommandText with a
    // semicolon at its end.
    EXPECT_EQ(
        query.SelectCols({"id", "lv"}).BeTween("lv", 3, 7).GroupByExp("lv", true).OrderByPK(true).Build(),
        "");
    EXPECT_EQ(query.CommandText(),
              R"(SELECT "id","lv" FROM Unit WHERE "lv" BETWEEN ? AND ? GROUP BY `lv` ORDER BY id DESC;)");
    // GroupByRandom brings its own limit of one row, which stands against the count of 5 given to
    // Offset.
    EXPECT_EQ(Query().SelectCol("id").GroupByRandom().Offset(2, 5).Build(true),
              R"(SELECT "id" FROM Unit GROUP BY RANDOM() LIMIT 1 OFFSET 2)");
}

TEST_F(Sqlite, OtherAttributesCanBeAskedForButLeaveTheMappingAlone) {
    const engine::TypeInfo& type = engine::TypeOf<Unit>();
    EXPECT_EQ(SQLiteORM::MaxStringLength(*type.FindField("name")), 20);
    EXPECT_EQ(SQLiteORM::MaxStringLength(*type.FindField("id")), std::nullopt);
    EXPECT_EQ(SQLiteORM::Collation(*type.FindField("name")), "NOCASE");
    const TableMapping::Column& column = db.GetMapping(type)->Columns().at(1);
    EXPECT_EQ(column.Name(), "name");

    Unit unit;
    column.SetValue(&unit, std::string("scout"));
    // A number isn't turned into text here, and the failed call leaves "scout" in place.
    EXPECT_THROW(column.SetValue(&unit, 1), engine::InvalidCastError);
    EXPECT_EQ(unit.name, "scout");
}

TEST_F(Sqlite, ChainsSelectTheRightRows) {
    using Q = SQLiteORM&;
    // Selects ids 2 and 3; row 4 has a NULL lv, and no comparison with NULL is true. Two cases use
    // this chain as a subquery, so taking it in must not change it.
    const SQLiteORM veterans = Query().SelectCol("id").WhereGreaterThan("lv", 3);
    // Conditions without OR() between them are joined by AND, which binds tighter. The boxes are
    // brackets: (id = 1 OR id = 3) AND lv = 7 gives row 3, while without them row 1 would come
    // too. A count given to Offset replaces an earlier Limit, so Limit(3).Offset(2, 1) gives row 3
    // alone, but a count of 0 keeps it, so Limit(1).Offset(1, 0) gives row 2.
    const std::pair<std::function<void(Q)>, std::vector<int>> cases[] = {
        {[](Q q) { q.WhereEqual("name", "o'\"; --"); }, {2}},
        {[](Q q) { q.WhereGreaterThanOrEqual("lv", 5).WhereLessThan("lv", 7); }, {2}},
        {[](Q q) { q.WhereLessThanOrEqual("lv", 5).AND().WhereNotEqual("id", 2); }, {1}},
        {[](Q q) { q.WherePK(1).OR().LIKE("name", "%man"); }, {1, 4}},
        {[](Q q) { q.WherePK(9).OR().NotEqual("id", 1).NotIn("id", 2, 4); }, {3}},
        {[](Q q) { q.StartBox().WherePK(1).OR().WherePK(3).EndBox().WhereEqual("lv", 7); }, {3}},
        {[](Q q) { q.IN("lv", 3, 5).StartBox().StartBox().WherePK(2).EndBox().OR().WherePK(3).EndBox(); },
         {2}},
        {[&](Q q) { q.WhereNotEqual("id", 0).WhereIn("id", veterans).WhereLessThan("lv", 6); }, {2}},
        {[&](Q q) { q.WhereIn("id", veterans).WhereEqual("lv", 7); }, {3}},
        {[](Q q) { q.OrderByExp("lv", true).Limit(2); }, {3, 2}},
        {[](Q q) { q.OrderByPK().Offset(1); }, {2, 3, 4}},
        {[](Q q) { q.OrderByPK().Offset(1, 2); }, {2, 3}},
        {[](Q q) { q.OrderByPK().Limit(3).Offset(2, 1); }, {3}},
        {[](Q q) { q.OrderByPK().Limit(1).Offset(1, 0); }, {2}},
    };
    for (const auto& [chain, ids] : cases) {
        SQLiteORM query = Query().SelectCol("id");
        chain(query);
        EXPECT_EQ(query.ExecuteColList<int>(), ids) << query.CommandText();
    }
}

TEST_F(Sqlite, ChainsThatSqlCannotTakeFailWholeInsteadOfLosingPieces) {
    using Q = SQLiteORM&;
    EXPECT_THAT(Query().SelectCol("id").WhereEqual("lv", 7).Limit(5).Offset(0).ExecuteColList<int>(),
                ElementsAre(3));
    // In turn: WHERE after LIMIT, ORDER BY after LIMIT, WHERE after GROUP BY, and OFFSET twice.
    // Building such a chain doesn't throw; the error comes when it is executed.
    const std::function<void(Q)> chains[] = {
        [](Q q) { q.Limit(5).WhereEqual("lv", 7).Offset(0); },
        [](Q q) { q.Limit(5).OrderByPK().Offset(1, 2); },
        [](Q q) { q.GroupByRandom().WherePK(1).Offset(1); },
        [](Q q) { q.Offset(1).Offset(2); },
    };
    for (const auto& chain : chains) {
        SQLiteORM query = Query().SelectCol("id");
        chain(query);
        EXPECT_THROW(query.ExecuteColList<int>(), SQLiteException) << query.CommandText();
    }
}

TEST_F(Sqlite, RowsKeepDefaultsForNullsAndEmptyJson) {
    SQLiteORM query = Query().SelectAll().WhereLessThan("id", 9);
    const std::vector<Unit> units = query.ExecuteList<Unit>();
    ASSERT_EQ(units.size(), 4);
    EXPECT_EQ(units[0].name, "archer");
    EXPECT_THAT(units[0].drops, ElementsAre(1, 2));
    EXPECT_EQ(units[0].note, "unmapped");
    // The drops of this row are an empty text, which counts as no value, like NULL.
    EXPECT_THAT(units[1].drops, ElementsAre(99));
    EXPECT_EQ(units[3].lv, -1);
    // One entry for the whole query, not one for each of its four rows.
    EXPECT_THAT(console.TakeLogErrors(), ElementsAre("can't find the sqlite column note"));
    // The chain was finished by its first run, so a condition added now has no effect and all four
    // rows come again.
    EXPECT_EQ(query.WherePK(1).ExecuteList<Unit>().size(), 4);
    EXPECT_THAT(console.TakeLogErrors(), ElementsAre("can't find the sqlite column note"));
    EXPECT_THROW(query.ExecuteList<Cell<int>>(), engine::InvalidCastError);
}

TEST_F(Sqlite, RowsFillAListOfHandlesThroughItsTypeAlone) {
    // The list starts with one Unit in it. Two rows must leave two entries, so the old content is
    // replaced and not added to.
    std::optional<std::vector<std::optional<Unit>>> units{{Unit()}};
    Query().SelectAll().IN("id", 1, 3).ExecuteList(engine::TypeOf<decltype(units)>(), &units);
    ASSERT_EQ(units->size(), 2);
    EXPECT_EQ(units->back()->name, "giant");
    EXPECT_EQ(Query().SelectAll().ExecuteList<std::optional<Unit>>().at(3)->name, "axeman");
    EXPECT_THAT(console.TakeLogErrors(),
                ElementsAre("can't find the sqlite column note", "can't find the sqlite column note"));
}

TEST_F(Sqlite, AColumnThatDoesNotConvertIsLoggedAndLeavesTheMemberWhole) {
    // A wrong element, an empty array, a missing bracket and a byte that isn't UTF-8 all end
    // alike: the member keeps its 99, without a half-read 1, and one log entry names the
    // statement.
    for (const char* text : {"[1, \"two\"]", "[]", "[1", "[\"\xff\"]"}) {
        EXPECT_THAT(Query().Execute("SELECT ? AS drops").Bind(text).ExecuteRow<Unit>()->drops,
                    ElementsAre(99));
        EXPECT_THAT(console.TakeLogErrors(), ElementsAre(HasSubstr("SELECT ? AS drops读取配置表错误:[")));
    }
}

TEST_F(Sqlite, SingleValuesAndCounts) {
    EXPECT_EQ(Query().SelectCount().ExecuteCount(), 4);
    EXPECT_EQ(Query().SelectMax("lv").ExecuteCount(), 7);
    // No row matches, so MIN gives NULL, which is read as 0.
    EXPECT_EQ(Query().SelectMin("lv").WherePK(9).ExecuteCount(), 0);
    EXPECT_EQ(Query().SelectCol("id").GroupByRandom().ExecuteColList<int>().size(), 1);
    EXPECT_FALSE(Query().SelectAllWherePK(9).ExecuteRow<Unit>());
    EXPECT_EQ(Query().SelectCol("lv").WherePK(3).ExecuteCol<int>(), 7);
    // Tells a stored 0 from a NULL, which ExecuteCol<int> also returns as 0. It speaks of the last
    // call alone, so it has to be asked at once.
    EXPECT_TRUE(db.LastExeColNoNull());
    EXPECT_EQ(Query().SelectCol("lv").WherePK(4).ExecuteCol<int>(), 0);
    EXPECT_FALSE(db.LastExeColNoNull());
    EXPECT_THROW(Query().SelectCol("name").ExecuteCol<int>(), engine::InvalidCastError);
}

TEST_F(Sqlite, EveryKindOfValueSurvivesBindingAndReading) {
    EXPECT_TRUE(Echo<bool>(true));
    // Unlike in C++, 2 doesn't read as true.
    EXPECT_FALSE(Echo<bool>(2));
    EXPECT_EQ(Echo<int16_t>(Value::Of<int8_t>(-3)), -3);
    // Too large for a signed 32-bit integer, through which it would come back as -2.
    EXPECT_EQ(Echo<uint32_t>(Value::Of(0xfffffffeu)), 0xfffffffeu);
    EXPECT_EQ(Echo<int64_t>(int64_t{1} << 50), int64_t{1} << 50);
    EXPECT_EQ(Echo<std::optional<float>>(0.25f), 0.25f);
    // The stray byte comes back as the Unicode replacement character.
    EXPECT_EQ(Echo<std::string>("栅\xff"), "栅\ufffd");
    EXPECT_EQ(Echo<engine::Bytes>(Value::Of(engine::Bytes{0, 255})), (engine::Bytes{0, 255}));
    EXPECT_EQ(Echo<TimeSpan>(Value::Of(TimeSpan{42})).ticks, 42);
    const std::string guid = "00112233-4455-6677-8899-aabbccddeeff";
    EXPECT_EQ(Echo<Guid>(Value::Of(Guid::Parse(guid))).ToString(), guid);
    // The first number is midnight of 29 February 2000 in UTC, and 3723 seconds are 1 hour, 2
    // minutes and 3 seconds.
    const Zol::DateTime time = Zol::DatetimeHelper::GetDateTime(951'782'400 + 3723);
    EXPECT_EQ(Echo<std::string>(Value::Of(time)), "2000-02-29 01:02:03");
    EXPECT_EQ(Echo<Zol::DateTime>(Value::Of(time)), time);
    EXPECT_THAT([&] { Echo<int>(Value::Of(Unit())); },
                ThrowsMessage<engine::ArgumentError>(HasSubstr("Cannot store type: Unit")));
}

TEST_F(Sqlite, AnUnknownColumnBreaksTheChain) {
    // The condition only logs the unknown name and marks the chain as broken. Executing it, adding
    // to it or using it as a subquery then throws.
    SQLiteORM query = Query().SelectAll().WhereEqual("level", 3);
    EXPECT_THAT(console.TakeLogErrors(), ElementsAre("can't find the sqlite column level"));
    EXPECT_THAT([&] { query.ExecuteList<Unit>(); }, ThrowsMessage<UnknownColumnError>(HasSubstr("level")));
    EXPECT_THROW(query.Limit(1), UnknownColumnError);
    EXPECT_THROW(Query().SelectAll().WhereIn("id", query), UnknownColumnError);
    // The column is looked up as a name, so a piece of SQL in its place is unknown and never
    // reaches the database.
    EXPECT_THROW(Query().SelectAll().WhereIn("1=1 OR id", Query().SelectCol("id")).ExecuteCount(),
                 UnknownColumnError);
    // The table has this column, but the mapping ignores it, and the mapping decides.
    EXPECT_THROW(Query().SelectAll().OrderByExp("note"), UnknownColumnError);
    EXPECT_THAT(console.TakeLogErrors(),
                ElementsAre("can't find the sqlite column 1=1 OR id", "can't find the sqlite column note"));
}

TEST_F(Sqlite, FailuresOfTheDatabaseAreThrown) {
    EXPECT_THAT([&] { Run("SELEC"); }, ThrowsMessage<SQLiteException>(HasSubstr("syntax error SELEC")));
    EXPECT_THROW(Run("UPDATE Unit SET name = NULL"), NotNullConstraintViolationException);
    // The smallest 64-bit integer has no positive counterpart, so abs() overflows. The statement
    // itself is valid, and the error comes up only while its rows are read.
    EXPECT_EQ(Run("UPDATE Unit SET lv = -9223372036854775808 WHERE id = 3"), 1);
    EXPECT_THAT([&] { Query().Execute("SELECT abs(lv) AS lv FROM Unit").ExecuteList<Unit>(); },
                ThrowsMessage<SQLiteException>(HasSubstr("integer overflow")));
}

TEST_F(Sqlite, ACursorOutlivesItsConnectionSafely) {
    RowCursor rows = Query().SelectAll().ExecuteTable();
    EXPECT_TRUE(rows.Next());
    // Closing ends the open statement too, so the cursor must notice this and throw instead of
    // stepping through it.
    db.Close();
    EXPECT_THROW(rows.Next(), engine::InvalidOperationError);
}

TEST_F(Sqlite, TheTextPoolIsEmptiedAfterEachMebibyteOfJson) {
    const auto read = [&](const std::string& json) { Echo<std::vector<int>>(json); };
    read("[1]");
    // 3 bytes and 1,048,570 spaces make 1,048,573, which with the 3 read before is exactly
    // 1,048,576. Reaching the mebibyte doesn't empty the pool yet; the 3 bytes of the next text
    // pass it, at 1,048,579. The count then starts again, so the last read logs nothing.
    read("[2]" + std::string((1 << 20) - 6, ' '));
    EXPECT_TRUE(UniqueString::IsInterned("[1]"));
    read("[3]");
    EXPECT_FALSE(UniqueString::IsInterned("[1]"));
    read("[4]");
    EXPECT_THAT(Logged(), ElementsAre(HasSubstr("DataBase read string size :1048579")));
}

}  // namespace
