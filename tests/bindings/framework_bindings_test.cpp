/*
 * Runs short scripts against the framework bindings and checks the outcome from both sides of the
 * language border. Scripts report through Note, which TakeNotes returns joined by spaces and then
 * empties, and through Check. The C++ side reads the captured console, native statics and
 * components, or expects a ScriptError. RunMain compiles a source and runs its Main, while Load
 * followed by Call lets a test pass arguments or step time between script functions. Search paths,
 * the current language, simulated reachability and the open config database are static state, so
 * some tests put them back at their end.
 */
#include <filesystem>
#include <thread>

#include <fmt/format.h>

#include "assets/update/update_center.h"
#include "engine/platform/application.h"
#include "engine/platform/device.h"
#include "engine/scene/template.h"
#include "engine/script/script_domain.h"
#include "framework/core/event_buses.h"
#include "framework/core/log.h"
#include "framework/core/runloop.h"
#include "framework/data/data_json.h"
#include "framework/data/data_sqlite.h"
#include "framework/data/file_helper.h"
#include "framework/data/i18n_helper.h"
#include "framework/data/path_helper.h"
#include "framework/data/sqlite/sqlite_connection.h"
#include "framework/data/sqlite/sqlite_orm.h"
#include "framework/http/reachability.h"
#include "scripthost/hotfix_manager.h"
#include "support/loopback_server.h"
#include "support/script_test.h"

