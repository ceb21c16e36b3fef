#pragma once

#include <string>

#include "ads/sdk_const.h"
#include "framework/core/singleton.h"
#include "framework/data/ordered_map.h"

/// Completes each analytics record with the device's fields and posts it, without waiting and without a
/// second try. Until it has been given an endpoint, records are only logged.
class AnalysisMgr : public Zol::SingletonComponentAutoCreateNoDestroy<AnalysisMgr> {
public:
    using Text = const std::string&;

    static constexpr const char* SET_ANALYSIS_HTTP = SdkConst::SET_ANALYSIS_HTTP;

    /// From now on takes the endpoint from the event "SetAnalysisHttp".
    void AddEvtListenerEvent();
    void SetAnalysisHttp(const engine::Value& data);

    /// The device's fields are added to `record` itself. Throws `ArgumentError` if it has one of their keys.
    void SendDataToServer(TextMap& record);
    void StartChallenge(Text actionId, Text status, Text level, Text smallLevel);
    /// A record of any code. Empty parameters are left out.
    void AnalysisServerData(Text moduleId, Text actionId, Text parama = {}, Text paramb = {},
                            Text paramc = {}, Text paramd = {}, Text parame = {}, Text paramf = {});

    /// Appends to a list that is separated by "#".
    static std::string CombinedString(Text str, Text param) {
        return str.empty() ? param : str + "#" + param;
    }

private:
    void WhenDestroyed() override { StopListening(); }
    void StopListening();

    std::string m_analysisHttp;
};
