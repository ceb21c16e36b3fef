/*
 * Checks what trees drop when they are chopped, and when the player gets it. Most tests place a
 * tree and a player, cause a drop by a swing or a direct call, and step just short of and just
 * past the moment in question. Coin totals are read through references into the player's
 * attributes, so they follow the game as it steps.
 */
#include "engine/ui/text.h"
#include "gameplay/pickups/ground_pickups.h"
#include "gameplay/pickups/props_single_coin.h"
#include "level_test.h"

using namespace engine;
using testing::ElementsAre;
using testing::HasSubstr;

namespace {

using Loot = LevelTest;

TEST_F(Loot, ThePlayerFellsATreeInReachWhichDropsHeapsAndGrowsBack) {
    AICharacter& player = AddPlayer();
    auto& tree = Place<Crock>("tree", {1, 0, 0});
    StepSeconds(1);
    EXPECT_TRUE(tree.IsLumberTarget());
    ASSERT_TRUE(Within(1, [&] { return !tree.IsEnableBurst(); }));
    tree.TakeDamage(player, 100);
    EXPECT_TRUE(Level().Crocks().empty());
    ASSERT_EQ(Active<PropsCoin>().size(), 3u);
    // Heaps scatter up to 3 units from the tree; the rest of the bound is for rounding.
    for (const Ref<PropsCoin>& heap : Active<PropsCoin>()) EXPECT_LE(Distance(*heap, tree), 3.01);

    // With the player out of reach, the tree that grows back is not made a target again. The two
    // waits put its return between 2.8 and 3.1 seconds after the fall.
    player.GetTransform().SetPosition({-9, 0, 0});
    StepSeconds(2.8f);
    EXPECT_FALSE(tree.Owner().ActiveSelf());
    StepSeconds(0.3f);
    EXPECT_THAT(Level().Crocks(), ElementsAre(&tree));
    EXPECT_FALSE(tree.IsLumberTarget());
}

TEST_F(Loot, AWideSwingChopsEveryTreeInReach) {
    CharacterAttributes& player = AddPlayer().Attributes();
    // Three hits per swing would cover the far tree too, so only its distance of 3 spares it. A
    // swing lands after 0.3 s, within the half second below.
    player.onceAttackCount = 3;
    player.attackDamage = 100;
    Place<Crock>("tree", {1, 0, 0});
    Place<Crock>("tree", {-1, 0, 0});
    auto& far = Place<Crock>("tree", {0, 0, 3});
    StepSeconds(0.5f);
    EXPECT_THAT(Level().Crocks(), ElementsAre(&far));
}

TEST_F(Loot, HeapsOfATreeFarFromWalkableGroundLandAtItsFoot) {
    Place<Crock>("tree", {40, 0, 0}).DropCoin();
    EXPECT_EQ(PositionOf(*Active<PropsCoin>().at(2)), Vec3(40, 0, 0));
}

TEST_F(Loot, AHeapIsPickedOnceItsFirstSecondIsOverAlsoWhenItIsUsedAgain) {
    const int& coins = AddPlayer().Attributes().coin;
    auto& tree = Place<Crock>("tree", {});
    // Off the level's list, the tree drops only when the test tells it to.
    Level().RemoveCrock(tree);
    // Without a range the heaps land where the player stands, so only the wait of one second holds
    // them back: nothing is gained at 0.9 s, and 5 coins are at 1.2 s.
    tree.dropRange = 0;
    tree.dropValue = 1;
    for (const int before : {0, 5}) {
        tree.DropCoin();
        StepSeconds(0.9f);
        EXPECT_EQ(coins, before);
        StepSeconds(0.3f);
        EXPECT_EQ(coins, before + 5);
    }
}

TEST_F(Loot, AMultiplierMultipliesWhatIsCarriedWithoutOverflowing) {
    int& coins = AddPlayer().Attributes().coin;
    auto& tree = Place<Crock>("tree", {});
    Level().RemoveCrock(tree);
    // The last case would be 3,000,000,000, which is more than an int holds, so the total stops at
    // the largest int.
    for (const auto& [before, after] : {std::pair(10, 30), {0, 0}, {1'000'000'000, INT32_MAX}}) {
        coins = before;
        tree.DropDouble();
        EXPECT_EQ(Active<PropsDouble>().at(0)->txtDouble->GetText(), "*3");
        StepSeconds(0.7f);
        EXPECT_EQ(coins, after);
        EXPECT_TRUE(Active<PropsDouble>().empty());
    }
}

TEST_F(Loot, SingleCoinsFlyAwayFromTheChopperLandAndComeBackToThePlayer) {
    AICharacter& player = AddPlayer({-5, 0, 0});
    auto& tree = Place<Crock>("tree", {});
    tree.dropType = EnumDropType::kSingleCoin;
    tree.dropCoins = {FindTemplate("single_coin")};
    tree.TakeDamage(player, 100);
    StepSeconds(2.9f);
    ASSERT_EQ(Active<PropsSingleCoin>().size(), 3u);
    for (const Ref<PropsSingleCoin>& coin : Active<PropsSingleCoin>()) {
        // The chopper stands at -5 and the tree at 0, so a positive x means away from the chopper.
        EXPECT_GT(PositionOf(*coin).x, 1);
        EXPECT_NEAR(PositionOf(*coin).y, 0.2, 0.2);
    }
    StepSeconds(1);
    EXPECT_EQ(player.Attributes().coin, 3);
    EXPECT_TRUE(Active<PropsSingleCoin>().empty());
}

TEST_F(Loot, ANearCoinComesAfterASecondAndOneThatFallsOffTheWorldIsLost) {
    const int& coins = AddPlayer().Attributes().coin;
    auto& near = Place<PropsSingleCoin>("single_coin", {2, 1, 0});
    near.pickDuration = 0;
    near.maxDropSpeed = near.minDropSpeed = 1;
    near.Drop({});
    // This one starts beyond the edge of the ground. The long wait at the end shows that it never
    // reaches the total.
    Place<PropsSingleCoin>("single_coin", {40, 1, 0}).Drop(kRight);
    StepSeconds(0.9f);
    EXPECT_EQ(coins, 0);
    StepSeconds(0.3f);
    EXPECT_EQ(coins, 1);
    StepSeconds(4);
    EXPECT_EQ(coins, 1);
}

TEST_F(Loot, MissingTemplatesAreReported) {
    auto& tree = Place<Crock>("tree", {});
    // With no entries the lists count as not configured; with one entry that holds no template,
    // the resource counts as empty. Each round gives three messages, in the order of the calls.
    for (const size_t entries : {0u, 1u}) {
        tree.dropCoins = tree.dropDoubles = LootDropper::Templates(entries);
        tree.DropCoin();
        tree.DropDouble();
        tree.DropSingleCoin(kForward);
    }
    EXPECT_THAT(console.Take(ConsoleLevel::Info),
                ElementsAre(HasSubstr("掉落金币列表未配置！！！"), HasSubstr("掉落翻倍列表未配置！！！"),
                            HasSubstr("掉落单独金币列表未配置！！！"), HasSubstr("掉落金币资源为空！！！"),
                            HasSubstr("掉落翻倍资源为空！！！"), HasSubstr("掉落单独金币资源为空！！！")));
}

}  // namespace