namespace {

using namespace engine;
using testing::AllOf;
using testing::AnyOf;
using testing::Contains;
using testing::Each;
using testing::ElementsAre;
using testing::EndsWith;
using testing::HasSubstr;
using testing::SizeIs;
using testing::ThrowsMessage;
using Zol::CrossCtxEvtManager;

using FrameworkBindings = support::ScriptTest;

// The script sends one letter per channel, so a line can be traced to the call that wrote it. Info
// and the five named channels share the Info console level and differ by their bracketed tag.
// Error and Exception both end up among the log errors, in call order and as bare text.
TEST_F(FrameworkBindings, EachLogChannelWritesUnderItsName) {
    RunStatements(R"(
        Log::Info("a"); Log::DAX("b"); Log::NEF("c"); Log::QO("d"); Log::KRT("e"); Log::TAM("f"); Log::Warn("g");
        Log::Error("h"); Log::Exception("i");
        Logger logger;
        logger.ErrorLine("{0} is missing", 3);)");
    const auto lines = console.Take(ConsoleLevel::Info);
    for (const char* channel : {"[INFO", "[DAX", "[NEF", "[QO", "[KRT", "[TAM"})
        EXPECT_THAT(lines, Contains(HasSubstr(channel)));
    EXPECT_THAT(console.Take(ConsoleLevel::Warning), Contains(AllOf(HasSubstr("[WARN"), HasSubstr("] g"))));
    EXPECT_THAT(console.TakeLogErrors(), ElementsAre("h", "i"));
    // One argument fills index 0, so "{1}" points past the arguments. The formatting failure has
    // to reach C++ as a ScriptError.
    EXPECT_THROW(RunStatements(R"(Logger().ErrorLine("{1}", 3);)"), ScriptError);
}

// Assigning a function to a channel diverts lines logged on the main thread. A line from another
// thread still goes to the console, because the script function is not run there. Assigning null
// brings the console output back.
TEST_F(FrameworkBindings, AScriptReplacesALogChannelForTheMainThread) {
    RunMain(R"(
        void Main() { @Log::DAX = function(line) { Note(line); }; }
        void Restore() { @Log::DAX = null; })");
    Log::DAX("main");
    // The join makes sure the worker logs while the replacement is still installed. Without it the
    // line could arrive after Restore and would prove nothing about threads.
    std::thread([] { Log::DAX("worker"); }).join();
    Call("Restore");
    Log::DAX("restored");
    EXPECT_EQ(TakeNotes(), "main");
    EXPECT_THAT(console.Take(ConsoleLevel::Info),
                AllOf(Contains(HasSubstr("worker")), Contains(HasSubstr("restored"))));
}

// Native code publishes to script listeners, and a script publishes to a native one. Listeners are
// added by constant but removed by literal name, which also pins the text of the constants.
// Removal passes a newly built ObjectAction or Action, so two delegates on the same object and
// method must count as equal.
TEST_F(FrameworkBindings, EventsCrossBothWays) {
    RunMain(R"(
        class Hud {
            void OnCoins(const object&in coins) { Note(string(coins)); }
            void OnQuit() { Note("quit"); }
        }
        Hud hud;
        void Main() {
            CrossCtxEvtManager::AddEvtListener(CrossConst::REFRESH_COIN, ObjectAction(hud.OnCoins));
            CrossCtxEvtManager::AddNoArgEvtListener(CommonConst::APPLICATION_QUIT, Action(hud.OnQuit));
        }
        void Close() {
            CrossCtxEvtManager::RemoveEvtListener("RefreshCoin", ObjectAction(hud.OnCoins));
            CrossCtxEvtManager::RemoveNoArgEvtListener("applicationQuit", Action(hud.OnQuit));
            CrossCtxEvtManager::PubEvt("CurLevel", 3);

            GameCtxEvtManager::AddEvtListener("own", ObjectAction(hud.OnCoins));
            Check(GameCtxEvtManager::PubEvt("own", "mine"));
            GameCtxEvtManager::RemoveEvtListener("own", ObjectAction(hud.OnCoins));
            Check(!GameCtxEvtManager::PubEvt("own", "lost"));
        })");
    int level = 0;
    // Payloads cross as a Value, so the native listener asks for the type it expects. The script
    // publishes 3 from Close.
    CrossCtxEvtManager::AddEvtListener("CurLevel", [&](const Value& value) { level = value.As<int>(); });
    CrossCtxEvtManager::PubEvt("RefreshCoin", "12");
    CrossCtxEvtManager::PubNoArgEvt("applicationQuit");
    Call("Close");
    // Publishing returns whether somebody listened. False here shows that the removals in Close
    // took effect, and "13" must therefore be missing from the notes below.
    EXPECT_FALSE(CrossCtxEvtManager::PubEvt("RefreshCoin", "13"));
    EXPECT_FALSE(CrossCtxEvtManager::PubNoArgEvt("applicationQuit"));
    EXPECT_EQ(TakeNotes(), "12 quit mine");
    EXPECT_EQ(level, 3);
}

// The repeated timer fires at 0.2 and 0.4 seconds, between the single one at 0.1 and the one with
// an argument at 0.6. The last timer is cancelled through its handle before time moves, so a
// broken Cancel would show up as a second "once".
TEST_F(FrameworkBindings, TheTimerCallsBackUnlessCancelled) {
    RunMain(R"(
        void Once() { Note("once"); }
        void Twice() { Note("twice"); }
        void With(const object&in value) { Note(value); }
        void Main() {
            RyTimer::In(0.1f, Once);
            RyTimer::In(0.2f, Twice, 2);
            RyTimer::In(0.6f, With, "argument");
            RyTimer::Handle handle;
            RyTimer::In(0.1f, Once, handle);
            Check(handle.Active);
            handle.Cancel();
        })");
    // One second lies beyond the latest timer at 0.6, so all the callbacks that are still due have
    // run by then.
    StepSeconds(1);
    EXPECT_EQ(TakeNotes(), "once twice twice argument");
}

// Releasing an object deactivates it and keeps it for reuse. The second spawn from the same
// template has to return that very object, which is why the script compares with "is" and not by
// value.
TEST_F(FrameworkBindings, APooledObjectComesBack) {
    Load(R"(void Spawn(Template@ original) {
        SceneObject@ first = PoolManager::Instance.SpawnObject(original, Vec3(1, 2, 3));
        Check(first.transform.position == Vec3(1, 2, 3));
        Check(PoolManager::Instance.ReleaseObject(first) && !first.activeSelf);
        Check(PoolManager::Instance.SpawnObject(original) is first);
    })");
    Call("Spawn", {Value::Of(ReadTemplate(R"({"name": "coin"})"))});
}

// Small facts a script can ask for, plus two round trips: text through a file in DataPath, and
// text through DES with a random key. Snake puts an underscore before a leading capital too, so
// "FooBar" gives "_foo_bar". The content path has the "!/assets/" form that Android uses for files
// inside a package.
TEST_F(FrameworkBindings, PathsFilesAndFacts) {
    RunStatements(R"(
        Check(StringHelper::Camel("Foo_bar") == "foobar" && StringHelper::Snake("FooBar") == "_foo_bar");
        Check(DeviceInfo::UUID.length() == 32);
        Check(PathHelper::AppContentPath.findFirst("!/assets/") > 0);
        FileHelper::WriteToFile(PathHelper::DataPath + "note.txt", "kept");
        Check(FileHelper::ReadText(PathHelper::DataPath + "note.txt") == "kept");
        I18nHelper::s_curLang = EnumI18nType::kBr;

        array<uint8>@ key = Crypt::randomkey();
        Check(String::FromBytes(Crypt::desdecode(key, Crypt::desencode(key, String::ToBytes("secret")))) == "secret");)");
    // Reads the native static that the script assigned, which shows that scripts write to the
    // variable itself and not to a copy.
    EXPECT_EQ(I18nHelper::s_curLang, EnumI18nType::kBr);
}

