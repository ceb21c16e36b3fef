/*
 * Keeps one SDK for the whole program and creates one that writes to the log when Current finds
 * none.
 */
#include "ads/analytics/publisher_sdk.h"

#include "framework/core/log.h"

namespace {

class LoggingPublisherSdk : public PublisherSdk {
public:
    void MissionStarted(int missionId, const AnalysisArgs& parameters) override {
        Write("mission " + std::to_string(missionId) + " started", parameters);
    }
    void MissionComplete(const AnalysisArgs& parameters) override { Write("mission complete", parameters); }
    void MissionFailed(const AnalysisArgs& parameters) override { Write("mission failed", parameters); }

private:
    void SetUpCore() override { Write("set up", {}); }

    static void Write(std::string event, const AnalysisArgs& parameters) {
        for (const auto& [key, value] : parameters) event += " " + key + "=" + value.ToString();
        Log::Info("Publisher SDK: " + event);
    }
};

std::unique_ptr<PublisherSdk> s_sdk;

}  // namespace

PublisherSdk& PublisherSdk::Current() {
    if (!s_sdk) s_sdk = std::make_unique<LoggingPublisherSdk>();
    return *s_sdk;
}

// Destroys the previous SDK, so a reference kept from Current is dead afterwards. The new one has
// its own flag and still needs EnsureSetUp. After an empty pointer, the next Current creates the
// logging one again.
void PublisherSdk::Install(std::unique_ptr<PublisherSdk> sdk) {
    s_sdk = std::move(sdk);
}

void PublisherSdk::EnsureSetUp() {
    // The flag is set before SetUpCore runs, so a nested call does not set up twice, and a set-up
    // that throws is not repeated.
    if (!std::exchange(m_isSetUp, true)) SetUpCore();
}
