/*
 * Builds a small host with a dog, a worker and a list of listeners, binds it to a scripting
 * engine, and runs short scripts to test the border between the two. Text goes through Compile
 * into an image, Load opens the image as a domain, and RunMain calls its Main and drops the domain
 * at once. Scripts reach the host through the one global g_host, so a test reads there what its
 * script did. Whatever g_host still holds of a script keeps that domain alive, which is why
 * TearDown empties it before counting domains.
 */
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <thread>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/json_mapper.h"
#include "engine/script/script_api.h"
#include "engine/script/script_compiler.h"
#include "engine/script/script_domain.h"
#include "support/allocation_count.h"

namespace engine {
namespace {

using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::StartsWith;
using testing::ThrowsMessage;

enum class Mood : uint8_t { Calm, Angry = 7 };

struct Point {
    float x = 0;
    float y = 0;
};

struct Ledger {
    int total = 0;
};

struct Animal : Object {
    int Feed(int amount) { return ledger.total += amount; }

    std::string name;
    Ledger ledger;
    Delegate<void()> onWake;
};

struct Dog : Animal {
    Mood mood = Mood::Calm;
};

struct Worker {
    virtual ~Worker() = default;
    virtual int Work(Ledger& ledger) { return ledger.total + wage; }

    int wage = 1;
};

struct WorkerAdaptor : Worker, ScriptAdaptor {
    int Work(Ledger& ledger) override {
        // The answer is empty when the script class has no Work of its own, and the host's version
        // then runs. A failing script throws out of here instead.
        const std::optional<int> answer = Ask<int>(work, ledger);
        return answer ? *answer : Worker::Work(ledger);
    }