// The script fills in the release, and C++ finds the same component on the scene object named
// "resRelease". This ties the script handle to a real scene object whose name other code can look
// up.
TEST_F(FrameworkBindings, AScriptPreparesTheRelease) {
    RunStatements(R"(
        ResRelease@ release = UpdateCenter::Instance.InitResManifest(PathHelper::AppContentPath);
        release.InitFileReleasePath("content/");
        release.InitFileMD5("content/meta.json");)");
    const Ref<ResRelease> release = SceneObject::Find("resRelease")->GetComponent<ResRelease>();
    EXPECT_EQ(std::pair(release->FileReleasePath(), release->Md5Path()),
              (std::pair<std::string, std::string>("content/", "content/meta.json")));
    // Drops the singleton this test brought to life, so that it does not carry its release into
    // later tests.
    UpdateCenter::DestroyInstance();
}

TEST_F(FrameworkBindings, ATableIsReadWithinItsBounds) {
    EXPECT_THAT(
        [&] {
            RunStatements(R"(
                DataReader reader({7,0,0,0,  1,0,0,0, 2,0,0,0,  1,0,0,0, 3,0,0,0,  4,0,0,0,1,0,0,0,  0,0,0xc0,0x3f,
                                   1,0,0,0,97,  1,0,0,0, 1,0,0,0,98});
                Note(reader.ReadInt32());
                Note(reader.ReadInt32Array(2)[1]);
                Note(reader.ReadInt32Array2(1)[0][0]);
                Note(reader.ReadInt64Array(1)[0]);
                Note(reader.ReadFloatArray(1)[0]);
                Note(reader.ReadStringArray(1)[0]);
                Note(reader.ReadStringArray2(1)[0][0]);
                reader.ReadInt32();)");
        },
        ThrowsMessage<ScriptError>(HasSubstr("test.as:11")));
    // The notes made before the failure survive it. 4294967300 does not fit in 32 bits and would
    // show as 4 if the element passed through an int on its way to the script.
    EXPECT_EQ(TakeNotes(), "7 2 3 4294967300 1.5 a b");
}

// Covers the reads that need help from the script's own types. ReadEnum writes into a script enum
// by reference, and ReadStruct hands a callback the instance and a reader that ends where the
// struct ends. The callback copies the instance into an object and casts it, so its writes must
// reach the caller's point. A sub-reader gets an absolute end position, hence Position + 2, and
// leaves the parent free to read on.
TEST_F(FrameworkBindings, EveryReadOfATableIsOffered) {
    RunMain(R"(
        enum Kind { Plain, Hard }
        class Point { int x; int y = 7; }
        void ReadPoint(const object&in instance, DataReader@ fields) {
            object held = instance;
            Point@ point = cast<Point>(held);
            point.x = fields.ReadInt32();
            Check(!fields.IsDataEnough(1));
        }
        void Main() {
            DataReader reader({255,255,255,255, 2,0,0,0,  0,0,0,0,0,1,0,0,  2,0,0,0, 1, 0, 0,0,0,0,
                               1,0,0,0, 9,0,0,0,  4,0,0,0, 3,0,0,0,  5,0,0,0});
            array<uint>@ small = reader.ReadUInt32Array(2);
            Note(small[0]); Note(small[1]);
            Note(reader.ReadUInt64Array(1)[0]);
            array<array<bool>@>@ rows = reader.ReadBoolArray2(2);
            Note(rows[0][0]); Note(rows[0][1]); Note(rows[1].length());
            Kind kind = Kind::Plain, other = Kind::Plain;
            reader.ReadEnum(kind);
            reader.ReadEnum(other);
            Note(kind == Kind::Hard); Note(int(other));
            Point point;
            point.y = 1;
            reader.ReadStruct(point, ReadPoint);
            Note(point.x); Note(point.y);
            reader.ConsumeData(4);
            DataReader sub(reader, reader.Position + 2);
            Check(!sub.IsDataEnough(4) && reader.ReadInt32() == 5);
        })");
    // The final 7 is the point's y. It was set to 1 before the call, so ReadStruct starts from a
    // new instance with its field initialisers and does not fill the old one in place.
    EXPECT_EQ(TakeNotes(), "4294967295 2 1099511627776 True False 0 True 9 3 7");

    // The messages give position, limit and bytes wanted. In the first case the reader is limited
    // to 4 of its 8 bytes, so one int brings it to 4/4 and a single byte more fails. In the third
    // the struct ends at 8 while the table goes on to 12, so the limit that counts is the
    // struct's. The last case passes an int where an enum is required.
    const std::pair<const char*, const char*> failures[] = {
        {"DataReader reader({1,0,0,0, 2,0,0,0}, 4); reader.ReadInt32(); reader.ConsumeData(1);",
         "Out of struct bound pos:4/4 need size:1"},
        {"DataReader reader({1,0,0,0, 2,0,0,0}); DataReader(reader, 2).ReadInt32();",
         "Out of struct bound pos:0/2 need size:4"},
        {"DataReader reader({4,0,0,0, 1,0,0,0, 2,0,0,0}); Point point; reader.ReadStruct(point, ReadPoint);",
         "Out of struct bound pos:8/8 need size:4"},
        {"DataReader reader({1,0,0,0}); int number = 0; reader.ReadEnum(number);", "no enumeration"},
    };
    for (const auto& [statements, message] : failures) {
        // All the cases share this preamble. Its ReadPoint asks for a second int on purpose, which
        // matters just to the case that calls ReadStruct.
        const std::string source =
            "class Point { int x; } void ReadPoint(const object&in instance, DataReader@ fields) {"
            " object held = instance; cast<Point>(held).x = fields.ReadInt32();"
            " Check(fields.ReadInt32() == 2); } void Main() {" +
            std::string(statements) + "}";
        EXPECT_THAT([&] { RunMain(source); }, ThrowsMessage<ScriptError>(HasSubstr(message))) << statements;
    }
}

