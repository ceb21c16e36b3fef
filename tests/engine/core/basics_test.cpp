/*
 * Exercises the engine's core helpers one by one: rotations, curves, object references, delegates,
 * seeded random numbers, UTF-8, file replacement and the thread pool. The math and text cases
 * compare results with values worked out by hand. The file cases write relative paths and, through
 * support::RecordSyncs, watch or fail the syncs that WriteFile and SyncChangedFolders make;
 * folders noted by earlier writes stay pending until a sync, so several cases sync first to start
 * with none. The threaded cases use latches instead of sleeps to fix the order of events, and one
 * case ends a whole child process while a writer is still at work.
 */
#include <atomic>
#include <filesystem>
#include <fstream>
#include <latch>
#include <mutex>
#include <set>
#include <thread>

#include "engine/core/curve.h"
#include "engine/core/delegate.h"
#include "engine/core/errors.h"
#include "engine/core/files.h"
#include "engine/core/geometry.h"
#include "engine/core/random.h"
#include "engine/core/thread_pool.h"
#include "engine/core/utf8.h"
#include "engine/core/value.h"
#include "support/files.h"
#include "support/world_test.h"

namespace engine {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::UnorderedElementsAre;

// Compares by distance, because rotations go through sines and cosines and seldom land on the
// exact float.
MATCHER_P(IsNear, expected, "") {
    return glm::distance(arg, expected) < 1e-3f;
}

struct Counter : Object {
    void Add(int amount) { total += amount; }
    void Subtract(int amount) { total -= amount; }
    int total = 0;
};

TEST(Math, SpaceIsLeftHandedAndEulerAnglesApplyZThenXThenY) {
    EXPECT_THAT(FromEuler({0, 90, 0}) * kForward, IsNear(kRight));
    EXPECT_THAT(FromEuler({90, 0, 0}) * kForward, IsNear(-kUp));
    // This case pins the order: Z takes right to up, X takes up to forward, and Y takes forward
    // back to right. Another order ends on a different axis.
    EXPECT_THAT(FromEuler({90, 90, 90}) * kRight, IsNear(kRight));
    // ToEuler answers in 0 to 360, so -20 comes back as 340, -90 as 270 and 400 as 40.
    EXPECT_THAT(ToEuler(FromEuler({-20, -90, 400})), IsNear(Vec3(340, 270, 40)));
    EXPECT_THAT(ToEuler(LookRotation(-kRight)), IsNear(Vec3(0, 270, 0)));
}

TEST(Math, EulerAnglesRoundTripAlsoAtThePoles) {
    Random random(1);
    for (int i = 0; i < 300; ++i) {
        // Two of three rounds sit exactly at a pitch of 90 or -90, where yaw and roll turn about
        // the same axis and many angle triples mean one rotation. That is why the rotations are
        // compared below, not the angles.
        const float pitch = i % 3 == 0 ? 90 : i % 3 == 1 ? -90 : random.Range(-180.f, 180.f);
        const Quat rotation = FromEuler({pitch, random.Range(0.f, 360.f), random.Range(0.f, 360.f)});
        EXPECT_LT(Angle(FromEuler(ToEuler(rotation)), rotation), 0.01f);
    }
}

TEST(Math, DegenerateDirectionsGiveUsableResults) {
    // A length of 1e-6 counts as no direction, so the result is zero and not a unit vector made of
    // rounding noise.
    EXPECT_EQ(Normalized(Vec3(1e-6f, 0, 0)), Vec3());
    EXPECT_EQ(LookRotation({}), Quat());
    // Looking straight up leaves the usual up vector parallel to the view, so a plain cross
    // product would be zero here. Opposite vectors in the next check have the same trouble finding
    // an axis.
    EXPECT_THAT(LookRotation(kUp) * kForward, IsNear(kUp));
    EXPECT_THAT(FromToRotation(kRight, -kRight) * kRight, IsNear(-kRight));
    EXPECT_EQ(Angle(Vec3(), kUp), 0);
    EXPECT_FALSE(Plane().Raycast({kUp, kRight}));
}

TEST(Curve, FollowsItsTangentsAndHoldsItsEnds) {
    const Curve line = Curve::Linear(1, 10, 3, 20);
    // A quarter of the way from time 1 to 3, hence 10 + 0.25 * 10.
    EXPECT_FLOAT_EQ(line.Evaluate(1.5f), 12.5f);
    EXPECT_EQ(line.Evaluate(0), 10);
    EXPECT_EQ(line.Evaluate(9), 20);
    // Both values are 0, so the height comes from the tangents alone. The cubic weighs them by
    // 0.125 and -0.125 at the middle: 4 * 0.125 + -4 * -0.125 = 1.
    EXPECT_FLOAT_EQ((Curve{{{0, 0, 0, 4}, {1, 0, -4, 0}}}).Evaluate(0.5f), 1);
}

TEST(Ref, GoesStaleAndIsNotRevivedByTheNextObject) {
    auto first = std::make_unique<Counter>();
    const Ref<Counter> ref = first.get();
    first.reset();
    // Made only after the first is gone, so that an identity handed out again could reach it. The
    // old reference must neither come alive nor equal one to this object.
    Counter second;
    EXPECT_FALSE(ref);
    EXPECT_NE(ref, Ref(second));
    EXPECT_THROW(ref->Add(1), NullReferenceError);
}

TEST(Value, KeepsItsExactType) {
    Counter counter;
    EXPECT_EQ(Value(Ref(counter)).As<Ref<Counter>>(), &counter);
    EXPECT_EQ(Value::Of(kUp).As<Vec3>(), kUp);
    EXPECT_EQ(Value("text").As<std::string>(), "text");
    // No conversion takes place, not even from int to float: the type asked for must be the one
    // stored. An empty value fails in the same way.
    EXPECT_THROW(Value(1).As<float>(), InvalidCastError);
    EXPECT_THROW(Value().As<Vec3>(), InvalidCastError);
}

TEST(Delegate, ComparesByFunctionAndTargetAndEndsWithItsObject) {
    auto counter = std::make_unique<Counter>();
    Counter other;
    using Callback = Delegate<void(int)>;
    const Callback add(counter.get(), &Counter::Add);
    EXPECT_EQ(add, Callback(counter.get(), &Counter::Add));
    EXPECT_NE(add, Callback(counter.get(), &Counter::Subtract));
    EXPECT_NE(add, Callback(&other, &Counter::Add));
    counter.reset();
    // A delegate bound to an object turns false with its target, and calling it then does nothing
    // instead of throwing as a stale Ref does.
    EXPECT_FALSE(add);
    EXPECT_NO_THROW(add(1));
}

TEST(Multicast, CallsThoseListedWhenTheCallBegan) {
    Multicast<> event;
    std::string calls;
    // Kept in a variable because Remove needs an equal delegate to find the entry.
    const Delegate<void()> second = [&] { calls += "b"; };
    event.Add([&] {
        calls += "a";
        // The first call runs a and then b, though b is removed meanwhile, and leaves out the c
        // just added: "ab". The second call runs a and that c, but not the c added during it:
        // "ac".
        event.Remove(second);
        event.Add([&] { calls += "c"; });
    });
    event.Add(second);
    event();
    event();
    EXPECT_EQ(calls, "abac");
}

TEST(Random, RepeatsForASeedAndCoversItsRange) {
    Random a(7), b(7);
    std::set<int> seen;
    for (int i = 0; i < 200; ++i) {
        const int value = a.Range(-2, 2);
        EXPECT_EQ(value, b.Range(-2, 2));
        seen.insert(value);
    }
    // The upper bound is left out for integers, so 2 must not turn up. The set is sorted, which
    // lets the values be listed in order.
    EXPECT_THAT(seen, ElementsAre(-2, -1, 0, 1));
}

TEST(Utf8, CountsAndCutsByCharacters) {
    const std::string text = "aé中😀";
    EXPECT_EQ(utf8::Decode(text), U"aé中😀");
    EXPECT_EQ(utf8::Encode(U"aé中😀"), text);
    EXPECT_EQ(utf8::ToUtf16(text), u"aé中😀");
    // Start and count are in characters: the two cut out here take five bytes, from byte 1 on.
    EXPECT_EQ(utf8::Substring(text, 1, 2), "é中");
    // A stray continuation byte, an overlong form, a sequence cut short, a surrogate and a code
    // point past the last one. Decoding puts one replacement for each bad byte, so the last gives
    // four.
    for (const std::string_view bad : {"\x80", "\xc0\xaf", "\xe4\xb8", "\xed\xa0\x80", "\xf4\x90\x80\x80"}) {
        EXPECT_FALSE(utf8::IsValid(bad));
        EXPECT_EQ(utf8::Decode(bad), std::u32string(bad.size(), utf8::kReplacement));
    }
}

TEST(Files, AnAbandonedReplacementLeavesOnlyTheOldFile) {
    WriteFile("folder/file", AsBytes("old"));
    // The temporary ends with this statement without a Commit, so its draft must vanish and the
    // old content stay. The count of one entry below shows that no draft is left.
    ReplacementFile("folder/file").Write(AsBytes("half"));
    EXPECT_EQ(ReadFile("folder/file"), ToBytes("old"));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator("folder"), {}), 1);
    EXPECT_THROW(ReadFile("missing"), FileNotFoundError);
    EXPECT_THROW(ReadFile("folder"), IoError);
    // The parent in this path is a regular file, so no folder can be made there.
    EXPECT_THROW(WriteFile("folder/file/below", {}), IoError);
}

