/*
 * Checks the rules that the level manager keeps: when a level starts and ends, how coins are
 * published, where friends stand and whom a character fights. Events that the game sends are
 * gathered by name and converted to plain values, so a case can compare the whole sequence.
 * Further cases search for targets and check them against a plain look at everyone, and drive the
 * portal through its waves. Several cases take parts of the scene away or add them late, since the
 * manager must cope with a missing or late player, camera or portal.
 */
#include <set>

#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/render/camera.h"
#include "gameplay/camera/level_camera.h"
#include "gameplay/level/enemy_teleporter.h"
#include "gameplay/level/warn_point.h"
#include "level_test.h"
#include "support/allocation_count.h"

using namespace engine;
using testing::ElementsAre;
using testing::FloatNear;
using testing::IsEmpty;
using testing::Pointwise;

namespace {

// Converts the values of one event. T has to be the type that the event carries.
template <class T>
std::vector<T> As(const std::vector<Value>& values) {
    std::vector<T> typed;
    for (const Value& value : values) typed.push_back(value.As<T>());
    return typed;
}

using LevelRules = LevelTest;

TEST(CoinText, SwitchesToThousandsWithTwoDecimals) {
    // Below 1000, and for negative numbers, the plain figure is kept. From there two decimals are
    // rounded, so 1999 becomes 2.00K.
    const std::pair<int, const char*> cases[] = {{-5, "-5"},      {999, "999"},    {1000, "1.00K"},
                                                 {1234, "1.23K"}, {1999, "2.00K"}, {25000, "25.00K"}};
    for (const auto& [coin, text] : cases) EXPECT_EQ(LevelMgr::FormatCoinString(coin), text);
}

TEST_F(LevelRules, FirstTouchStartsTheLevelAndDragsSteerThePlayer) {
    auto& player = Place<AICharacter>("player", {});
    EXPECT_FALSE(player.IsEnableAttacked());
    // A touch without a direction is enough to start the level.
    Level().OnMoveChanged({});
    // The square of 1e-30 is too small for a float and becomes 0, so a length taken the simple way
    // would read this drag as none.
    Level().OnMoveChanged({1e-30f, 0, 0});
    EXPECT_TRUE(player.Attributes().isMoving);
    Level().OnMoveChanged(-kRight);
    StepSeconds(1);
    // The later drags do not send the start again.
    EXPECT_EQ(events["LevelStart"].size(), 1u);
    EXPECT_NEAR(player.GetTransform().EulerAngles().y, 270, 0.1);
    EXPECT_NEAR(PositionOf(player).x, -3.3, 0.3);

    Level().OnMoveChanged({});
    const Vec3 stopped = PositionOf(player);
    StepSeconds(1);
    EXPECT_LT(glm::distance(PositionOf(player), stopped), 0.01);

    Level().OnMoveChanged(kRight);
    Level().OnMoveChanged({std::numeric_limits<float>::quiet_NaN(), 0, 0});
    EXPECT_FALSE(player.Attributes().isMoving) << "a vector without a length stops the player";
    const Quat heading = player.GetTransform().Rotation();
    // Calls the character directly, past the manager's own check. The infinite vector cannot be
    // normalised, and the heading must stay as it was.
    player.StartMove({0, 0, -std::numeric_limits<float>::infinity()});
    StepSeconds(0.5f);
    EXPECT_EQ(player.GetTransform().Rotation(), heading) << "a direction without an angle turns nothing";
}

TEST_F(LevelRules, PublishesCoinsWhenTheyChangeUntilTheEnd) {
    AICharacter& player = AddPlayer();
    Step(3);
    player.Attributes().coin = 1234;
    Step(3);
    Level().OnGameOver(LevelMgr::kWon);
    player.Attributes().coin = 1;
    Step(3);
    // Three steps with the same amount bring one event, and the change after the end brings none.
    EXPECT_THAT(As<std::string>(events["RefreshCoin"]), ElementsAre("0", "1.23K"));
}

TEST_F(LevelRules, FirstResultStandsAndComesAfterTwoRealSeconds) {
    // With game time stopped, only real time can bring the result.
    Time::SetScale(0);
    Level().OnGameOver(LevelMgr::kWon);
    Level().OnGameOver(LevelMgr::kLost);
    StepSeconds(1.9f);
    EXPECT_THAT(events["OpenResult"], IsEmpty());
    StepSeconds(3);
    // 1 stands for the win, which came first; the loss reported after it is dropped.
    EXPECT_THAT(As<int>(events["OpenResult"]), ElementsAre(1));
}

TEST_F(LevelRules, OnlyTheBarracksOfThePlayersCampIsVital) {
    AddPlayer();
    Building& foreign = AddBuilding("barracks", {10, 0, 0});
    foreign.campId = 1;
    foreign.TakeDamage(100);
    AddBuilding("tower", {-10, 0, 0}).TakeDamage(100);
    EXPECT_FALSE(Level().IsGameOver());
    AddBuilding("barracks", {0, 0, -10}).TakeDamage(100);
    StepSeconds(2.1f);
    // 2 stands for the loss, and it comes only from the last barracks, which belongs to the
    // player's camp.
    EXPECT_THAT(As<int>(events["OpenResult"]), ElementsAre(2));
}

TEST_F(LevelRules, ASecondPlayerIsNeverCountedAsAFriend) {
    AICharacter& player = AddPlayer();
    AddFriend({});
    AICharacter& last = AddFriend({});
    auto& second = Place<AICharacter>("player", {5, 0, 0});
    // The second one gets the tag of a friend but does not enter the count, so its death must not
    // shift the places of real friends or end the level.
    EXPECT_EQ(second.Owner().Tag(), "Friend");
    EXPECT_TRUE(player.IsPlayer());
    second.TakeDamage(100);
    EXPECT_EQ(Level().TotalFriends(), 2);
    EXPECT_EQ(last.Attributes().bornIndex, 1);
    EXPECT_FALSE(Level().IsGameOver());
}

TEST_F(LevelRules, FormationHasRowsAndClosesItsGaps) {
    // Places fill rows of three, one unit apart. Index 0 is the left end of the first row; index 5
    // is row 1, column 2, which gives one to the right and two ahead.
    EXPECT_EQ(Level().CalcFriendFollowPos({10, 1, 10}, 0), Vec3(9, 1, 11));
    EXPECT_EQ(Level().CalcFriendFollowPos({10, 1, 10}, 5), Vec3(11, 1, 12));
    Level().bornColCount = 0;
    // A column count of 0 is taken as one column, so index 2 is simply the third row.
    EXPECT_EQ(Level().CalcFriendFollowPos({}, 2), Vec3(0, 0, 3));

    const std::array friends{&AddFriend({}), &AddFriend({}), &AddFriend({}), &AddFriend({})};
    friends[1]->TakeDamage(100);
    EXPECT_EQ(friends[0]->Attributes().bornIndex, 0);
    EXPECT_EQ(friends[2]->Attributes().bornIndex, 1);
    // Those behind the dead friend each move up by one, so the indices stay without a gap.
    EXPECT_EQ(friends[3]->Attributes().bornIndex, 2);
}

TEST_F(LevelRules, PlaysOnWithoutPlayerPortalCameraOrZone) {
    for (const char* name : {"Portal", "Camera", "Zone"}) DestroyNow(SceneObject::Find(name));
    Level().OnMoveChanged(kForward);
    AddBuilding("barracks", {-15, 0, 0}).TakeDamage(100);
    AddFriend({});
    AICharacter& enemy = AddMarchingEnemy({15, 0, 0});
    auto& tree = Place<Crock>("tree", {0, 0, -5});
    tree.dropCoins = {FindTemplate("single_coin")};
    tree.DropSingleCoin(kRight);
    StepSeconds(4);
    // The barracks fell while there was no player, and that does not end the level.
    EXPECT_FALSE(Level().IsGameOver());
    AddPlayer();
    enemy.TakeDamage(100);
    // With no portal to send more, the death of the only enemy ends the level once a player is
    // there.
    EXPECT_TRUE(Level().IsGameOver());
}

TEST_F(LevelRules, ManagerAndCameraMayStandAfterThePlayerInTheScene) {
    DestroyNow(SceneObject::Find("Camera"));
    DestroyNow(Ref<Component>(Level()));
    auto& player = Place<AICharacter>("player", {});
    auto& tree = Place<Crock>("tree", {9, 0, 0});
    SceneObject::Create("Late level").AddComponent<LevelMgr>();
    auto& camera = SceneObject::Create("Late camera").AddComponent<Camera>();
    camera.Owner().AddComponent<LevelCamera>();
    // The manager has to find what was in the scene before it, as the player and the tree could
    // not report to it.
    EXPECT_EQ(Level().Player(), &player);
    EXPECT_THAT(Level().Crocks(), ElementsAre(&tree));

    player.GetTransform().SetPosition({2, 0, 3});
    Step();
    // Camera and player both began at the origin, so there is no offset between them and the
    // camera ends on the player itself.
    EXPECT_LT(glm::distance(PositionOf(camera), Vec3(2, 0, 3)), 0.2);
}

TEST_F(LevelRules, NothingOfALevelThatIsLeftReachesTheNext) {
    // Leaves as much as possible under way: coins in flight, a building in progress, a tower with
    // an enemy, a felled tree and a floating text.
    const auto play = [&] {
        AICharacter& player = AddPlayer({}, 100);
        AddSite("tower", {});
        AddBuilding("tower", {5, 0, 0});
        AddEnemy({10, 0, 0});
        Place<Crock>("tree", {0, 0, -8}).TakeDamage(player, 100);
        StepSeconds(0.5f);
        player.CollectCoins(5);
    };
    play();
    Level().OnGameOver(LevelMgr::kLost);
    // The next level loads before the two seconds to the result are over, so a timer that survived
    // would show up below.
    LoadLevel();
    play();
    StepSeconds(5);
    EXPECT_THAT(events["OpenResult"], IsEmpty());
    // One tower was paid for and one was placed. More would mean that the list kept buildings of
    // the level before.
    EXPECT_EQ(Level().Buildings().size(), 2u);
}

TEST_F(LevelRules, AWarmFrameOfMarchingAndFightingAllocatesNothing) {
    AddPlayer({0, 0, -20});
    for (float x = -6; x <= 6; x += 2) {
        // So much health keeps everyone alive for the whole run; a death would change targets and
        // bring in other work.
        AddFriend({x, 0, 0}).Attributes().curHP = 1e6;
        AddMarchingEnemy({x, 0, 8}).Attributes().curHP = 1e6;
    }
    // Gives lists and pools time to grow to the size they need before counting begins.
    StepSeconds(8);
    const uint64_t before = support::AllocationCount();
    StepSeconds(3);
    EXPECT_EQ(support::AllocationCount() - before, 0u);
    // Makes sure that there was fighting while nothing was allocated.
    EXPECT_LT(Level().Characters().back()->Attributes().curHP, 1e6);
}

using Searches = LevelTest;

TEST_F(Searches, ThePlayerIsFoughtOnlyWhenNobodyElseIsInRange) {
    AICharacter& enemy = AddEnemy({});
    AICharacter& player = AddPlayer({1, 0, 0});
    Place<AICharacter>("friend", {2, 0, 0});
    AICharacter& soldier = AddFriend({4, 0, 0});
    // The range includes its end: the soldier is at exactly 4. The friend at 2 was placed without
    // AddFriend and is not chosen.
    EXPECT_EQ(Level().SearchFightTarget(enemy, 4), &soldier);
    // With the soldier out of range, the player is the only one left and is taken although it
    // stood closer before.
    EXPECT_EQ(Level().SearchFightTarget(enemy, 3.9f), &player);
    EXPECT_FALSE(Level().SearchFightTarget(enemy, 0.9f));
    EXPECT_FALSE(Level().SearchFightTarget(nullptr, 9));
}

TEST_F(Searches, FightTargetsInACrowdAreThoseOfALookAtEveryone) {
    // Whole-numbered places make for many ties, and for many who are exactly in range.
    Random random(7);
    for (int i = 0; i < 200; ++i) {
        const Vec3 place(random.Range(-12, 13), 0, random.Range(-12, 13));
        i % 2 == 0 ? AddEnemy(place) : AddFriend(place);
    }
    // Range 0 reaches only those on the same spot, and the square of 1e30 is too large for a
    // float.
    for (const float range : {0.f, 2.f, 5.f, 1e30f}) {
        for (const Ref<AICharacter>& self : Level().Characters()) {
            const Ref<AICharacter> expected = FindBest(
                Level().Characters(),
                [&](const AICharacter& other) {
                    return other.aiType != self->aiType && Distance(*self, other) <= range;
                },
                [&](const AICharacter& other) { return Distance(*self, other); });
            // Compares the very character and not just the distance, so the search must also
            // settle ties as the plain look does.
            ASSERT_EQ(Level().SearchFightTarget(self, range), expected) << "range " << range;
        }
    }
}

TEST_F(Searches, BuildingsGoByPriorityThenDistanceAndFencesAreNoTargets) {
    AddBuilding("fence", {0, 0, 1});
    Building& near = AddBuilding("barracks", {2, 0, 0});
    Building& far = AddBuilding("barracks", {4, 0, 0});
    AICharacter& enemy = AddEnemy({});
    EXPECT_EQ(Level().SearchFightBuilding(enemy, 5), &near);
    near.attackPriority = 2;
    // The lower number goes first, so the farther barracks wins over the nearer one with priority
    // 2.
    EXPECT_EQ(Level().SearchFightBuilding(enemy, 5), &far);
    far.campId = 1;
    near.isEnableAttacked = false;
    // One now belongs to the enemy's own camp and the other cannot be attacked, so there is
    // nothing left to fight.
    EXPECT_FALSE(Level().SearchFightBuilding(enemy, 5));
    // This search skips what cannot be attacked but does not mind the camp, and the next one
    // returns the nearest barracks even though it cannot be attacked.
    EXPECT_EQ(Level().SearchNearestAttackBuilding(enemy, EnumBuildingType::kBarracks, 5), &far);
    EXPECT_EQ(Level().SearchNearestBuildings({}, EnumBuildingType::kBarracks), &near);
}

TEST_F(Searches, OnlyThePlayerIgnoresAClaimOnATree) {
    auto& claimed = Place<Crock>("tree", {1, 0, 0});
    auto& free = Place<Crock>("tree", {3, 0, 0});
    claimed.SetIsLumberTarget(true);
    // The player takes the nearer tree although it is claimed, while a friend goes on to the free
    // one.
    EXPECT_EQ(Level().SearchLumberTarget(AddPlayer(), 5), &claimed);
    EXPECT_EQ(Level().SearchLumberTarget(AddFriend({}), 5), &free);
}

class Waves : public LevelTest {
protected:
    static EnemyTeleporter& Portal() { return *EnemyTeleporter::Instance(); }