// Builds a one-row table by hand, each text written as a four-byte length and then its characters.
// Column 0 is the id "play" and the others hold "p" plus their number, so en reading "p4" proves
// that it comes from column 4. An unknown id gives the fallback if there is one, and null
// otherwise.
TEST_F(FrameworkBindings, ALocalisationRowFallsBackToTheGivenOne) {
    RunStatements(R"(
        array<uint8> table = {1,0,0,0};
        for (int column = 0; column < 18; ++column) {
            string text = column == 0 ? "play" : "p" + column;
            table.insertLast(text.length()); table.insertLast(0); table.insertLast(0); table.insertLast(0);
            for (uint i = 0; i < text.length(); ++i) table.insertLast(text[i]);
        }
        I18nConfig@ config = I18nConfig::Deserialize(DataReader(table));
        I18nDefine fallback;
        fallback.en = "?";
        Check(config.GetI18nByID("play").en == "p4" && config.GetI18nByID("play", fallback).en == "p4");
        Check(config.GetI18nByID("quit", fallback).en == "?" && config.GetI18nByID("quit") is null);)");
}

// Pins the numbers scripts may compare against: eleven codes followed by five domains, in the
// order of the array. HttpBadUrl and ErrorDomain::Http are both -1000, so a number says nothing
// unless it is known whether it is a code or a domain.
TEST_F(FrameworkBindings, ErrorsAreToldByTheirTables) {
    RunStatements(R"(
        const array<int> codes = {ErrorCode::HttpBadUrl, ErrorCode::HttpTimeout, ErrorCode::HttpUnsupportURL,
            ErrorCode::HttpCannotFindHost, ErrorCode::HttpCannotConnectToHost, ErrorCode::HttpNetworkConnectionLost,
            ErrorCode::HttpDNSLookupFailed, ErrorCode::HttpCannotParseResponse, ErrorCode::HttpSecureConnectionFailed,
            ErrorCode::HttpServerCertificateUntrusted, ErrorCode::HttpOtherError,
            ErrorDomain::Http, ErrorDomain::Unzip, ErrorDomain::Update, ErrorDomain::RPC, ErrorDomain::SDK};
        for (uint i = 0; i < codes.length(); ++i) Note(codes[i]);)");
    EXPECT_EQ(
        TakeNotes(),
        "-1000 -1001 -1002 -1003 -1004 -1005 -1006 -1017 -1200 -1202 -1999 -1000 -2000 -3000 -4000 -5000");

    Zol::Runloop::Instance();
    // A scheme the client does not support is reported through the callback like other failures,
    // not raised from StartGet.
    RunStatements(R"(
        HttpDefaultRequest().StartGet("ftp://127.0.0.1/", function(text, error) {
            Note(error.Domain == ErrorDomain::Http && error.Code == ErrorCode::HttpUnsupportURL);
        });)");
    std::string answer;
    // TakeNotes empties the notes, so the predicate has to keep what it took. Asking again after
    // the wait would give an empty string.
    StepUntil([&] { return !(answer = TakeNotes()).empty(); });
    EXPECT_EQ(answer, "True");
}

