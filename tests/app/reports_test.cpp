/*
 * Packs the game with a loopback server as its analytics address, plays a level until it is lost,
 * and checks the records that the server gets. The fixture prepares package, language and stored
 * level before it builds the game; PlayUntil then drives bot and game together, and Received reads
 * the requests back.
 */
#include <chrono>
#include <thread>

#include <gmock/gmock.h>

#include "ads/ad/ad_sdk.h"
#include "ads/placeholder/placeholder_card.h"
#include "ads/sdk_center.h"
#include "app/game_runner.h"
#include "engine/platform/preferences.h"
#include "engine/ui/text.h"
#include "playtest/bot.h"
#include "support/loopback_server.h"
#include "support/program.h"

namespace {

using engine::SceneObject;
using support::LoopbackServer;

/// The real game in Portuguese at its second level, packed to report to a server, with a bot that lets it be
/// lost.
class GameReports : public testing::Test {
protected:
    GameReports() {
        const std::string content = support::SourceFolder() / "content";
        const auto packed = support::RunProgram(
            "pack", "--content '" + content + "' --out . --set analytics_url=" + server.Url("/log"));
        EXPECT_EQ(packed.status, 0) << packed.output;
        setenv("STOCKADE_PACKAGE", "stockade.pkg", 1);
        setenv("LC_ALL", "pt_BR.UTF-8", 1);
        engine::Preferences::SetInt("level", 2);
        // The route has to exist before the game runs, as the start itself sends a record.
        server.Route("/log", {.body = "ok"});
        game.emplace(GameOptions{.display = GameOptions::Display::None});
    }

    void PlayUntil(const std::function<bool()>& done) {
        // Not a count of frames: the start waits for files that a worker copies.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(10);
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) throw std::runtime_error("It never happened");
            bot.Act();
            game->Step();
        }
    }

    static bool ShowsAd() {
        // Null counts as no ad, so this can be asked from the first frame on.
        const engine::Ref<AdSdk> ads = SdkCenter::AdBackEnd();
        return ads && ads->Owner().GetComponentInChildren<PlaceholderCard>();
    }

    /// The action, level and status of each record, once there are `count` of them.
    std::vector<std::string> Received(size_t count) const {
        // Waits at most 6000 times 10 ms, a minute, without stepping the game. Too few records are
        // returned as they are, and the caller's check fails.
        for (int wait = 0; wait < 6000 && server.Requests().size() < count; ++wait) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        std::vector<std::string> records;
        for (const LoopbackServer::Request& request : server.Requests()) {
            // A missing field reads as empty, hence the two trailing spaces of "1005  ".
            std::map<std::string, std::string> fields(request.query.begin(), request.query.end());
            records.push_back(fields["actionId"] + " " + fields["parama"] + " " + fields["paramc"]);
        }
        return records;
    }

    // Declared before the game, so it still answers while the game shuts down.
    LoopbackServer server;
    std::optional<GameRunner> game;
    playtest::Bot bot;
};

TEST_F(GameReports, ALevelIsReportedAndItsResultLeadsThroughAnAdToTheNextTry) {
    PlayUntil(ShowsAd);
    EXPECT_EQ(SceneObject::Find("SdkCenter")->GetComponentInChildren<engine::Text>()->GetText(),
              "Publicidade");
    // The order of arrival is left open here; only the record that follows the ad has a fixed
    // place, the last.
    EXPECT_THAT(Received(3), testing::UnorderedElementsAre("1005  ", "30001 2 1", "30002 2 0"));

    PlayUntil([] { return !ShowsAd(); });
    EXPECT_EQ(Received(4).back(), "2005 2 1");
    PlayUntil([] { return !SceneObject::Find("RetryButton"); });
}

}  // namespace
