/*
 * Checks what the analytics code sends to a server, logs, and reports to the publisher. Records
 * are observed in three places: as requests at a loopback server, as log lines through
 * TakeRecords(), and as info lines on the console. Several tests rely on state that the static
 * functions of VarnelAnalysis keep between calls, such as the level and the mission count, so the
 * order of the calls in them matters.
 */
#include "ads/ads_test.h"
#include "ads/analytics/analysis_manager.h"
#include "ads/analytics/analysis_mgr.h"
#include "ads/analytics/analyze_mgr.h"
#include "ads/analytics/varnel_analysis.h"
#include "ads/level_text.h"
#include "engine/net/http_transport.h"
#include "engine/platform/preferences.h"
#include "framework/core/app_initer.h"
#include "framework/core/device_info.h"
#include "framework/core/event_buses.h"
#include "support/loopback_server.h"

namespace {

using support::LoopbackServer;
using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using V = VarnelAnalysis;

class Analytics : public AdsTest {
protected:
    // The address travels as an event and not as a call, so the poster is made to listen before it
    // is published.
    static void SetEndpoint(const std::string& url) {
        AnalysisMgr::Instance()->AddEvtListenerEvent();
        Zol::CrossCtxEvtManager::PubEvt("SetAnalysisHttp", url);
    }

