/*
 * Plays out the life of buildings in a running level: coins turn a site into a building, damage
 * takes it down again, and a player standing inside pays for the repair. Progress is read from the
 * number of visible segments, and a building counts for the level only once it is in the level's
 * list. The later cases cover recruiting at the barracks, fences that block a march, and towers
 * with their bullets. Times are chosen around the moment of an event, so changes to speeds or
 * intervals in the templates can break them.
 */
#include "engine/ui/text.h"
#include "gameplay/buildings/barracks.h"
#include "gameplay/buildings/bullet.h"
#include "gameplay/buildings/tower.h"
#include "level_test.h"

using namespace engine;

namespace {

// Visible segments stand for progress in whole quarters, as a finished fence shows four.
ptrdiff_t ShownSegments(const Building& building) {
    return std::count_if(building.buildingSegments.begin(), building.buildingSegments.end(),
                         [](const auto& segment) { return segment.goSegment->ActiveSelf(); });
}

using Sites = LevelTest;

TEST_F(Sites, ThePlayerPaysCoinByCoinAndWaitsWhenItHasNone) {
    AICharacter& player = AddPlayer({}, 13);
    BuildPoint& site = AddSite("fence", {});
    StepSeconds(0.4f);
    EXPECT_TRUE(SceneObject::Find("Plain"));
    // The first coin is still on its way, and the building appears only after payment has begun.
    EXPECT_TRUE(Active<Building>().empty());
    StepSeconds(3);
    const Building& fence = *Active<Building>().at(0);
    EXPECT_EQ(player.State(), EnumAIState::kBuild);
    EXPECT_EQ(player.Attributes().coin, 0);
    // The label shows what is still owed: 13 coins are paid and 12 remain, so the price is 25.
    // That is 52 percent, which shows two of four segments.
    EXPECT_EQ(site.txtCoin->GetText(), "12");
    EXPECT_EQ(ShownSegments(fence), 2);
    EXPECT_EQ(site.topNode->Position().y, 3);
    EXPECT_EQ(fence.smokeEffect->GetTransform().Position().y, 1);
    // A half-paid building stands in the scene but is not yet in the level's list.
    EXPECT_TRUE(Level().Buildings().empty());

    player.Attributes().coin = 20;
    StepSeconds(3);
    EXPECT_EQ(player.State(), EnumAIState::kFollow);
    EXPECT_EQ(player.Attributes().coin, 8);
    EXPECT_FALSE(site.Owner().ActiveSelf());
    EXPECT_FALSE(SceneObject::Find("Plain"));
    EXPECT_EQ(Level().Buildings().size(), 1u);
}

TEST_F(Sites, TheOneEnteredFirstIsPaidFirst) {
    AddPlayer({}, 7);
    BuildPoint& first = AddSite("fence", {1, 0, 0}, 5);
    // Lets the player enter the first site before the second exists, since the order of entry
    // decides who is paid.
    Step(2);
    BuildPoint& second = AddSite("fence", {-1, 0, 0}, 5);
    StepSeconds(3);
    EXPECT_TRUE(first.IsBuildOver());
    // Of 7 coins the first site takes its 5, and 2 are left for the second.
    EXPECT_EQ(second.UseCoin(), 2);
}

TEST_F(Sites, APriceOfOneNeedsNoFlightAndAPriceOfNothingIsWholeProgress) {
    AddPlayer({}, 1);
    BuildPoint& cheap = AddSite("fence", {}, 1);
    ASSERT_TRUE(Within(0.2f, [&] { return cheap.IsBuildOver(); }));
    EXPECT_FALSE(SceneObject::Find("Plain"));

    // The flag is set before the next step, in which the site builds itself. A price of 0 gives no
    // fraction to compute and has to count as complete.
    AddSite("fence", {0, 0, 9}, 0).IsInitBuilded = true;
    Step();
    const Building& gift = *Level().Buildings().at(1);
    EXPECT_TRUE(gift.Owner().ActiveSelf());
    EXPECT_EQ(ShownSegments(gift), 4);
}

TEST_F(Sites, DamageShrinksAFenceAndThePlayerInsideRepairsIt) {
    AICharacter& player = AddPlayer();
    Building& fence = AddBuilding("fence", {});
    const BuildPoint& site = *fence.BuildPoint();
    fence.TakeDamage(25);
    // 75 of 100 points show three segments. At 60 points only two whole quarters are left.
    EXPECT_EQ(ShownSegments(fence), 3);
    fence.TakeDamage(15);
    EXPECT_EQ(ShownSegments(fence), 2);
    // Damage also lowers what counts as paid: 60 percent of the price of 25 is 15. The repair
    // therefore costs 10 of the player's 11 coins.
    EXPECT_EQ(site.UseCoin(), 15);
    player.Attributes().coin = 11;
    StepSeconds(3);
    EXPECT_EQ(fence.CurHP(), 100);
    EXPECT_EQ(player.Attributes().coin, 1);
    EXPECT_EQ(Level().Buildings().size(), 1u);
}

TEST_F(Sites, TheFirstSegmentOfARepairPuffsAtTheGroundAgain) {
    Building& fence = AddBuilding("fence", {});
    fence.TakeDamage(90);
    fence.UpdateProgress(0.25f, false);
    // 10 points show no segment, so a quarter brings back the first one, and its smoke belongs at
    // height 0. With two segments the smoke stands at 1.
    EXPECT_EQ(fence.smokeEffect->GetTransform().Position().y, 0);
}

TEST_F(Sites, OnlyARebuildableSiteOpensAgainAndItKeepsItsBuilding) {
    Building& lost = AddBuilding("tower", {10, 0, 0});
    Building& rebuilt = AddBuilding("tower", {});
    rebuilt.BuildPoint()->IsRebuild = true;
    lost.TakeDamage(100);
    rebuilt.TakeDamage(100);
    EXPECT_FALSE(lost.BuildPoint()->Owner().ActiveSelf());
    EXPECT_FALSE(rebuilt.Owner().ActiveSelf());
    EXPECT_TRUE(Level().Buildings().empty());

    AddPlayer({}, 25);
    StepSeconds(5);
    // The list holds the very object that fell, brought back rather than replaced by a new one.
    EXPECT_THAT(Level().Buildings(), testing::ElementsAre(&rebuilt));
    EXPECT_EQ(rebuilt.CurHP(), 100);
}

using Buildings = LevelTest;

TEST_F(Buildings, AStrikeOnTheBarracksPaysTheWholePriceAndBringsASoldier) {
    AICharacter& player = AddPlayer({1.5f, 0, 0}, 49);
    AddBuilding("barracks", {});
    // A soldier costs 50, so with 49 coins the player does not even swing. With 51 one coin
    // remains.
    EXPECT_FALSE(Within(1, [&] { return player.IsAttacking(); }));
    player.Attributes().coin = 51;
    ASSERT_TRUE(Within(0.5f, [&] { return player.Attributes().coin == 1; }));

    // Walking off after paying does not cancel the order: the soldier still comes, between 1.2 and
    // 1.4 seconds later.
    Level().OnMoveChanged(kRight);
    StepSeconds(1.2f);
    EXPECT_EQ(player.State(), EnumAIState::kFollow);
    EXPECT_EQ(Level().TotalFriends(), 0);
    StepSeconds(0.2f);
    ASSERT_EQ(Level().TotalFriends(), 1);
    EXPECT_EQ(Level().Characters().back()->Attributes().bornPos, Vec3(0, 0, 3));
}

TEST_F(Buildings, ASoldierComesWithoutCoinsToShowAndAFallenBarracksIsForgotten) {
    AICharacter& player = AddPlayer({1.5f, 0, 0}, 50);
    auto& barracks = dynamic_cast<Barracks&>(AddBuilding("barracks", {}));
    barracks.recruitCoinCount = 0;
    // The fall of a barracks of the player's own camp ends the level, so this one is given to the
    // other camp.
    barracks.campId = 1;
    ASSERT_TRUE(Within(1, [&] { return player.Attributes().coin == 0; }));
    EXPECT_EQ(Level().TotalFriends(), 1);

    // Else the player could recruit from anywhere once it is rebuilt.
    barracks.TakeDamage(100);
    EXPECT_FALSE(player.Attributes().recruitTarget);
}

TEST_F(Buildings, AFenceHoldsAnEnemyUntilItFallsAndLetsItsOwnCampPass) {
    AddPlayer({0, 0, -20});
    Building& fence = AddBuilding("fence", {});
    AICharacter& enemy = AddMarchingEnemy({1, 0, 5});
    AICharacter& ally = AddMarchingEnemy({-1, 0, 5});
    // The ally differs from the enemy only in its camp and its lane, so the camp alone decides who
    // gets through.
    ally.Attributes().campId = 0;
    StepSeconds(3);
    EXPECT_LT(PositionOf(ally).z, -3);
    ASSERT_TRUE(Within(5, [&] { return !fence.IsAlive(); }));
    EXPECT_GT(PositionOf(enemy).z, 0.5);
    EXPECT_TRUE(Within(2, [&] { return PositionOf(enemy).z < -2; }));
}

TEST_F(Buildings, ATowerKeepsToItsTargetAndShootsAtItsInterval) {
    AICharacter& far = AddEnemy({6, 0, 0});
    AICharacter& near = AddEnemy({0, 0, 4});
    AICharacter& ally = AddEnemy({-2, 0, 0});
    ally.Attributes().campId = 0;
    AddBuilding("tower", {});
    StepSeconds(0.2f);
    EXPECT_TRUE(Active<Bullet>().empty());
    // Now this enemy is closer than the one under fire, but the tower stays with its first choice
    // and hits it twice for 10.
    far.GetTransform().SetPosition({2, 0, 0});
    StepSeconds(5.5f);
    EXPECT_EQ(near.Attributes().curHP, 80);

    // Out of reach, the first target is given up and the other one is hit. The ally stood within
    // reach all along and is not touched.
    near.GetTransform().SetPosition({0, 0, 12});
    StepSeconds(2);
    EXPECT_EQ(far.Attributes().curHP, 90);
    EXPECT_EQ(ally.Attributes().curHP, 100);
}

TEST_F(Buildings, AnUnfinishedTowerDoesNotShoot) {
    AddEnemy({4, 0, 0});
    AddPlayer({}, 10);
    AddSite("tower", {});
    EXPECT_FALSE(Within(4, [] { return !Active<Bullet>().empty(); }));
    // The tower does stand there, so the silence is not due to a missing building.
    EXPECT_EQ(Active<Tower>().size(), 1u);
}

TEST_F(Buildings, ABulletHitsHoweverFastItIsAndFallsWhenItsTargetIsGone) {
    AICharacter& enemy = AddEnemy({9, 0, 0});
    Place<Bullet>("bullet", {0, 3, 0}).Emit(enemy, 10, 200);
    // Nine units at a speed of 200 take about 0.045 seconds. A bullet that steps past its target
    // within a frame must still count as a hit.
    Step(4);
    EXPECT_EQ(enemy.Attributes().curHP, 90);
    EXPECT_TRUE(SceneObject::Find("Plain"));

    auto& stray = Place<Bullet>("bullet", {0, 3, 0});
    // At a speed of 5 the flight would take almost two seconds, so the enemy is gone long before
    // the bullet arrives.
    stray.Emit(enemy, 10, 5);
    Destroy(enemy.Owner());
    StepSeconds(1.1f);
    EXPECT_FALSE(stray.Owner().ActiveSelf());
    EXPECT_NEAR(PositionOf(stray).y, 0, 0.2);
    EXPECT_FALSE(SceneObject::Find("Plain"));
}

}  // namespace