    ScriptOverride work{"Work"};
};

struct Host {
    std::unique_ptr<Dog> dog = std::make_unique<Dog>();
    Multicast<const Value&> listeners;
    std::shared_ptr<Worker> worker;
    std::function<int(int)> twice = [](int value) { return 2 * value; };
} g_host;

// Makes a new API on each call. Load compiles with one and opens the domain with another, so an
// image has to match its bindings by content, not by identity.
std::shared_ptr<const ScriptApi> MakeApi() {
    const auto api = std::make_shared<ScriptApi>();
    api->Callback<void()>("Action");
    api->Callback<int(int)>("IntFunction");
    api->Callback<void(const Value&)>("Listener");
    api->Enum<Mood>("Mood", {{"Calm", Mood::Calm}, {"Angry", Mood::Angry}});
    api->ValueClass<Point>("Point")
        .Constructor([](float x, float y) {
            return Point{x, y};
        })
        .Field("x", &Point::x)
        .Field("y", &Point::y)
        .Method("opAdd",
                [](const Point& a, const Point& b) {
                    return Point{a.x + b.x, a.y + b.y};
                })
        .Statics()
        .Property("one", [] {
            return Point{1, 1};
        });
    api->Class<Ledger>("Ledger")
        .Constructor([] { return std::make_shared<Ledger>(); })
        .Field("total", &Ledger::total);
    // Dog names Animal as its base before Animal itself is bound below. Instance hands out a bare
    // pointer: the host stays the owner, and KillDog can destroy the dog while scripts hold
    // handles to it.
    api->Class<Dog, Animal>("Dog").Field("mood", &Dog::mood).Statics().Property("Instance", [] {
        return g_host.dog.get();
    });
    api->Class<Animal>("Animal")
        .Method("Feed(amount = 3)", &Animal::Feed)
        .Field("name", &Animal::name)
        .Field("onWake", &Animal::onWake)
        .Property("ledger", &Animal::ledger);
    // The constructor gets a Worker that already exists and sets its wage, which is what super(10)
    // in a script runs. Work names Worker::Work explicitly, because a virtual call would lead back
    // into the script's override that is asking for its base, without end.
    api->Extensible<Worker, WorkerAdaptor>("Worker")
        .Constructor([](Worker& self, int wage) { self.wage = wage; })
        .Field("wage", &Worker::wage)
        .Method("Work", [](Worker& self, Ledger& ledger) { return self.Worker::Work(ledger); });
    api->Namespace("")
        .Function("Check",
                  [](bool holds) {
                      if (!holds) throw ArgumentError("check failed");
                  })
        .Function("Listen", [](Delegate<void(const Value&)> listener) { g_host.listeners.Add(listener); })
        .Function("Unlisten",
                  [](Delegate<void(const Value&)> listener) { return g_host.listeners.Remove(listener); })
        .Function("Publish(value = null)", [](const Value& value) { g_host.listeners(value); })
        .Function("Call", [](Delegate<void()> action) { action(); })
        .Function("KillDog", [] { g_host.dog.reset(); })
        .Function("Say", [](const std::string& line) { std::fprintf(stderr, "%s\n", line.c_str()); })
        .Function("Reversed",
                  [](std::vector<std::string> texts) { return std::vector(texts.rbegin(), texts.rend()); })
        .Function("Rows", [](const std::vector<std::vector<int>>& rows) { return rows; })
        .Function("NameOf", [](const TypeInfo& type) { return type.Name(); })
        .Function("Parse",
                  [](std::string_view text, ScriptOut out) {
                      JsonReader().Read(out.Type(), out.Address(), Json::Parse(text));
                  })
        .Variable("worker", &g_host.worker);
    api->Namespace("Maths").Variable("twice", &g_host.twice);
    return api;
}

Bytes Compile(const std::string& text) {
    return CompileScripts(MakeApi(), {{"test.as", text}});
}

ScriptDomain Load(const std::string& text) {
    return {MakeApi(), Compile(text)};
}

void RunMain(const std::string& text) {
    Load(text).InvokeStatic("", "Main");
}

class Script : public testing::Test {
    void TearDown() override {
        g_host = {};
        EXPECT_EQ(ScriptDomain::LiveCount(), 0u);
    }
};

TEST_F(Script, ValuesListsAndHandlesCrossBothWays) {
    RunMain(R"(void Main() {
        Point p = Point(1, 2) + Point::one;
        p.x += 1;
        Check(p.x == 3 && p.y == 3);
        Check(join(Reversed({"a", "b"}), "") == "ba");
        array<array<int>@> rows = {array<int> = {1, 2}};
        Check(Rows(rows)[0][1] == 2);

        Dog@ dog = Dog::Instance;
        Animal@ animal = dog;
        Check(dog is Dog::Instance && cast<Dog>(animal) is dog);
        Check(dog.Feed() == 3 && animal.Feed(2) == 5);
        dog.name = "Rex";
        dog.mood = Mood::Angry;
        dog.ledger.total += 1;
        Check(Maths::twice(4) == 8);
    })");
    EXPECT_EQ(g_host.dog->name, "Rex");
    EXPECT_EQ(g_host.dog->mood, Mood::Angry);
    // Feed adds its default 3 and then 2, and the script adds 1 through the ledger handle, which
    // therefore refers to the dog's own ledger and not to a copy.
    EXPECT_EQ(g_host.dog->ledger.total, 6);
}

TEST_F(Script, AnyValueGoesThroughTheHostUnchanged) {
    // Hear keeps the published value in a global, which Main then converts back. The note refers
    // to itself, and the count in TearDown shows that such a ring doesn't keep the domain alive.
    RunMain(R"(
        class Note { int id = 4; object self; }
        object last;
        void Hear(const object&in value) { last = value; }
        void Main() {
            Listen(Hear);
            Publish(3);             Check(int(last) == 3 && float(last) == 3);
            Publish("text");        Check(string(last) == "text");
            Publish(true);          Check(bool(last));
            Publish(Point(1, 2));   Check(Point(last).y == 2);
            Publish(Dog::Instance); Check(cast<Dog>(last) is Dog::Instance && cast<Note>(last) is null);
            Ledger ledger;
            Publish(ledger);        Check(cast<Ledger>(last) is ledger);
            Publish();              Check(last.isNone);
            Note note;
            note.self = note;
            Publish(note);          Check(cast<Note>(last) is note && last.ToString() == "Note");
        })");
}

TEST_F(Script, CallbacksAreEqualByFunctionAndObject) {
    // Each Listener(a.Hear) makes a new callback, so Unlisten can find the first only by comparing
    // function and object. The second Unlisten finds nothing and returns false, while b, with the
    // same function but another object, still hears the one Publish.
    RunMain(R"(
        class Ear { int heard; void Hear(const object&in) { ++heard; } }
        void Wake() {}
        void Main() {
            Ear a, b;
            Listen(Listener(a.Hear));
            Listen(Listener(b.Hear));
            Check(Unlisten(Listener(a.Hear)) && !Unlisten(Listener(a.Hear)));
            Publish(1);
            Check(a.heard == 0 && b.heard == 1);

            Check(Dog::Instance.onWake is null);
            Action@ wake = Wake;
            @Dog::Instance.onWake = wake;
            Check(Dog::Instance.onWake is wake);
        })");
}

TEST_F(Script, MistakesAtRunTimeNameTheirFileAndLine) {
    // The two stack overflow cases differ in their path: Main calls itself within the script,
    // while Call(Main) goes through the host on each round. The ledger case holds a part of the
    // dog, which has to end with the dog.
    const std::pair<std::string, std::string> cases[] = {
        {"Dog@ dog; dog.Feed();", "Null pointer"},
        {"Dog@ dog = Dog::Instance; KillDog(); Check(!Exists(dog)); dog.Feed();", "Dog has been destroyed"},
        {"Ledger@ ledger = Dog::Instance.ledger; KillDog(); ledger.total = 1;", "Ledger has been destroyed"},
        {"array<int> list; list[2] = 1;", "Index out of bounds"},
        {"Dog::Instance.mood = Mood(3);", "Mood has no member 3"},
        {"Main();", "Stack overflow"},
        {"Call(Main);", "Stack overflow"},
        {"int number = int(object('text'));", "do not convert"},
        {"Check(false);", "check failed"},
        {"throw('mine');", "mine"},
    };
    for (const auto& [statements, problem] : cases) {
        // An earlier case may have killed the dog, and later ones need a living one.
        g_host = {};
        const std::string text = "void Main() {\n" + statements + "}";
        EXPECT_THAT([&] { RunMain(text); },
                    ThrowsMessage<ScriptError>(AllOf(StartsWith("test.as:2: "), HasSubstr(problem))))
            << statements;
    }
}

TEST_F(Script, EndlessConstructionIsAFailure) {
    // Each A makes an array of one more A, so the depth grows through the array's own
    // construction.
    EXPECT_THROW(RunMain("class A { A() { array<A> more(1); } } void Main() { A a; }"), ScriptError);
}

TEST_F(Script, AScriptCatchesTheHostsFailure) {
    RunMain(R"(void Main() {
        string caught;
        try { Check(false); } catch { caught = getExceptionInfo(); }
        Check(caught == "check failed");
    })");
}