// Checks where new roots land in the search order, and that a file once found stays resolved to
// the same place until the cache is purged. The list, the language and the folders outlive the
// test, so the first two are saved here and restored at the end.
TEST_F(FrameworkBindings, ScriptsAddRootsAndPurgeWhatWasFound) {
    const std::vector<std::string> roots = PathHelper::GetSearchPath();
    const EnumI18nType language = I18nHelper::s_curLang;
    PathHelper::Init(EnumI18nType::kBr);
    const std::string here = std::filesystem::current_path().string() + "/";
    // Written before Find runs, so the first lookup succeeds in "late" while "early" is still
    // empty.
    FileHelper::WriteToFile(here + "late/b.txt", "b");
    // The flag at the end of an Add call chooses the front (true) or the back (false) of the list.
    // In Find, "early" goes in front of "late" but has no b.txt at first, so "late" wins and is
    // remembered. Creating early/b.txt changes nothing until PurgeCachedEntries, after which the
    // search runs again and takes the front root.
    RunMain(R"(
        string Joined(const array<string>@ roots) {
            string text;
            for (uint i = 0; i < roots.length(); ++i) text += (i == 0 ? "" : " ") + roots[i];
            return text;
        }
        void Main() {
            PathHelper::AddSearchPath("x\\y/", false);
            PathHelper::AddI18nPath("i/", "k/", false);
            PathHelper::AddI18nPath("f/", true);
            PathHelper::AddPatchHash("p/");
            Note(Joined(PathHelper::GetSearchPath()));
        }
        void Find(const string&in root) {
            PathHelper::AddSearchPath(root + "late/", false);
            PathHelper::AddSearchPath(root + "early/", true);
            Check(PathHelper::FullPathForFileName("b.txt").FullPath == root + "late/b.txt");
            FileHelper::WriteToFile(root + "early/b.txt", "a");
            Check(PathHelper::FullPathForFileName("b.txt").FullPath == root + "late/b.txt");
            PathHelper::PurgeCachedEntries();
            Check(PathHelper::FullPathForFileName("b.txt").FullPath == root + "early/b.txt");
        })");
    // A reference to the live list, so the checks on it have to come before Find adds two more
    // roots.
    const std::vector<std::string>& now = PathHelper::GetSearchPath();
    const std::vector<std::string> front(now.begin(), now.begin() + 5);
    // The patch roots were added last and so stand before "f/". A localised root becomes two
    // entries, the current language before Default, so a translated file hides the common one. At
    // the back, the backslash in "x\y/" has been turned into a slash.
    EXPECT_THAT(front, ElementsAre("p/Br/AssetBundles/Android/", "p/Default/AssetBundles/Android/", "p/",
                                   "f/Br/", "f/Default/"));
    EXPECT_THAT(std::vector(now.end() - 3, now.end()), ElementsAre("x/y/", "i/Br/k/", "i/Default/k/"));
    EXPECT_EQ(TakeNotes(), fmt::format("{}", fmt::join(now, " ")));
    Call("Find", {here});

    engine::Application::SetProfile(engine::Profile::Desktop);
    // Worked out after the switch to Desktop, so that the folder belongs to the profile under
    // which Has runs.
    const std::string languages =
        PathHelper::AppContentPath() + PathHelper::AssetBundlePath() + "assets/bundleediting/ext/";
    std::filesystem::create_directories(languages + "jp");
    Load("bool Has(EnumI18nType language) { return PathHelper::IsLangExist(language); }");
    // The enum parameter is passed as a plain int. Folder "jp" was just created and the one for
    // Arabic was not, so the two answers must differ.
    const bool hasJapanese = Call("Has", {Value(static_cast<int>(EnumI18nType::kJp))}).As<bool>();
    const bool hasArabic = Call("Has", {Value(static_cast<int>(EnumI18nType::kAr))}).As<bool>();
    engine::Application::SetProfile(engine::Profile::Phone);
    EXPECT_TRUE(hasJapanese);
    EXPECT_FALSE(hasArabic);

    // Init goes first so that whatever it does to the roots is overwritten by the saved list. The
    // purge then forgets paths into the folders that are deleted next.
    PathHelper::Init(language);
    PathHelper::GetSearchPath() = roots;
    PathHelper::PurgeCachedEntries();
    for (const std::string& folder : {languages + "jp", here + "late", here + "early"})
        std::filesystem::remove_all(folder);
}

// The starting state is simulated before Init, so the change has a known state to come from. The
// script sees the states as numbers: "2>1" is local network to carrier network.
TEST_F(FrameworkBindings, AScriptHearsTheNetworkChange) {
    using State = engine::NetworkReachability;
    engine::Device::SimulateReachability(State::ViaLocalNetwork);
    Reachability::Instance()->Init(1);
    RunStatements(R"(
        @Reachability::Instance.networkChangeCallback = function(from, to) { Note(from + ">" + to); };)");
    engine::Device::SimulateReachability(State::ViaCarrierNetwork);
    StepSeconds(1.5f);
    // Ends the simulation, so later tests do not inherit the carrier state.
    engine::Device::SimulateReachability(std::nullopt);
    EXPECT_EQ(TakeNotes(), "2>1");
    // The instance outlives this test, so the script function must be taken off it before the
    // script goes away.
    Reachability::Instance()->networkChangeCallback = {};
}

