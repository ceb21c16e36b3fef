/*
 * Hands the gameplay component types to the engine's registration, grouped by area: level,
 * characters, buildings, pickups, cameras, sound, skills, effects and helpers. It holds no state
 * and does nothing else, so a component type that should be registered here needs both its header
 * above and a place in one of the lists.
 */
#include "gameplay/register_types.h"

#include "engine/scene/component_type.h"
#include "gameplay/buildings/barracks.h"
#include "gameplay/buildings/build_point.h"
#include "gameplay/buildings/bullet.h"
#include "gameplay/buildings/fence.h"
#include "gameplay/buildings/tower.h"
#include "gameplay/camera/camera_fit.h"
#include "gameplay/camera/camera_shake.h"
#include "gameplay/camera/level_camera.h"
#include "gameplay/camera/tps/aiming.h"
#include "gameplay/camera/tps/camera_controller.h"
#include "gameplay/camera/tps/follow.h"
#include "gameplay/camera/tps/free_form.h"
#include "gameplay/characters/ai_character.h"
#include "gameplay/characters/ani_handler.h"
#include "gameplay/characters/ani_wrapper.h"
#include "gameplay/characters/role_ui.h"
#include "gameplay/components/agent_drivers.h"
#include "gameplay/components/player_hud.h"
#include "gameplay/components/projectile_helper.h"
#include "gameplay/components/ragdoll_ctrl.h"
#include "gameplay/effects/dynamic_mesh_collider.h"
#include "gameplay/effects/mesh_modifier.h"
#include "gameplay/level/enemy_teleporter.h"
#include "gameplay/level/level_mgr.h"
#include "gameplay/level/warn_point.h"
#include "gameplay/pickups/crock.h"
#include "gameplay/pickups/ground_pickups.h"
#include "gameplay/pickups/props_single_coin.h"
#include "gameplay/skills/animator_wrapper.h"
#include "gameplay/skills/skill_event_edit.h"
#include "gameplay/sound/sound_cue.h"
#include "gameplay/sound/sound_mgr.h"

void RegisterGameplayTypes() {
    using engine::RegisterComponents;
    RegisterComponents<LevelMgr, EnemyTeleporter, WarnPoint>();
    RegisterComponents<AICharacter, CharacterAttributes, AniWrapper, AniHandler, RoleUI>();
    RegisterComponents<BuildPoint, Building, Barracks, Fence, Tower, Bullet>();
    // The bases LootDropper and GroundPickup are left out: they have pure virtual methods, so no
    // object of them can be created. Only the concrete kinds of loot and droppers are named.
    RegisterComponents<Crock, EnemyDropComponent, PropsCoin, PropsDouble, PropsSingleCoin>();
    RegisterComponents<LevelCamera, CamAdjust, CameraSizeHandler, CameraShake>();
    RegisterComponents<SoundMgr, SoundCue>();
    // These types live in their own namespace and are written with its name, which keeps short
    // names such as Follow apart from the rest of the gameplay code.
    RegisterComponents<Tps::CameraController, Tps::FreeForm, Tps::Follow, Tps::DisableFollow, Tps::Targetable,
                       Tps::LockOnTarget, Tps::OverTheShoulder>();
    RegisterComponents<SkillEventEdit, AnimatorWrapper>();
    RegisterComponents<MeshModifier, MeshModifierNotRecover, DynamicMeshCollider>();
    RegisterComponents<ProjectileHelper, RagdollCtrl, NMAMover, NavAgentLocomotion, NavAgentMove,
                       PlayerHud>();
}