TEST_F(Script, ACompileErrorNamesItsFileAndLine) {
    EXPECT_THAT([] { Compile("void Main() {\n Dog::Instance.Fly();\n}"); },
                ThrowsMessage<ScriptCompileError>(StartsWith("test.as:2:")));
}

TEST_F(Script, ADamagedImageIsRefused) {
    const Bytes image = Compile("void Main() { Check(true); }");
    const auto expectRefused = [](const Bytes& bytes, const char* problem) {
        EXPECT_THAT([&] { ScriptDomain(MakeApi(), bytes); }, ThrowsMessage<ContentError>(HasSubstr(problem)));
    };
    // Takes each shorter length, from the empty image to one byte short. A cut has to be reported
    // as such, and not as a wrong checksum at the end.
    for (size_t size = 0; size < image.size(); ++size)
        expectRefused({image.data(), image.data() + size}, "cut short");
    for (const auto& [index, problem] :
         {std::pair{size_t{0}, "MZ"}, {2, "version"}, {image.size() - 1, "checksum"}}) {
        Bytes altered = image;
        altered[index] ^= 2;
        expectRefused(altered, problem);
    }
    EXPECT_THAT([&] { ScriptDomain(std::make_shared<ScriptApi>(), image); },
                ThrowsMessage<ContentError>(HasSubstr("bindings")));
}

