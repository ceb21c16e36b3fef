/*
 * Runs the waves on one index, which is stopped, at a wave, or past the last one. In each frame a
 * running wave either counts down or, once its interval has passed, is announced and lets enemies
 * out at `bornInterval`. `PrepareBatch` resets the counters for the next wave, while the sync
 * fields go on describing the announced one, because deaths are reported after the spawning has
 * moved on.
 */
#include "gameplay/level/enemy_teleporter.h"

#include "engine/core/random.h"
#include "engine/core/reflection.h"
#include "engine/core/time.h"
#include "engine/scene/template.h"
#include "framework/core/event_buses.h"
#include "framework/core/game_app.h"
#include "gameplay/camera/level_camera.h"
#include "gameplay/characters/ai_character.h"

using namespace engine;
using Zol::CrossCtxEvtManager;

namespace {

/// What "RefreshWaveCD" carries when the countdown is over.
constexpr float kWaveStarted = -1;

}  // namespace

void EnemyTeleporter::EnemyBatch::Describe(TypeBuilder<EnemyBatch>& type) {
    type.Field("interval", &EnemyBatch::interval).Field("count", &EnemyBatch::count);
}

void EnemyTeleporter::Describe(TypeBuilder<EnemyTeleporter>& type) {
    type.Base<Component>()
        .Field("enemy", &EnemyTeleporter::enemy)
        .Field("bornPoint", &EnemyTeleporter::bornPoint)
        .Field("bornRadius", &EnemyTeleporter::bornRadius)
        .Field("bornColCount", &EnemyTeleporter::bornColCount)
        .Field("bornSpaceAngle", &EnemyTeleporter::bornSpaceAngle)
        .Field("bornInterval", &EnemyTeleporter::bornInterval)
        .Field("enemyBatches", &EnemyTeleporter::enemyBatches);
}

void EnemyTeleporter::Init() {
    if (!Zol::GameApp::Instance()) Begin();
}

// The announced wave's counts stay, so later deaths are still published against it.
void EnemyTeleporter::Clear() {
    enemyBatches.clear();
    m_batchIndex = kStopped;
}

void EnemyTeleporter::AddEnemyBatch(float interval, int count) {
    enemyBatches.push_back({interval, count});
    // A portal that has run past its last wave resumes here, as the index now points at the new
    // one. If that wave is empty, it has to be stepped over at once.
    if (IsRunning() && Batch().count <= 0) PrepareBatch(m_batchIndex);
}

void EnemyTeleporter::Begin() {
    PrepareBatch(0);
}

void EnemyTeleporter::PrepareBatch(int index) {
    m_batchIndex = index;
    while (IsRunning() && Batch().count <= 0) ++m_batchIndex;
    m_enemyIndex = 0;
    m_batchDeltaTime = 0;
    // Preloaded, so the first enemy leaves in the frame that ends the countdown.
    m_enemyDeltaTime = bornInterval;
}

void EnemyTeleporter::EveryFrame() {
    if (!IsRunning()) return;
    m_batchDeltaTime += Time::Delta();
    // An interval of 0 fails this test, so the division never sees it. After 2.5 of 10 seconds,
    // 0.75 is published.
    if (m_batchDeltaTime < Batch().interval) {
        CrossCtxEvtManager::PubEvt(CrossConst::REFRESH_WAVE_CD, 1 - m_batchDeltaTime / Batch().interval);
        return;
    }
    if (m_enemyIndex == 0) AnnounceBatch();
    // A listener may have cleared the waves.
    if (IsRunning()) SpawnWhenDue();
}

void EnemyTeleporter::AnnounceBatch() {
    m_syncBatchIndex = m_batchIndex;
    m_syncTotalCount = Batch().count;
    m_syncBornCount = 0;
    if (const auto camera = LevelCamera::Instance()) camera->TweenNear2Far(true);
    CrossCtxEvtManager::PubEvt(CrossConst::REFRESH_WAVE_CD, kWaveStarted);
    NoticeProgress(0);
}

void EnemyTeleporter::SpawnWhenDue() {
    m_enemyDeltaTime += Time::Delta();
    if (m_enemyDeltaTime < bornInterval) return;
    // Zeroed before `PrepareBatch`, which may preload it again for the next wave.
    m_enemyDeltaTime = 0;
    ++m_syncBornCount;
    // The wave moves on before the enemy is created, so `IsTeleportOver` already holds when the
    // last one appears.
    if (++m_enemyIndex >= Batch().count) PrepareBatch(m_batchIndex + 1);
    BornEnemy();
}

void EnemyTeleporter::NoticeProgress(int aliveCount) {
    if (m_syncBatchIndex == kStopped) return;
    // Only the last wave may reach the next whole number, which is the win.
    const int steps = m_syncTotalCount + (IsTeleportOver() ? 0 : 1);
    // For wave index 1 with 4 enemies born and dead, this gives 1 + 4/5 = 1.8 if more waves
    // follow, and 1 + 4/4 = 2 if not.
    const float share = static_cast<float>(m_syncBornCount - aliveCount) / static_cast<float>(steps);
    CrossCtxEvtManager::PubEvt(CrossConst::REFRESH_WAVE_PROGRESS,
                               static_cast<float>(m_syncBatchIndex) + share);
}

void EnemyTeleporter::BornEnemy() {
    const int column = Random::Shared().Range(0, bornColCount);
    // Three columns at 45 degrees turn by -45, 0 and 45. Four have their middle at 1.5, hence the
    // division in floats.
    const float fromMiddle = static_cast<float>(column) - static_cast<float>(bornColCount - 1) / 2;
    const Quat rotation = AngleAxis(GetTransform().EulerAngles().y + bornSpaceAngle * fromMiddle, kUp);
    const Vec3 position = bornPoint->Position();

    AICharacter& born = *Instantiate(enemy, position, rotation).GetComponent<AICharacter>();
    born.Attributes().bornPos = position;
    born.Attributes().bornForward = rotation * kForward;
    born.ChangeState(EnumAIState::kFollow);
}