TEST(Files, WritersOfOneFileAtOnceEachWriteTheirOwnWholeFile) {
    ReplacementFile first("shared/file");
    ReplacementFile second("shared/file");
    first.Write(AsBytes("first, and longer"));
    second.Write(AsBytes("second"));
    // Commits run in the opposite order to the opening. The texts differ in length, so a shared
    // draft would show as a mixture or a leftover tail.
    second.Commit();
    EXPECT_EQ(ReadFile("shared/file"), ToBytes("second"));
    first.Commit();
    EXPECT_EQ(ReadFile("shared/file"), ToBytes("first, and longer"));

    // What a writer that was killed leaves is taken over by the next.
    std::ofstream("shared/file\\draft") << "half";
    WriteFile("shared/file", AsBytes("third"));
    EXPECT_EQ(ReadFile("shared/file"), ToBytes("third"));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator("shared"), {}), 1);
    // A name with the draft's ending is refused as a target, so an ordinary file can't be mistaken
    // for a draft.
    EXPECT_THROW(WriteFile("shared/file\\draft", {}), IoError);
}

TEST(Files, AReplacementIsOnTheDiskBeforeItsNameAndItsFoldersEachOnceWhenAsked) {
    WriteFile("a/b/file", AsBytes("old"));
    // Clears what the first write noted, so that the folders recorded later come from the three
    // writes below.
    SyncChangedFolders();
    std::vector<std::string> syncs;
    support::RecordSyncs([&](const std::string& path, bool folder) {
        const std::string here = std::filesystem::current_path();
        // For a file, this notes the content being synced and what the final name holds at that
        // moment. "new while old" therefore proves that the sync comes before the replacement.
        syncs.push_back(folder ? "folder " + std::filesystem::path(path).lexically_relative(here).string()
                               : std::string(AsText(ReadFile(path))) + " while " +
                                     std::string(AsText(ReadFile("a/b/file"))));
    });
    WriteFile("a/b/file", AsBytes("new"));
    WriteFile("a/b/other", AsBytes("other"));
    WriteFile("a/c/d/last", AsBytes("last"));
    EXPECT_THAT(syncs, ElementsAre("new while old", "other while new", "last while new"));

    syncs.clear();
    SyncChangedFolders();
    // The second call must add nothing. a/b changed twice and still appears once; a and a/c are
    // listed because a folder was made in each.
    SyncChangedFolders();
    EXPECT_THAT(syncs, UnorderedElementsAre("folder a", "folder a/b", "folder a/c", "folder a/c/d"));
}

