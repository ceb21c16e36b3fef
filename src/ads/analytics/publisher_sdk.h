#pragma once

#include <memory>

#include "ads/analytics/base_analysis.h"

/// The publisher's analytics SDK. None is connected: until another is installed, its events go to the log.
class PublisherSdk {
public:
    virtual ~PublisherSdk() = default;

    static PublisherSdk& Current();
    static void Install(std::unique_ptr<PublisherSdk> sdk);

    /// Sets the SDK up, unless that has been done.
    void EnsureSetUp();
    virtual void MissionStarted(int missionId, const AnalysisArgs& parameters) = 0;
    virtual void MissionComplete(const AnalysisArgs& parameters) = 0;
    virtual void MissionFailed(const AnalysisArgs& parameters) = 0;

private:
    virtual void SetUpCore() = 0;

    bool m_isSetUp = false;
};