    static void Begin(std::initializer_list<EnemyTeleporter::EnemyBatch> waves) {
        // Empties the portal first, so that only the waves given here are counted.
        Portal().Clear();
        for (const auto& wave : waves) Portal().AddEnemyBatch(wave.interval, wave.count);
        Portal().Begin();
    }

    /// Kills each enemy as it comes out, and answers the times at which they did.
    std::vector<float> KillAll() {
        std::vector<float> times;
        // Ends once five seconds pass without an enemy, so a longer interval between waves would
        // cut it short. The wait at the end also leaves time for the result to be sent.
        while (Within(5, [] { return Level().TotalMonsters() > 0; })) {
            times.push_back(Time::Now());
            // The newest character is the last in the list. Its death lowers the count at once, so
            // the next wait is for another enemy.
            Level().Characters().back()->TakeDamage(100);
        }
        return times;
    }
};

TEST_F(Waves, CountDownSpawnOneByOneAndEndInAWin) {
    Begin({{2, 3}, {2, 3}});
    // Enemies of a wave come a second apart, and the next countdown of 2 starts with the last of
    // them: 4 + 2 = 6.
    EXPECT_THAT(KillAll(), Pointwise(FloatNear(0.2f), {2.f, 3.f, 4.f, 6.f, 7.f, 8.f}));
    // Each wave adds 1 and each of its three enemies 0.25. The last enemy of all goes straight to
    // 2 instead of 1.75.
    EXPECT_THAT(As<float>(events["RefreshWaveProgress"]),
                Pointwise(FloatNear(0.001f), {0.f, 0.25f, 0.5f, 0.75f, 1.f, 1.25f, 1.5f, 2.f}));
    const std::vector<float> countdown = As<float>(events["RefreshWaveCD"]);
    // The countdown is sent as the share that is left: after one frame of 2 seconds that is (2 -
    // kFrame) / 2. A value of -1 closes it, once for each wave.
    EXPECT_NEAR(countdown.front(), 1 - kFrame / 2, 1e-5);
    EXPECT_EQ(std::count(countdown.begin(), countdown.end(), -1), 2);
    EXPECT_THAT(As<int>(events["OpenResult"]), ElementsAre(1));
}

TEST_F(Waves, EmptyOnesAreSkipped) {
    // The empty waves have intervals of 9, longer than KillAll waits. Both enemies are found only
    // if the interval is skipped along with the wave.
    Begin({{9, 0}, {0, 1}, {9, -1}, {1, 1}, {9, 0}});
    EXPECT_EQ(KillAll().size(), 2u);
    EXPECT_THAT(As<int>(events["OpenResult"]), ElementsAre(1));
}

TEST_F(Waves, ClearStopsThePortal) {
    Begin({});
    EXPECT_TRUE(Portal().IsTeleportOver());
    Portal().Clear();
    Portal().AddEnemyBatch(0, 1);
    // A wave added after Clear stays idle until Begin is called.
    EXPECT_THAT(KillAll(), IsEmpty());
    EXPECT_FALSE(Portal().IsTeleportOver());
}

TEST_F(Waves, EnemiesLeaveInAFan) {
    std::set<long> yaws;
    for (int i = 0; i < 30; ++i) {
        Portal().BornEnemy();
        yaws.insert(std::lround(Level().Characters().back()->GetTransform().EulerAngles().y));
    }
    // Straight out is 180, with 45 to either side. Rounding and the set reduce thirty births to
    // the three directions.
    EXPECT_THAT(yaws, ElementsAre(135, 180, 225));
}

TEST_F(Waves, TheCameraFollowsPullsBackForAWaveAndReturnsWithTheNextDrag) {
    AICharacter& player = AddPlayer();
    const auto offset = [&] { return PositionOf(*LevelCamera::Instance()) - PositionOf(player); };
    Begin({{0, 1}});
    StepSeconds(0.5f);
    Level().OnMoveChanged(kRight);
    StepSeconds(1);
    EXPECT_GT(PositionOf(player).x, 2);
    // The view is twice as far away as usual and keeps that distance while the player moves. The
    // drag during the wave did not bring it back; the next call does, even though it stops the
    // player.
    EXPECT_LT(glm::distance(offset(), Vec3(0, 20, -20)), 0.001);
    Level().OnMoveChanged({});
    StepSeconds(1.1f);
    EXPECT_LT(glm::distance(offset(), Vec3(0, 10, -10)), 0.001);
}

}  // namespace