TEST(Files, WhatCannotBeSyncedIsNotPutInPlaceAndItsFoldersAreTriedAgain) {
    WriteFile("folder/file", AsBytes("old"));
    // Throwing from the recorder makes each sync fail, for files and folders alike.
    support::RecordSyncs([](const std::string& path, bool) { throw IoError("Cannot sync " + path); });
    EXPECT_THROW(WriteFile("folder/file", AsBytes("new")), IoError);
    EXPECT_EQ(ReadFile("folder/file"), ToBytes("old"));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator("folder"), {}), 1);

    NoteFolderChanged("folder/file");
    // A folder whose sync failed stays noted, so the later call, with syncs working again, must
    // reach it. Contains allows for other folders that are still pending.
    EXPECT_THROW(SyncChangedFolders(), IoError);
    std::vector<std::string> folders;
    support::RecordSyncs([&](const std::string& path, bool) { folders.push_back(path); });
    SyncChangedFolders();
    EXPECT_THAT(folders, Contains(std::filesystem::absolute("folder").string()));
}

TEST(Files, AFolderThatIsAFileSinceIsPassedOverAsOneThatIsGone) {
    WriteFile("a/b/file", AsBytes("old"));
    // The write left a/b noted. First it is gone, then a regular file stands where its parent was,
    // which the system reports as a different error from a missing path.
    std::filesystem::remove_all("a");
    WriteFile("a", AsBytes("a file now"));
    EXPECT_NO_THROW(SyncChangedFolders());
}