// List and record columns are stored as JSON text and must arrive as script arrays and objects.
// The row with id 2 is inserted first, so OrderByPK has something to put right. The inner scope
// closes the writer before DataSqlite opens the same file.
TEST_F(FrameworkBindings, RowsHaveListAndRecordColumns) {
    {
        Quillet::SQLiteConnection writer("config.db");
        for (const char* statement : {"CREATE TABLE Level (id INTEGER PRIMARY KEY, name TEXT, kind INTEGER, "
                                      "drops TEXT, waves TEXT, boss TEXT, note TEXT)",
                                      R"(INSERT INTO Level VALUES (2, 'marsh', 0, '[]', '', NULL, 'x'),
                 (1, 'meadow', 1, '[3, 4]', '[{"wait": 1.5, "count": 2}, {"count": 5}]', '{"count": 9}', 'x'))"})
            Quillet::SQLite3::Step(Quillet::SQLite3::Prepare2(writer.Handle(), statement).get());
    }
    DataSqlite::Init("config.db");
    // Fields without data keep their initialisers: the second wave of "meadow" has no "wait" and
    // stays at 8, and the ignored note stays "own" although its column holds "x". An empty list
    // text gives an empty array, while an empty string leaves the array handle null. Results go
    // into an array of handles, a single handle passed with "@", or an array of values. The query
    // for "moon" matches no row and returns false.
    RunMain(R"(
        enum Kind { Plain, Hard }
        class Wave { float wait = 8; int count; }
        class Level : IConfig {
            [PrimaryKey] int id;
            string name;
            Kind kind;
            array<int> drops;
            array<Wave@>@ waves;
            Wave boss;
            [Ignore] string note = "own";
        }
        SQLiteORM@ Query() { return DataSqlite::DB.ORM(typeof<Level>()); }
        void Main() {
            array<Level@> rows;
            Query().SelectAll().OrderByPK().ExecuteList(rows);
            Check(rows.length() == 2 && rows[0].name == "meadow" && rows[0].kind == Kind::Hard && rows[0].note == "own");
            Check(rows[0].drops[1] == 4 && rows[0].boss.count == 9);
            Check(rows[0].waves[0].wait == 1.5f && rows[0].waves[1].wait == 8 && rows[0].waves[1].count == 5);
            Check(rows[1].drops.isEmpty() && rows[1].waves is null);

            Level@ row;
            Check(Query().SelectAllWherePK(2).ExecuteRow(@row) && row.name == "marsh");
            Check(!Query().SelectAll().WhereEqual("name", "moon").ExecuteRow(@row));
            array<Level> copies;
            Query().Execute("SELECT * FROM Level WHERE id > ?").Bind(1).ExecuteList(copies);
            Check(copies.length() == 1 && copies[0].id == 2);
            Check(Query().SelectCount().ExecuteCount() == 2);
        })");
    // Each read meets the ignored column and the empty list.
    EXPECT_THAT(console.TakeLogErrors(),
                AllOf(SizeIs(6), Each(AnyOf("can't find the sqlite column note",
                                            EndsWith("读取配置表错误:[]Don't know how to read array")))));
    DataSqlite::Close();
    // The loaded script outlives the database, so running Main again must end in a ScriptError
    // once the connection is closed.
    EXPECT_THROW(Call("Main"), ScriptError);
}

// Fixes what an output argument holds after a call, whether or not the operation succeeded. A
// script must not see its old value after a failure, nor leftovers from the stack.
TEST_F(FrameworkBindings, AnOutputHoldsWhatTheOperationWroteOrElseItsTypesDefault) {
    {
        Quillet::SQLiteConnection writer("config.db");
        for (const char* statement : {"CREATE TABLE Row (id INTEGER PRIMARY KEY, name TEXT, size INTEGER)",
                                      "INSERT INTO Row VALUES (1, 'first', NULL)"})
            Quillet::SQLite3::Step(Quillet::SQLite3::Prepare2(writer.Handle(), statement).get());
    }
    DataSqlite::Init("config.db");
    // `Spoil` leaves numbers on the interpreter's stack, where the variables of the next call go.
    const std::string common = R"(
        class Row : IConfig { [PrimaryKey] int id; string name = "own"; int size = 6; }
        class Counter { private int m_count = 5; int count { get { return m_count; } set { m_count = value; } } }
        SQLiteORM@ Query() { return DataSqlite::DB.ORM(typeof<Row>()); }
        int Spoil() { int a = 123, b = 123, c = 123, d = 123, e = 123, f = 123; return a + b + c + d + e + f; })";
    // A failed read resets the variable: n goes from 5 to 0, "kept" becomes an empty string, and a
    // row handle becomes null. Filling an existing object is different, since a NULL column leaves
    // the field's initialiser, so size stays 6. The statements quote with single marks, which
    // spares most of the escapes in the C++ literals.
    const std::pair<const char*, const char*> cases[] = {
        {"int n = 5; Check(!rcjson::ToObject('null', n)); Note(n);", "0"},
        {"double d = 2.5; Check(!rcjson::ToObject('null', d)); Note(d);", "0"},
        {"int n = 5; Check(!rcjson::ToObject('1.5', n)); Note(n);", "0"},
        {"string s = 'kept'; Check(!rcjson::ToObject('null', s)); Note(s == '');", "True"},
        {"int n = 5; Check(rcjson::ToObject('7', n)); Note(n);", "7"},
        {"int n = 5; Check(!Query().SelectCol('id').WhereEqual('id', 9).ExecuteCol(n)); Note(n);", "0"},
        {"int n = 5; Check(!Query().SelectCol('size').ExecuteCol(n)); Note(n);", "0"},
        {"string s = 'kept'; Check(Query().SelectCol('name').ExecuteCol(s)); Note(s);", "first"},
        {"Row@ row = Row(); Check(!Query().SelectAllWherePK(9).ExecuteRow(@row)); Note(row is null);",
         "True"},
        {"Row row; Check(Query().SelectAllWherePK(1).ExecuteRow(row)); Note(row.name); Note(row.size);",
         "first 6"},
        {"object value = 5; Row@ row = cast<Row>(value); Note(row is null);", "True"},
        {"SceneObject@ root = SceneObject::Create('root'), found = root;"
         "Check(!GameView::FindUI(root.transform, 'none', @found)); Note(found is null);",
         "True"},
        // What lands in a property goes through its setter: of a script class, and of a host object.
        {"Counter counter; Check(Query().SelectCol('id').ExecuteCol(counter.count)); Note(counter.count);",
         "1"},
        {"Counter counter; Check(!Query().SelectCol('size').ExecuteCol(counter.count)); Note(counter.count);",
         "0"},
        {"I18nDefine row; row.en = 'old'; Check(rcjson::ToObject('\"new\"', row.en)); Note(row.en);", "new"},
        {"I18nDefine row; row.en = 'old'; Encrypt::RSAGenerateKey(row.en, row.cht);"
         "Note(row.en.findFirst('<D>') > 0); Note(row.cht.findFirst('<Modulus>') > 0);",
         "True True"},
    };
    for (const auto& [statements, expected] : cases) {
        // Each case gets a freshly loaded script. Spoil runs directly before Main, so an output
        // that the host forgot to write would tend to show 123 in place of its default.
        Load(common + "void Main() {" + statements + "}");
        Call("Spoil");
        Call("Main");
        EXPECT_EQ(TakeNotes(), expected) << statements;
    }
    // One line for the whole table means that the other failed reads have to fail without logging.
    EXPECT_THAT(console.TakeErrors(), ElementsAre("ReadValue no gess type:int"));
    // A handle that is null, given without its "@", has no object to fill.
    EXPECT_THROW(RunMain(common + "void Main() { Row@ row; Query().SelectAllWherePK(1).ExecuteRow(row); }"),
                 ScriptError);
    DataSqlite::Close();
}

