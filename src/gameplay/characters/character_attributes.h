#pragma once

#include "engine/scene/component.h"
#include "gameplay/util/ref_list.h"

namespace engine {
class AudioClip;
}

class AICharacter;
class Barracks;
class Building;
class BuildPoint;
class Crock;
class Fence;
class RoleUI;

/// A character's tuning, from its template, and what its states share while it lives.
class CharacterAttributes : public engine::Component {
public:
    static void Describe(engine::TypeBuilder<CharacterAttributes>& type);

    /// Drops the sites that are finished or gone.
    void UpdateBuildTargets();

    int campId = 0;
    float maxHP = 100;
    float warnRange = 5;  ///< Within which friends and enemies look for a fight.
    float attackRange = 1;
    float attackInterval = 3;  ///< Seconds from a hit to the start of the next attack.
    float attackDamage = 100;
    int onceAttackCount = 1;       ///< Above 1, a role hits that many random targets in reach.
    float useCoinInterval = 0.1f;  ///< Seconds between two coins spent into a site.
    float useCoinDuration = 0.5f;  ///< The flight of each.
    engine::Shared<engine::AudioClip> useCoinAudio;
    float useCoinVolume = 0.5f;

    int coin = 0;
    float curHP = 0;
    engine::Ref<RoleUI> roleUI;
    bool isMoving = false;
    engine::Vec3 bornPos;
    int bornIndex = 0;         ///< A friend's place in the formation.
    engine::Vec3 bornForward;  ///< An enemy's way out of the portal.
    engine::Vec3 moveForward = engine::kForward;
    engine::Vec3 attackForward = engine::kForward;
    float hitedTime = 0;  ///< The game time of the last hit taken.
    engine::Ref<Crock> lumberTarget;
    engine::Ref<Barracks> recruitTarget;
    RefList<BuildPoint> buildTargets;  ///< The sites that the player stands in, in order of entry.
    engine::Ref<AICharacter> fightTarget;
    engine::Ref<Building> fightBuilding;
    engine::Ref<Fence> fightFence;
};