TEST_F(Script, CallsByName) {
    const ScriptDomain domain = Load(R"(namespace Game {
        class Base { string Who() { return "base"; } }
        class Hero : Base {
            Hero(const string&in name, int level) { m_name = name + level; }
            string Who() override { return m_name; }
            private string m_name;
        }
        namespace Tools { double Add(float a, int64 b) { return a + b; } }
    })");
    const ScriptObject hero = domain.Instantiate("Game.Hero", std::vector<Value>{"hero", 2});
    EXPECT_EQ(hero.ToString(), "Game.Hero");
    EXPECT_EQ(domain.Invoke(hero, "Game.Hero", "Who").As<std::string>(), "hero2");
    // The class name picks the version that runs: naming Game.Base gives the base's Who even
    // though the object is a Hero.
    EXPECT_EQ(domain.Invoke(hero, "Game.Base", "Who").As<std::string>(), "base");
    EXPECT_EQ(domain.InvokeStatic("Game.Tools", "Add", std::vector<Value>{0.5f, 2}).As<double>(), 2.5);

    // An unknown class, or a function asked for with too few arguments, gives an empty result. A
    // constructor that doesn't fit and an argument that can't be converted throw.
    EXPECT_FALSE(domain.Instantiate("Game.Nobody"));
    EXPECT_TRUE(domain.InvokeStatic("Game.Tools", "Add").IsNone());
    EXPECT_THROW(domain.Instantiate("Game.Hero"), ArgumentError);
    EXPECT_THROW(domain.InvokeStatic("Game.Tools", "Add", std::vector<Value>{"a", 2}), InvalidCastError);
    EXPECT_THROW(hero.As<Worker>(), InvalidCastError);
    EXPECT_EQ(domain.Types().size(), 2u);
}

TEST_F(Script, AnOverrideRunsForTheHostAndReachesItsBase) {
    const ScriptDomain domain = Load(R"(
        Ledger@ kept;
        class Idler : Worker {}
        class Miner : Worker {
            Miner() { super(10); }
            int Work(Ledger@ ledger) override {
                @kept = ledger;
                Check(ledger.total >= 0);
                return 100 + Worker::Work(ledger);
            }
        }
        void Main() { Miner miner; miner.wage += 1; @worker = miner; Check(cast<Miner>(worker) is miner); }
        bool KeepsLedger() { return Exists(kept); })");
    domain.InvokeStatic("", "Main");
    Ledger ledger{-1};
    EXPECT_THROW(g_host.worker->Work(ledger), ScriptError);
    ledger.total = 5;
    // super(10) and += 1 make the wage 11, so the base gives 5 + 11 = 16 and the override adds
    // 100.
    EXPECT_EQ(g_host.worker->Work(ledger), 116);
    // The ledger itself is still alive on the stack here, but a handle to an argument passed by
    // reference ends with the call, so the one the script kept no longer exists.
    EXPECT_FALSE(domain.InvokeStatic("", "KeepsLedger").As<bool>());
    EXPECT_EQ(domain.Instantiate("Idler").As<Worker>()->Work(ledger), 6);
}

TEST_F(Script, ADomainLivesAsLongAsTheHostHoldsItsObjects) {
    RunMain(R"(
        object own;
        class Miner : Worker { int Work(Ledger@) override { return 9; } }
        void Main() { Miner miner; own = miner; @worker = miner; })");
    Ledger ledger;
    // The worker in g_host is now the only hold on the domain. The script's global own refers to
    // the same miner from inside, which mustn't count, or the number could not fall to 0 below.
    EXPECT_EQ(ScriptDomain::LiveCount(), 1u);
    EXPECT_EQ(g_host.worker->Work(ledger), 9);
    g_host.worker.reset();
    EXPECT_EQ(ScriptDomain::LiveCount(), 0u);
}

TEST_F(Script, ACallbackMayDropTheLastHoldOnItsOwnDomain) {
    RunMain(
        "void Wake() { @Dog::Instance.onWake = null; Dog::Instance.Feed(); } void Main() { "
        "@Dog::Instance.onWake = Wake; }");
    // onWake has the last hold on the domain, and Wake clears it while it runs. The Feed after
    // that shows that the call still finishes, and the domain is gone once it has returned.
    g_host.dog->onWake();
    EXPECT_EQ(g_host.dog->ledger.total, 3);
    EXPECT_EQ(ScriptDomain::LiveCount(), 0u);
}