    Lines PublisherEvents() { return console.Take(engine::ConsoleLevel::Info); }
};

// The cases run in order on one hub and lean on each other. LoginClick("3", "4") makes later
// records carry parame=3, the numeric StartLevel() brings it to 0, and the 9 put into LevelId
// lasts through the advertising cases. The reward ad that one case opens is closed by the next,
// which is what posts action 2004.
TEST_F(Analytics, TheServerReceivesEachKindOfRecordWithItsKeysInOrder) {
    LoopbackServer server;
    server.Route("/log", {.body = "ok"});
    SetEndpoint(server.Url("/log"));
    AppIniter::VERSION = "1.2.3";
    AnalysisMgr& poster = *AnalysisMgr::Instance();
    AnalysisManager& manager = *SdkCenter::Analysis();
    const std::pair<std::function<void()>, const char*> cases[] = {
        {V::LoginInit, "actionId=1005 moduleId=1000 "},
        {[] { V::LoginClick("3", "4"); }, "actionId=1006 moduleId=1000 parama=3 paramb=4 parame=3 "},
        {[] { V::StartLevel("3", "4"); },
         "actionId=30001 moduleId=30000 parama=3 paramb=4 paramc=1 parame=3 "},
        {[] { V::StartLevel(3, 4); }, "actionId=30001 moduleId=30000 parama=3 paramb=4 paramc=1 parame=0 "},
        {V::StartMission, "actionId=30001 moduleId=30000 parama=1 paramb=1 paramc=1 parame=0 "},
        {[] { V::LevelId = 9, V::FinishLevel("2", "1", "0"); },
         "actionId=30002 moduleId=30000 parama=2 paramb=1 paramc=0 parame=9 "},
        {[] { V::FinishMission(false); },
         "actionId=30002 moduleId=30000 parama=1 paramb=1 paramc=1 parame=9 "},
        {[] { V::AdRewardIn("3", "4", "page", "btn"); },
         "actionId=2001 moduleId=2000 parama=3 paramb=4 paramd=page parame=9 "},
        {[] { V::AdRewardClick("3", "4", "page", "btn"); },
         "actionId=2002 moduleId=2000 parama=3 paramb=4 paramd=page-btn parame=9 "},
        {[] { V::PlayRewardAd({}, "2", "1", "page", "btn", "coin"); },
         "actionId=2003 moduleId=2000 parama=2 paramb=1 paramc=1 paramd=coin "},
        {[&] { Card().Close(); }, "actionId=2004 moduleId=2000 parama=2 paramb=1 paramc=1 paramd=coin "},
        {[&] { V::PlayInsertAd({}, "2", "1", "page", "coin"), Card().Close(); },
         "actionId=2005 moduleId=2000 parama=2 paramb=1 paramc=1 paramd=coin parame=9 "},
        {[&] { poster.StartChallenge("7", "s", "3", "4"); },
         "actionId=7 moduleId=30000 parama=3 paramb=4 paramc=s "},
        {[&] { poster.AnalysisServerData("7", "8", "a&b", "", "", "", "", "f"); },
         "moduleId=7 actionId=8 parama=a&b paramf=f "},
        {[] {
             // Without parama the action is 1001, and paramb is not sent.
             AnalyzeMgr::VersionUpdateProxy({{"paramb", 1}});
         },
         "actionId=1001 moduleId=1000 "},
        {[] {
             // The presence of parama turns the action into 1002.
             AnalyzeMgr::VersionUpdateProxy({{"parama", "x"}});
         },
         "actionId=1002 moduleId=1000 parama=x "},
        {[] {
             // Here too paramb is dropped, while parama goes out as text.
             AnalyzeMgr::UpdateBaseMediator({{"parama", 5}, {"paramb", 6}});
         },
         "actionId=1004 moduleId=1000 parama=5 "},
        {[] {
             // The empty call must post nothing: a record of its own would arrive first and fail
             // the comparison. The boolean is written as "True".
             AnalyzeMgr::EnterGameCommand({}), AnalyzeMgr::EnterGameCommand({{"parama", true}});
         },
         "actionId=1005 moduleId=1000 parama=True "},
        {[&] {
             // A name that is not known brings no actionId or moduleId, and a null value is left
             // out.
             manager.RecordToVarnel("Other", EnumSameClassType::kOne, {{"paramd", 1}, {"parama", nullptr}});
         },
         "paramd=1 "},
    };
    // Every record ends with these fields. The space at the end is there because the loop below
    // writes one after each field.
    const std::string device = "udid=" + DeviceInfo::UUID() +
                               " platform=Android deviceModel=" + DeviceInfo::DeviceModel() +
                               " systemVersion=" + DeviceInfo::SystemVersion() +
                               " gamekey=" + AppIniter::GAMEKEY + " version=1.2.3 ";
    // Long enough that the card does not close by itself while the test waits for the server,
    // which would post a record too early.
    Card().duration = 1e6;
    size_t sent = 0;
    for (const auto& [post, expected] : cases) {
        post();
        // Each case waits for one more request than before. A case that posted two would have its
        // second taken for the record of the next case.
        StepUntil([&] { return server.Requests().size() > sent; });
        const LoopbackServer::Request request = server.Requests()[sent++];
        std::string fields;
        for (const auto& [key, value] : request.query) fields += key + "=" + value + " ";
        EXPECT_EQ(request.method + " " + fields, "POST " + (expected + device));
    }
}

// The record is still logged, but no transport is even created for it, and two further frames
// bring no warning.
TEST_F(Analytics, WithoutAnEndpointNothingIsSentAndNothingFails) {
    V::LoginInit();
    Step(2);
    EXPECT_THAT(TakeRecords(), ElementsAre("1005 1000"));
    EXPECT_EQ(world.Find<engine::HttpTransport>(), nullptr);
    EXPECT_THAT(console.Take(engine::ConsoleLevel::Warning), IsEmpty());
}

// One address refuses the connection, the other belongs to a server set to be silent. Right after
// the post there must be no warning yet: the failure may only show up in a later frame, which
// StepUntil() waits for.
TEST_F(Analytics, ADeadEndpointIsLoggedWhileFramesGoOn) {
    LoopbackServer silent;
    silent.Route("*", {.silent = true});
    for (const std::string& url : {"http://" + LoopbackServer::RefusingHost(), silent.Url("/")}) {
        SetEndpoint(url);
        V::LoginInit();
        EXPECT_THAT(console.Take(engine::ConsoleLevel::Warning), IsEmpty());
        StepUntil([&] {
            return testing::Value(console.Take(engine::ConsoleLevel::Warning),
                                  Contains(HasSubstr("Post Error==>>>")));
        });
    }
}

// Each half breaks one condition while the other holds: first the desktop with the toggle on, then
// the phone with the toggle off.
TEST_F(Analytics, ScriptStepsNeedAPhoneAndTheToggle) {
    engine::Application::SetProfile(engine::Profile::Desktop);
    AnalyzeMgr::UpdateBaseMediator({});
    engine::Application::SetProfile(engine::Profile::Phone);
    hub->GetComponentInChildren<V>()->toggle = false;
    AnalyzeMgr::UpdateBaseMediator({});
    EXPECT_THAT(TakeRecords(), IsEmpty());
}

// Level and stage are joined into one mission number with two digits for the stage: "3" and "4"
// give 304, "2" and "1" give 201, and "12_5" gives 1205. The two LevelComplete() calls with odd
// names yield just one event between them. The hub is built twice here, by the fixture and by
// Reset(), yet a single "set up" line is allowed.
TEST_F(Analytics, LevelsReachThePublisherAsMissions) {
    Reset();
    V::StartLevel("3", "4");
    V::FinishLevel("2", "1", "0");
    SdkCenter::Analysis()->LevelComplete("boss");
    SdkCenter::Analysis()->LevelComplete("1-2-3");
    EXPECT_THAT(PublisherEvents(),
                ElementsAre(HasSubstr("set up"),
                            HasSubstr("mission 304 started missionType=levels missionStartedType=new"),
                            HasSubstr("failed missionType=levels missionID=201"),
                            HasSubstr("complete missionType=levels missionID=1 ")));
    EXPECT_EQ(JoinedLevel("12_5"), "1205");
    for (const char* text : {"a-1", "1_2-3", "-5", "99999999999-1"})
        EXPECT_THROW(JoinedLevel(text), engine::ArgumentError) << text;
}

TEST_F(Analytics, OnlyASavedMissionCountSurvivesARestart) {
    // Runs in a child process, as EXPECT_EXIT demands, and hands its mission count back as the
    // exit code. _exit() skips all cleaning up, so only what has been saved by then can outlast
    // it.
    const auto earlierRun = [] {
        V::StartMission();
        V::FinishMission(true);
        V::OnceMission();
        _exit(V::MissionId());
    };
    EXPECT_EXIT(earlierRun(), testing::ExitedWithCode(2), "");

    // Reads what the child left on disk: the count is 1 again, although the child had reached 2.
    engine::Preferences::Reload();
    EXPECT_EQ(V::MissionId(), 1);
    // With no mission begun this finish only warns, as does the second of the two starts.
    // PassMission() then ends mission 2 and begins mission 3 in one go. Once missions are
    // disabled, a finish leaves neither a record nor a warning.
    V::FinishMission(true);
    V::StartMission();
    V::StartMission();
    V::PassMission();
    V::SetMissionEnabled(false);
    V::FinishMission(true);
    EXPECT_THAT(TakeRecords(),
                ElementsAre("30001 30000 2 1 1 0", "30002 30000 2 1 1 0", "30001 30000 3 1 1 0"));
    EXPECT_THAT(console.Take(engine::ConsoleLevel::Warning),
                ElementsAre(HasSubstr("Duplicate FinishMission!!!"), HasSubstr("Duplicate StartMission!!!")));
}

}  // namespace
