#pragma once

#include "engine/core/curve.h"
#include "engine/scene/component.h"
#include "gameplay/util/ref_list.h"

namespace engine {
class AudioClip;
class Image;
class Text;
}  // namespace engine

class AICharacter;

/// The widget above a character. The player's always shows its HP and coins, and lets gains float up as "+5";
/// anyone else's shows the HP for a while after a hit. It returns to its pool when the character is gone.
class RoleUI : public engine::Component {
public:
    static void Describe(engine::TypeBuilder<RoleUI>& type);

    const engine::Ref<AICharacter>& Role() const { return m_role; }
    void SetRole(const engine::Ref<AICharacter>& role) { m_role = role; }

    /// Gains that come faster than `minBulletInterval` are shown together.
    void AddBulletCoin(int coin);
    void TryPlayBullet();
    void PlayCoinAudio();
    /// A floating text at its starting place.
    engine::Text& PopBullet();
    void PushBullet(const engine::Ref<engine::Text>& bullet);

    engine::Ref<engine::SceneObject> root;
    engine::Ref<engine::SceneObject> goCoin;
    engine::Ref<engine::Image> imgCoin;  ///< Where spent coins start.
    engine::Ref<engine::Text> txtCoin;
    engine::Ref<engine::Image> imgHP;
    float offsetHeight = 1;  ///< Above the height of the character's agent.
    float showDuration = 2;
    engine::Ref<engine::Text> txtBullet;  ///< The hidden model of the floating texts.
    float bulletHeight = 25;              ///< Their rise, in canvas units, at a curve value of 1.
    engine::Curve bulletCurve;            ///< Over seconds; its last key ends the text.
    float minBulletInterval = 0.1f;
    std::vector<engine::Shared<engine::AudioClip>> coinAudios;
    float audioVolume = 0.75f;

private:
    void WhenStarted() override;
    void AfterFrame() override;

    bool IsDue(const AICharacter& role) const;
    void Refresh(const AICharacter& role);
    void Float(engine::Text& bullet);

    engine::Ref<AICharacter> m_role;
    RefList<engine::Text> m_bullets;  ///< Hidden, and ready to be used again.
    int64_t m_bulletCoin = 0;         ///< The gain that waits to be shown.
    float m_bulletTime = 0;
};
