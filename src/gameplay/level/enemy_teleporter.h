#pragma once

#include <vector>

#include "framework/core/singleton.h"

/// The portal. It counts each wave down, lets its enemies out one by one, and publishes "RefreshWaveCD" and
/// "RefreshWaveProgress". In the game it waits for the scripts' `Begin`; in a level that runs on its own it
/// begins at once.
class EnemyTeleporter : public Zol::SingletonComponent<EnemyTeleporter> {
public:
    /// One wave.
    struct EnemyBatch {
        static void Describe(engine::TypeBuilder<EnemyBatch>& type);

        float interval = 0;  ///< Seconds of countdown, from the last enemy of the wave before.
        int count = 0;       ///< A wave without enemies is skipped.
    };

    static void Describe(engine::TypeBuilder<EnemyTeleporter>& type);

    /// Stops, and forgets the waves.
    void Clear();
    void AddEnemyBatch(float interval, int count);
    void Begin();
    /// Every wave has been spawned.
    bool IsTeleportOver() const { return m_batchIndex >= static_cast<int>(enemyBatches.size()); }
    /// Publishes the wave's index plus the share of its enemies that are dead.
    void NoticeProgress(int aliveCount);
    void BornEnemy();

    engine::Shared<engine::Template> enemy;
    engine::Ref<engine::Transform> bornPoint;
    float bornRadius = 3;       ///< How far an enemy walks straight out before it marches.
    int bornColCount = 3;       ///< The directions of the fan that enemies leave in.
    float bornSpaceAngle = 45;  ///< Between two of them.
    float bornInterval = 1;
    std::vector<EnemyBatch> enemyBatches;

private:
    static constexpr int kStopped = -1;

    void Init() override;
    void EveryFrame() override;

    bool IsRunning() const { return m_batchIndex != kStopped && !IsTeleportOver(); }
    const EnemyBatch& Batch() const { return enemyBatches[static_cast<size_t>(m_batchIndex)]; }
    void PrepareBatch(int index);
    void AnnounceBatch();
    void SpawnWhenDue();

    int m_batchIndex = kStopped;
    int m_enemyIndex = 0;
    float m_batchDeltaTime = 0;
    float m_enemyDeltaTime = 0;
    // The wave whose progress is reported, which is the one that started last.
    int m_syncBatchIndex = kStopped;
    int m_syncTotalCount = 1;
    int m_syncBornCount = 0;
};