TEST_F(FrameworkBindings, WhatAReferenceReachesStaysAliveForTheCallOrIsRefused) {
    // The reference of the call holds the box, so it goes only once the call is over.
    RunMain(R"(
        final class Box { int v; ~Box() { Note("gone"); } }
        final class Holder { Box b; }
        Holder@ g = Holder();
        void Mutate(Box &inout b) { @g = null; Note("dropped"); b.v = 42; Note(b.v); }
        void Main() { Mutate(g.b); Note("back"); })");
    // Order matters here. The write of 42 happens after g is cleared, and "gone" comes after
    // Mutate's last note but before "back", so the destructor waits for the call to end and no
    // longer.
    EXPECT_EQ(TakeNotes(), "dropped 42 gone back");

    // These must be turned down by Compile, before anything runs, because at run time the callee
    // or the host would already be writing through the reference.
    const char* refused[] = {
        // A reference into an array that the callee may resize.
        "array<int> a = {1}; void Mutate(int &b) { a.resize(0); a.resize(1000); b = 42; }"
        "void Main() { Mutate(a[0]); }",
        // An output of the host that is no variable, and one that is read only.
        "void Main() { int a = 1; JsonMapper::ToObject('5', a + 1); }",
        "class Row { int size; } void Main() { const Row@ row = Row(); JsonMapper::ToObject('5', row.size); "
        "}",
        "void Main() { const int a = 1; rcjson::ToObject('5', a); }",
    };
    for (const char* source : refused)
        EXPECT_THAT([&] { Compile(source); }, ThrowsMessage<ScriptCompileError>(HasSubstr("test.as")))
            << source;
}