TEST(Files, ACallerReturnsOnlyOnceWhatWasNotedBeforeItIsSyncedAlsoWhileAnotherSyncsIt) {
    std::filesystem::create_directory("folder");
    SyncChangedFolders();
    std::mutex mutex;
    std::vector<std::string> synced;
    std::latch firstSyncing(1);
    std::latch firstMayEnd(1);
    support::RecordSyncs([&](const std::string& path, bool) {
        // The first sync finds the latch still up: it announces itself and blocks, unrecorded.
        // Later syncs find it down, record their path and return. Two threads come through here,
        // hence the lock.
        if (firstSyncing.try_wait()) {
            const std::scoped_lock lock(mutex);
            synced.push_back(path);
            return;
        }
        firstSyncing.count_down();
        firstMayEnd.wait();
    });
    NoteFolderChanged("folder/file");
    std::thread first([] { SyncChangedFolders(); });
    firstSyncing.wait();

    // The other thread is still stuck in its sync of the same folder, so returning early would
    // promise too much. This call has to sync the folder itself.
    SyncChangedFolders();
    {
        const std::scoped_lock lock(mutex);
        EXPECT_THAT(synced, ElementsAre(std::filesystem::absolute("folder").string()));
    }
    firstMayEnd.count_down();
    first.join();
    // After the join no other thread uses the list, so it needs no lock. Nothing may be left to
    // sync once both calls are done.
    synced.clear();
    SyncChangedFolders();
    EXPECT_THAT(synced, IsEmpty());
}

/// Set in a process that is to linger after what it destroys at exit, for a worker to find it gone.
std::atomic<bool> g_lingerAtExit = false;
// Exit handlers and the destructors of statics run in reverse order of registration, so sleeping
// here gives a detached writer time to run after later-made statics are gone. Without the flag it
// returns at once.
void LingerIfAsked() {
    if (g_lingerAtExit) std::this_thread::sleep_for(std::chrono::milliseconds(200));
}
// Registered before anything of the files is made, so it runs after that is destroyed.
const bool kLingersAtExit = std::atexit(LingerIfAsked) == 0;

TEST(FilesDeathTest, AWriterMayStillBeAtWorkWhenTheProcessExits) {
    ASSERT_TRUE(kLingersAtExit);
    // This style starts the test program anew for the child, rather than only forking one that may
    // already have threads.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // A leak check at exit would wait for the writer, which would wait for it to report what it did wrong.
    const char* options = std::getenv("ASAN_OPTIONS");
    // Appended to the options already set, and done before the child starts, because it inherits
    // the environment.
    setenv("ASAN_OPTIONS", (std::string(options ? options : "") + ":detect_leaks=0").c_str(), 1);
    // The child exits only after one write has succeeded. std::exit does not unwind the stack, so
    // the flag that the detached thread refers to stays valid. A crash during the exit would give
    // another status than 0.
    EXPECT_EXIT(
        {
            std::atomic<bool> writing = false;
            std::thread([&writing] {
                for (int i = 0;; ++i) {
                    WriteFile(std::to_string(i % 8) + "/file", AsBytes("late"));
                    writing = true;
                }
            }).detach();
            while (!writing) std::this_thread::yield();
            g_lingerAtExit = true;
            std::exit(0);
        },
        testing::ExitedWithCode(0), "");
}

TEST(ThreadPool, RunsJobsSideBySideAndOutlivesAFailure) {
    support::ConsoleCapture console;
    ThreadPool pool;
    pool.SetMaxThreads(3);
    std::latch allRunning(3);
    pool.Post([] { throw Exception("broken"); });
    // Each job waits for the other two, so the pool becomes idle only if three threads run at
    // once, even after the failed job. With fewer, this would hang.
    for (int i = 0; i < 3; ++i) pool.Post([&] { allRunning.arrive_and_wait(); });
    pool.WaitUntilIdle();
    EXPECT_THAT(console.TakeErrors(), ElementsAre(HasSubstr("broken")));
}

TEST(ThreadPool, ShutdownJoinsRunningJobsAndDropsTheRest) {
    ThreadPool pool;
    pool.SetMaxThreads(1);
    std::latch begun(1);
    std::atomic<int> finished = 0;
    pool.Post([&] {
        begun.count_down();
        while (!pool.IsStopping()) std::this_thread::yield();
        ++finished;
    });
    pool.Post([&] { finished += 10; });
    // The first job must be running, not queued, or Shutdown would drop it as well. It holds the
    // only thread until the stop is signalled, so the second never starts; if it did, the count
    // would be 11.
    begun.wait();
    pool.Shutdown();
    EXPECT_EQ(finished, 1);
}

}  // namespace
}  // namespace engine