TEST_F(Script, WhatAnotherThreadLetsGoOfLastEndsOnTheMainThread) {
    // Once the last hold on an object, and once that on a domain.
    RunMain(R"(
        class Miner : Worker { ~Miner() { Dog::Instance.Feed(); } }
        void Main() { @worker = Miner(); })");
    // Both captures are initialised on the main thread, so only the letting go happens on the
    // other one.
    std::thread([worker = std::move(g_host.worker),
                 domain = std::optional(Load("void Main() {}"))]() mutable {
        worker.reset();
        domain.reset();
    }).join();
    EXPECT_EQ(ScriptDomain::LiveCount(), 2u);
    EXPECT_EQ(g_host.dog->ledger.total, 0);

    // Running a new domain on the main thread ends what was waiting, and ~Miner now adds the
    // default 3.
    RunMain("void Main() {}");
    EXPECT_EQ(ScriptDomain::LiveCount(), 0u);
    EXPECT_EQ(g_host.dog->ledger.total, 3);
}

using ScriptDeathTest = Script;

TEST_F(ScriptDeathTest, WhatAnotherThreadLetsGoOfLastEndsWhenTheMainThreadEndsTheProgram) {
    // A process of its own, which makes its first domain in the test.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The flag chooses the thread that ends the program. With true, exit runs on the worker before
    // join can return; with false, the main thread goes on and exits itself.
    const auto letGoOnAWorkerAndExit = [](bool workerExits) {
        RunMain(R"(
            class Miner : Worker { ~Miner() { Say("the miner has gone"); } }
            void Main() { @worker = Miner(); })");
        std::thread([workerExits, worker = std::move(g_host.worker), domain = std::optional(Load(R"(
                         class Keeper { ~Keeper() { Say("the domain has ended"); } }
                         Keeper keeper;
                         void Main() {})"))]() mutable {
            worker.reset();
            domain.reset();
            if (workerExits) std::exit(0);
        }).join();
        std::exit(0);
    };
    // Say writes to the error stream, which is matched from start to end, so the order counts too:
    // the miner was let go of first.
    EXPECT_EXIT(letGoOnAWorkerAndExit(false), testing::ExitedWithCode(0),
                "^the miner has gone\nthe domain has ended\n$");
    // Nothing of the main thread's runs on another.
    EXPECT_EXIT(letGoOnAWorkerAndExit(true), testing::ExitedWithCode(0), "^$");
}

TEST_F(Script, AnotherThreadIsRefused) {
    RunMain("void Main() { @Dog::Instance.onWake = Main; }");
    std::thread([] { EXPECT_THROW(g_host.dog->onWake(), InvalidOperationError); }).join();
}

TEST_F(Script, WarmCallsAllocateNothing) {
    RunMain(R"(
        void Hear(const object&in value) { Dog::Instance.Feed(int(float(value))); }
        void Main() { Listen(Hear); })");
    g_host.listeners(1.f);
    const auto before = support::AllocationCount();
    g_host.listeners(2.f);
    EXPECT_EQ(support::AllocationCount(), before);
    // 1 from the first call and 2 from the second, which proves that the counted call really ran.
    EXPECT_EQ(g_host.dog->ledger.total, 3);
}

TEST_F(Script, ScriptTypesAreReflected) {
    // The enum is read by its name, and the array and next build new rows. note is filled although
    // it is marked Ignore, so the reader pays no heed to that attribute.
    const ScriptDomain domain = Load(R"(namespace Game {
        enum Rank { Low, High }
        class Keyed { [PrimaryKey] int id; }
        class Row : Keyed { Rank rank; [Ignore] string note; array<Row@> rows; Row@ next; private int m_hidden; }
        void Main() {
            Row@ row;
            Parse('{"id": 1, "rank": "High", "rows": [{"note": "a"}, {"id": 3}], "next": {"id": 4}}', @row);
            Check(row.id == 1 && row.rank == Rank::High && row.rows[0].note == "a" && row.rows[1].id == 3);
            Check(row.next.id == 4 && row.next.next is null);
            Check(NameOf(typeof<Row>()) == "Row");
        }
    })");
    domain.InvokeStatic("Game", "Main");

    const ScriptType& row = *domain.Types().back();
    EXPECT_EQ(row.FullName(), "Game.Row");
    // id from the base, then rank, note, rows and next; the private m_hidden isn't counted.
    EXPECT_EQ(row.Fields().size(), 5u);
    EXPECT_THAT(row.FindField("id")->attributes, ElementsAre("PrimaryKey"));
    EXPECT_THAT(row.FindField("note")->attributes, ElementsAre("Ignore"));
    EXPECT_EQ(row.Hold(row.Create().get()).TypeName(), "Game.Row");
}

}  // namespace
}  // namespace engine