// The settings file is written before DataJson::Init, so it exists whichever call reads it. Its
// top level is an object keyed by "a", yet GetData delivers the values as a list of rows. Unknown
// keys in the input are skipped, a two-number array becomes a Vec2, and asking a Json for a
// missing key gives a null value instead of an error.
TEST_F(FrameworkBindings, JsonBecomesScriptObjectsAndBack) {
    PathHelper::Init(EnumI18nType::kDefault);
    FileHelper::WriteToFile(PathHelper::DataPath() + "Settings/Spot.json", R"({"a": {"name": "gate"}})");
    DataJson::Init();
    RunMain(R"(
        class Spot { string name; Vec2 at; array<int> tags; }
        void Main() {
            Spot spot;
            JsonMapper::ToObject('{"name": "camp", "at": [1, 2], "tags": [3], "unknown": 0}', spot);
            Check(spot.at == Vec2(1, 2));
            Json json = Json::Parse(JsonMapper::ToJson(spot));
            Check(json["name"].AsText() == "camp" && json["tags"][0].AsInteger() == 3 && json["no"].isNull);

            array<double> numbers;
            Check(rcjson::ToObject("[1, 2]", numbers) && numbers[1] == 2);
            array<Spot@> rows;
            DataJson::DS.GetData("Spot", rows);
            Check(rows[0].name == "gate");
        })");
}

// The ring points to itself, so following its fields would not come to an end. The writer has to
// notice this and raise a ScriptError.
TEST_F(FrameworkBindings, AnObjectThatHoldsItselfHasNoJson) {
    EXPECT_THROW(RunMain("class Ring { Ring@ next; } void Main() { Ring ring; @ring.next = ring; "
                         "JsonMapper::ToJson(ring); }"),
                 ScriptError);
}

// The echo route returns the request body, so the answer shows what was really sent: the number 3
// travels as the string "3". The script keeps the Error in a global, because Code is called after
// the callback has returned.
TEST_F(FrameworkBindings, HttpAnswersWithTextOrAnError) {
    Zol::Runloop::Instance();
    support::LoopbackServer server;
    server.Route("/echo",
                 [](const auto& request) { return support::LoopbackServer::Reply{.body = request.body}; });
    Load(R"(
        Error@ kept;
        void Answered(const string&in text, Error@ error) { @kept = error; Note(error is null ? text : "failed"); }
        void Post(const string&in url) { HttpDefaultRequest().StartPostJson(url, {{"level", 3}, {"name", "a"}}, Answered); }
        void Get(const string&in url) { HttpDefaultRequest().StartGet(url, Answered); }
        int Code() { return kept.Code; })");
    std::string answer;
    // Keeps the drained notes in answer. The callback notes "failed" on an error, so waiting ends
    // for a failed request as well.
    const auto answered = [&] { return !(answer = TakeNotes()).empty(); };
    Call("Post", {server.Url("/echo")});
    StepUntil(answered);
    EXPECT_EQ(answer, R"({"level":"3","name":"a"})");
    Call("Get", {server.Url("/missing")});
    StepUntil(answered);
    // No route serves "/missing", and the HTTP status arrives as the error's code.
    EXPECT_EQ(Call("Code").As<int>(), 404);
}

// The global holds the request, the request holds the callback, and the callback belongs to the
// domain that owns the global. Unless that ring is broken, the domain would stay alive after a
// reload.
TEST_F(FrameworkBindings, ARequestKeptInAGlobalDoesNotKeepItsDomain) {
    Zol::Runloop::Instance();
    support::LoopbackServer server;
    Load(R"(
        HttpDefaultRequest request;
        void Get(const string&in url) { request.StartGet(url, function(text, error) { Note("answered"); }); })");
    Call("Get", {server.Url("/")});
    // Reloads before any step is made, so the request is given up by its script while the answer
    // is still to come.
    HotfixManager::Instance().Reload();
    // Waits until no domain is left. The callback must still have run by then, as the note shows,
    // and it notes the same word for success and for failure.
    StepUntil([] { return ScriptDomain::LiveCount() == 0; });
    EXPECT_EQ(TakeNotes(), "answered");
}

}  // namespace
