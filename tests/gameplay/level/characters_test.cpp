/*
 * Runs characters through fights, deaths, marches and returns, and checks the bars and texts that
 * float above them. Most cases place characters, let time pass and look at health, state or
 * position; the level decides targets and the end of the game. A reference that turns false tells
 * that a character was destroyed, while pooled things such as a HUD are only switched off. Waiting
 * times sit just before and just after an event, so they depend on the animation lengths and
 * intervals of the templates.
 */
#include "engine/navigation/nav_agent.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "gameplay/characters/ani_wrapper.h"
#include "gameplay/characters/attack_helper.h"
#include "gameplay/characters/role_ui.h"
#include "gameplay/level/enemy_teleporter.h"
#include "gameplay/pickups/ground_pickups.h"
#include "gameplay/pickups/loot_dropper.h"
#include "gameplay/pickups/props_single_coin.h"
#include "level_test.h"

using namespace engine;
using testing::ElementsAre;
using testing::HasSubstr;

namespace {

float HP(const AICharacter& character) {
    return character.Attributes().curHP;
}

using Characters = LevelTest;

TEST_F(Characters, AHitLandsAtTheDamageEventAndTheCoolDownCountsFromThere) {
    AICharacter& player = AddPlayer();
    AICharacter& enemy = AddEnemy({1.2f, 0, 0});
    StepSeconds(0.25f);
    // The swing has begun but its damage event has not come, so the enemy is still whole.
    EXPECT_TRUE(player.IsAttacking());
    EXPECT_EQ(HP(enemy), 100);
    ASSERT_TRUE(Within(0.2f, [&] { return HP(enemy) == 75; }));
    StepSeconds(0.9f);
    EXPECT_EQ(player.aniWrapper->GetCurAniName(), "idle");
    StepSeconds(0.3f);
    // 1.2 seconds after the hit the next one is not yet due; it falls within the following 0.2
    // seconds.
    EXPECT_EQ(HP(enemy), 75);
    EXPECT_NEAR(player.aniWrapper->GetTransform().EulerAngles().y, 90, 30);
    EXPECT_TRUE(Within(0.2f, [&] { return HP(enemy) == 50; }));
}

TEST_F(Characters, StartingToMoveCancelsASwing) {
    AICharacter& player = AddPlayer();
    // The enemy stands behind the player, so walking forward also takes it out of reach of a new
    // swing.
    AICharacter& enemy = AddEnemy({0, 0, -1.45f});
    StepSeconds(0.2f);
    ASSERT_TRUE(player.IsAttacking());
    Level().OnMoveChanged(kForward);
    // The swing ends in the call itself, without waiting for a step.
    EXPECT_FALSE(player.IsAttacking());
    StepSeconds(1);
    EXPECT_EQ(HP(enemy), 100);
    EXPECT_EQ(player.State(), EnumAIState::kFollow);
}

TEST_F(Characters, AWideSwingHitsEachTargetOnceUpToItsCount) {
    AddPlayer().Attributes().onceAttackCount = 3;
    const std::array enemies{&AddEnemy({1, 0, 0}), &AddEnemy({-1, 0, 0}), &AddEnemy({0, 0, 1}),
                             &AddEnemy({0, 0, -1})};
    StepSeconds(0.6f);
    // Which three are hit is left open. 75 means a single hit of 25, so nobody is struck twice in
    // one swing.
    EXPECT_THAT((std::array{HP(*enemies[0]), HP(*enemies[1]), HP(*enemies[2]), HP(*enemies[3])}),
                testing::UnorderedElementsAre(75, 75, 75, 100));
}

TEST_F(Characters, ThePlayersDeathLosesTheLevelAndItsBodyStays) {
    const Ref<AICharacter> player = AddPlayer();
    Level().OnMoveChanged(kForward);
    Step(3);
    player->TakeDamage(100);
    // A hit on the dead must neither push health below 0 nor start a second death.
    player->TakeDamage(5);
    Level().OnMoveChanged(kRight);
    StepSeconds(5);
    // Other characters are destroyed some seconds after they die, but the player's reference still
    // holds after five.
    ASSERT_TRUE(player);
    EXPECT_EQ(HP(*player), 0);
    EXPECT_EQ(player->aniWrapper->GetCurAniName(), "dead");
    EXPECT_EQ(events["OpenResult"].at(0).As<int>(), LevelMgr::kLost);
}

TEST_F(Characters, ADeadEnemyLiesForAWhileThenLeavesItsLootAndItsHud) {
    // Keeps one enemy in the level, so that the other's death does not leave it without any.
    AddEnemy({20, 0, 0});
    const Ref<AICharacter> enemy = AddEnemy({});
    const Ref<RoleUI> hud = enemy->Attributes().roleUI;
    enemy->TakeDamage(100);
    StepSeconds(2.9f);
    ASSERT_TRUE(enemy);
    // The body is still there, but its agent no longer takes part in navigation.
    EXPECT_FALSE(enemy->Agent().Enabled());
    EXPECT_TRUE(Active<PropsCoin>().empty());
    StepSeconds(0.3f);
    EXPECT_FALSE(enemy);
    // The HUD outlives its owner and is only switched off.
    EXPECT_FALSE(hud->Owner().ActiveSelf());
    EXPECT_EQ(Active<PropsCoin>().size(), 3u);
}

TEST_F(Characters, ADeadEnemyWhoseLootLacksItsPickupSaysSoOnceAndLeavesAllTheSame) {
    struct Case {
        EnumDropType dropType;
        const char* loot;
        const char* missing;
    };
    AddEnemy({20, 0, 0});
    // Each case pairs a drop type with loot that carries a different kind of pickup, so the search
    // for the component fails.
    for (const auto& [dropType, loot, missing] : {Case{EnumDropType::kCoin, "single_coin", "PropsCoin"},
                                                  Case{EnumDropType::kSingleCoin, "heap", "PropsSingleCoin"},
                                                  Case{EnumDropType::kDouble, "heap", "PropsDouble"}}) {
        const Ref<AICharacter> enemy = AddEnemy({});
        LootDropper& dropper = *enemy->Owner().GetComponent<EnemyDropComponent>();
        dropper.dropType = dropType;
        // Both lists get the same loot, whichever of them the drop type reads.
        dropper.dropCoins = dropper.dropDoubles = {FindTemplate(loot)};
        enemy->TakeDamage(100);
        StepSeconds(4);
        EXPECT_FALSE(enemy) << missing;
        // Taking the errors empties the log, so each case sees only its own single message.
        EXPECT_THAT(console.TakeLogErrors(),
                    ElementsAre(HasSubstr(std::string(loot) + "\" has no " + missing)));
        EXPECT_TRUE(Active<PropsCoin>().empty() && Active<PropsSingleCoin>().empty()) << missing;
    }
}

TEST_F(Characters, AFallThatOutlastsItsStateMachineCallsNothingBack) {
    const Ref<AICharacter> enemy = AddEnemy({});
    AddEnemy({20, 0, 0});
    enemy->TakeDamage(100);
    // Replaces the state machine in the middle of the fall. The end of the old animation must not
    // reach the new one, or the enemy would be removed after about three seconds.
    enemy->CreateAI();
    StepSeconds(4);
    EXPECT_TRUE(enemy);
}

TEST_F(Characters, AFriendMarchesOnAWarningAndReturnsToItsSlotAfterTheFight) {
    AddEnemy({20, 0, -20});
    AICharacter& soldier = AddFriend({});
    // The slot of the first friend is one to the left and one ahead of the origin.
    const auto standsInSlot = [&] {
        return !soldier.Attributes().isMoving && glm::distance(PositionOf(soldier), Vec3(-1, 0, 1)) < 0.2f;
    };
    ASSERT_TRUE(Within(2, standsInSlot));
    EXPECT_TRUE(soldier.axe->ActiveSelf());

    const Ref<AICharacter> enemy = AddEnemy({3, 0, 18});
    ASSERT_TRUE(Within(15, [&] { return !enemy->IsAlive(); }));
    ASSERT_TRUE(Within(8, standsInSlot));
    StepSeconds(1);
    // Asked again a second later, to catch a soldier that arrives and then drifts or sets out
    // again.
    EXPECT_TRUE(standsInSlot());
    EXPECT_LT(Angle(soldier.aniWrapper->GetTransform().Forward(), kForward), 1);
}

TEST_F(Characters, AnEnemyWalksOutThenMarchesOnTheBarracksRatherThanThePlayer) {
    AddPlayer({-15, 0, 20});
    Building& barracks = AddBuilding("barracks", {15, 0, 20});
    // A single column sends the enemy straight out instead of at an angle of the fan, so x stays
    // near 0.
    EnemyTeleporter::Instance()->bornColCount = 1;
    EnemyTeleporter::Instance()->BornEnemy();
    AICharacter& enemy = *Level().Characters().back();
    StepSeconds(0.8f);
    EXPECT_LT(glm::distance(PositionOf(enemy), Vec3(0, 0, 17.4f)), 0.4);
    EXPECT_TRUE(Within(12, [&] { return !barracks.IsAlive(); }));
    // With the barracks of the player's camp the level is lost.
    EXPECT_TRUE(Level().IsGameOver());
}

TEST_F(Characters, WithoutABarracksEnemiesHuntThePlayer) {
    AICharacter& player = AddPlayer({-10, 0, -10});
    // A player that does no damage cannot win the fight and end the hunt early.
    player.Attributes().attackDamage = 0;
    AddMarchingEnemy({10, 0, 10});
    EXPECT_TRUE(Within(20, [&] { return !player.IsAlive(); }));
}

TEST_F(Characters, AnEnemyPrefersCharactersAndGivesUpWhatIsOutOfSight) {
    // The tower is at 2 and the player at 4, yet the enemy chooses the player. Only when the
    // player is out of sight does the tower become the target.
    Building& tower = AddBuilding("tower", {2, 0, 0});
    AICharacter& player = AddPlayer({-4, 0, 0});
    AICharacter& enemy = AddMarchingEnemy({});
    Step(2);
    EXPECT_EQ(enemy.Attributes().fightTarget, &player);
    player.GetTransform().SetPosition({-20, 0, 0});
    Step(2);
    EXPECT_EQ(enemy.Attributes().fightBuilding, &tower);
    enemy.GetTransform().SetPosition({20, 0, 0});
    Step(2);
    EXPECT_EQ(enemy.State(), EnumAIState::kFollow);
}

TEST_F(Characters, OnlyTheLastAnimationRequestCallsBackAndOnlyOnce) {
    AniWrapper& model = *AddEnemy({}).aniWrapper;
    std::vector<std::string> ended;
    model.Play("dead", [&] { ended.emplace_back("dead"); });
    StepSeconds(0.5f);
    // The second request replaces the first, whose callback must then stay silent although its
    // animation had started.
    model.CrossFade("run", 0.2f, [&] { ended.emplace_back("run"); });
    StepSeconds(0.9f);
    EXPECT_TRUE(ended.empty());
    StepSeconds(3);
    // Three more seconds pass, and still the callback has come only once.
    EXPECT_THAT(ended, ElementsAre("run"));

    auto& bare = SceneObject::Create("No animator").AddComponent<AniWrapper>();
    bare.Play("run");
    EXPECT_EQ(bare.GetCurAniName(), "");
}

TEST_F(Characters, AttackAreasLieAheadOfTheAttacker) {
    Transform& self = SceneObject::Create("Self").GetTransform();
    Transform& target = SceneObject::Create("Target").GetTransform();
    // Facing along x, so x is the distance ahead and z the distance to the side in the places
    // below.
    self.SetForward(kRight);
    const auto areasAt = [&](const Vec3& place) {
        target.SetPosition(place);
        return std::array{AttackHelper::IsInSector(self, target, 90, 3),
                          AttackHelper::IsInRect(self, target, 3, 1),
                          AttackHelper::IsInCircle(self, target, 3)};
    };
    EXPECT_THAT(areasAt({2, 0, 0}), ElementsAre(true, true, true));
    // 1.5 to the side at 2 ahead is 36.9 degrees, within the 45 on either side that a sector of 90
    // allows, but outside the rectangle.
    EXPECT_THAT(areasAt({2, 0, -1.5f}), ElementsAre(true, false, true));
    // 0.9 to the side at 0.5 ahead is 60.9 degrees, outside the sector. The rectangle still holds
    // it, so its width of 1 counts to each side.
    EXPECT_THAT(areasAt({0.5f, 0, 0.9f}), ElementsAre(false, true, true));
    // On the attacker's own place there is no direction, and only the circle accepts the target.
    EXPECT_THAT(areasAt({}), ElementsAre(false, false, true));
    EXPECT_THAT(areasAt({3.1f, 0, 0}), ElementsAre(false, false, false));
}

using Hud = LevelTest;

TEST_F(Hud, OthersShowTheirBarOnlyForAWhileAfterAHit) {
    AICharacter& enemy = AddEnemy({3, 0, 0});
    const RoleUI& hud = *enemy.Attributes().roleUI;
    Step();
    EXPECT_FALSE(hud.root->ActiveSelf());
    enemy.TakeDamage(25);
    StepSeconds(1.9f);
    // The bar stays for about two seconds: it is seen at 1.9 and gone at 2.1.
    EXPECT_TRUE(hud.root->ActiveSelf());
    EXPECT_FALSE(hud.goCoin->ActiveSelf());
    EXPECT_EQ(hud.imgHP->FillAmount(), 0.75f);
    EXPECT_LT(glm::distance(PositionOf(hud), Vec3(3, 2.8f, 0)), 0.11);
    StepSeconds(0.2f);
    EXPECT_FALSE(hud.root->ActiveSelf());
}

TEST_F(Hud, QuickGainsFloatUpTogetherAndTheirTextsAreUsedAgain) {
    AICharacter& player = AddPlayer({}, 1220);
    const RoleUI& hud = *Level().PlayerUI();
    const auto floating = [&] {
        std::vector<std::string> texts;
        for (const Ref<Text>& text : Active<Text>()) {
            // The total is a text as well and has to be left out.
            if (text != hud.txtCoin) texts.push_back(text->GetText());
        }
        return texts;
    };
    StepSeconds(0.2f);
    for (const int gain : {4, 5, 5}) player.CollectCoins(gain);
    StepSeconds(0.3f);
    // The first gain floats at once; the two that follow in the same frame are gathered into one
    // text of 10.
    EXPECT_THAT(floating(), ElementsAre("+4", "+10"));
    EXPECT_GT(Active<Text>().back()->GetRectTransform().AnchoredPosition().y, 1);
    // 1220 + 14 = 1234, which is shown in thousands.
    EXPECT_EQ(hud.txtCoin->GetText(), "1.23K");

    StepSeconds(0.5f);
    const int children = hud.GetTransform().ChildCount();
    player.CollectCoins(1);
    EXPECT_THAT(floating(), ElementsAre("+1"));
    // An equal count of children shows that a finished text was taken up again and no new one was
    // made.
    EXPECT_EQ(hud.GetTransform().ChildCount(), children);
}

}  // namespace
