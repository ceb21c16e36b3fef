/*
 * Keeps the widget placed over its character after each frame, decides whether it is seen, and
 * turns coin gains into floating texts. Gains gather in one sum, which is shown once the shortest
 * interval since the last text has passed; every refresh tries again, so a sum held back does not
 * need another gain to appear. The texts come from a small store of hidden copies, float under a
 * tween and go back when it completes.
 */
#include "gameplay/characters/role_ui.h"

#include "engine/audio/audio_clip.h"
#include "engine/core/reflection.h"
#include "engine/motion/tween.h"
#include "engine/navigation/nav_agent.h"
#include "engine/scene/template.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "gameplay/characters/ai_character.h"
#include "gameplay/level/level_mgr.h"
#include "gameplay/level/level_pool.h"
#include "gameplay/sound/sound_mgr.h"
#include "gameplay/util/health.h"
#include "gameplay/util/parts.h"
#include "gameplay/util/pick.h"
#include "gameplay/util/placement.h"

using namespace engine;

namespace {

constexpr float kShortestBulletLife = 0.1f;

}  // namespace

void RoleUI::Describe(TypeBuilder<RoleUI>& type) {
    type.Base<Component>()
        .Field("root", &RoleUI::root)
        .Field("goCoin", &RoleUI::goCoin)
        .Field("imgCoin", &RoleUI::imgCoin)
        .Field("txtCoin", &RoleUI::txtCoin)
        .Field("imgHP", &RoleUI::imgHP)
        .Field("offsetHeight", &RoleUI::offsetHeight)
        .Field("showDuration", &RoleUI::showDuration)
        .Field("txtBullet", &RoleUI::txtBullet)
        .Field("bulletHeight", &RoleUI::bulletHeight)
        .Field("bulletCurve", &RoleUI::bulletCurve)
        .Field("minBulletInterval", &RoleUI::minBulletInterval)
        .Field("coinAudios", &RoleUI::coinAudios)
        .Field("audioVolume", &RoleUI::audioVolume);
}

void RoleUI::WhenStarted() {
    Hide(txtBullet);
}

void RoleUI::AfterFrame() {
    // The return matters, since everything below dereferences the character.
    if (!m_role) return LevelPool::Release(Owner());
    const bool shown = IsDue(*m_role);
    Show(root, shown);
    if (shown) Refresh(*m_role);
}

bool RoleUI::IsDue(const AICharacter& role) const {
    const CharacterAttributes& attributes = role.Attributes();
    // The HP that is missing is tested as if it were health, so a character at full HP does not
    // count as hurt. With a duration of 2, a hit at 10 shows the widget until 12.
    const bool justHurt =
        HasHealth(attributes.maxHP - attributes.curHP) && Time::Now() - attributes.hitedTime < showDuration;
    return (justHurt || role.IsPlayer()) && role.IsAlive();
}

void RoleUI::Refresh(const AICharacter& role) {
    const CharacterAttributes& attributes = role.Attributes();
    if (txtCoin) {
        Show(goCoin, role.IsPlayer());
        if (role.IsPlayer()) txtCoin->SetText(LevelMgr::FormatCoinString(attributes.coin));
    }
    if (imgHP) imgHP->SetFillAmount(attributes.curHP / attributes.maxHP);
    // An agent 2 high and an offset of 1 put the widget 3 above the character's position.
    GetTransform().SetPosition(PositionOf(role) + kUp * (role.Agent().Height() + offsetHeight));
    TryPlayBullet();
}

void RoleUI::AddBulletCoin(int coin) {
    // A gain of zero or less would show no useful text and could lower the waiting sum.
    if (coin <= 0) return;
    m_bulletCoin += coin;
    TryPlayBullet();
}

void RoleUI::TryPlayBullet() {
    // With an interval of 0.1, gains of 5 and 3 that arrive within 0.1 seconds of the last text
    // wait, and then appear as one "+8".
    if (m_bulletCoin <= 0 || Time::Now() - m_bulletTime < minBulletInterval) return;
    m_bulletTime = Time::Now();
    // Reads the sum and empties it in one step, so no gain is shown twice.
    const int64_t gain = std::exchange(m_bulletCoin, 0);
    PlayCoinAudio();
    Text& bullet = PopBullet();
    bullet.SetText("+" + std::to_string(gain));
    Float(bullet);
}

void RoleUI::Float(Text& bullet) {
    const auto rise = [this, text = Ref(bullet)](float time) {
        // The start is read from the model at each step, so a text in flight follows a model that
        // is moved.
        const Vec2 start = txtBullet->GetRectTransform().AnchoredPosition();
        if (text)
            text->GetRectTransform().SetAnchoredPosition(start +
                                                         Vec2(0, bulletHeight * bulletCurve.Evaluate(time)));
    };
    // A curve that ends at 0 still gives the text a life of 0.1 seconds.
    const float life = std::max(kShortestBulletLife, bulletCurve.EndTime());
    // The value runs from 0 to the life in that same number of seconds and at an even pace, so the
    // curve is read in real seconds.
    Tweens::Number(0, life, life, rise)
        .SetEase(Ease::Linear)
        .OnComplete([this, text = Ref(bullet)] { PushBullet(text); })
        .SetTarget(this);
}

void RoleUI::PlayCoinAudio() {
    if (!coinAudios.empty()) SoundMgr::Instance()->PlayAudio(PickRandom(coinAudios), audioVolume, false);
}

Text& RoleUI::PopBullet() {
    const Transform& model = txtBullet->GetTransform();
    // A copy is made only when all earlier ones are in flight, so the store grows to the largest
    // number seen at once.
    if (m_bullets.empty())
        m_bullets.push_back(Instantiate(model.Owner(), model.Parent()).GetComponent<Text>());
    const Ref<Text> bullet = m_bullets.front();
    m_bullets.erase(m_bullets.begin());
    Show(bullet);
    // A used text still stands where its last flight ended.
    bullet->GetRectTransform().SetAnchoredPosition(txtBullet->GetRectTransform().AnchoredPosition());
    return *bullet;
}

void RoleUI::PushBullet(const Ref<Text>& bullet) {
    Hide(bullet);
    // A text stored twice could be handed out for two gains at once.
    AddOnce(m_bullets, bullet);
}
