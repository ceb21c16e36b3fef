/*
 * Builds records of texts and posts them to an address that arrives through an event. Both record
 * builders end in `SendDataToServer`, which adds the device and game fields. Until an address has
 * been set, records are logged but not sent.
 */
#include "ads/analytics/analysis_mgr.h"

#include "ads/analytics/record_codes.h"
#include "engine/core/console.h"
#include "framework/core/app_initer.h"
#include "framework/core/device_info.h"
#include "framework/core/event_buses.h"
#include "framework/core/log.h"
#include "framework/http/http_default_request.h"

namespace {

// An error takes precedence over a reply, and a missing reply is logged as empty text. As a free
// function it needs no `AnalysisMgr` to be alive when the answer comes.
void LogAnswer(const std::optional<std::string>& reply, const std::optional<Error>& error) {
    engine::Console::Warning(error ? "Post Error==>>>" + error->Description
                                   : "Post==>>>" + reply.value_or(""));
}

}  // namespace

// Removing the listener first keeps repeated calls from registering it twice, which would run the
// handler twice for each event.
void AnalysisMgr::AddEvtListenerEvent() {
    // The scripts ask again after each reload.
    StopListening();
    Zol::CrossCtxEvtManager::AddEvtListener(SET_ANALYSIS_HTTP, {this, &AnalysisMgr::SetAnalysisHttp});
}

void AnalysisMgr::StopListening() {
    Zol::CrossCtxEvtManager::RemoveEvtListener(SET_ANALYSIS_HTTP, {this, &AnalysisMgr::SetAnalysisHttp});
}

void AnalysisMgr::SetAnalysisHttp(const engine::Value& data) {
    // An empty payload clears the address, which stops posting until another one arrives.
    m_analysisHttp = data.IsNone() ? "" : data.As<std::string>();
}

// The fields are added to the caller's own map, so a record should be built afresh for each call.
void AnalysisMgr::SendDataToServer(TextMap& record) {
    record.Add("udid", DeviceInfo::UUID());
    record.Add("platform", DeviceInfo::DeviceType());
    record.Add("deviceModel", DeviceInfo::DeviceModel());
    record.Add("systemVersion", DeviceInfo::SystemVersion());
    record.Add("gamekey", AppIniter::GAMEKEY);
    record.Add("version", AppIniter::VERSION);
    Log::DAX("======Analysis   " + ToJsonText(record));
    if (!m_analysisHttp.empty()) HttpDefaultRequest().StartPost(m_analysisHttp, record, LogAnswer);
}

void AnalysisMgr::StartChallenge(Text actionId, Text status, Text level, Text smallLevel) {
    // The module is always that of `kLevelStart`, and the caller chooses only the action. Empty
    // texts stay in this record, unlike in `AnalysisServerData`.
    TextMap record{{"actionId", actionId},
                   {"moduleId", std::to_string(RecordCodes::kLevelStart.moduleId)},
                   {"parama", level},
                   {"paramb", smallLevel},
                   {"paramc", status}};
    SendDataToServer(record);
}

void AnalysisMgr::AnalysisServerData(Text moduleId, Text actionId, Text parama, Text paramb, Text paramc,
                                     Text paramd, Text parame, Text paramf) {
    const TextMap parameters{{"parama", parama}, {"paramb", paramb}, {"paramc", paramc},
                             {"paramd", paramd}, {"parame", parame}, {"paramf", paramf}};
    TextMap record{{"moduleId", moduleId}, {"actionId", actionId}};
    for (const auto& [key, value] : parameters) {
        // Empty parameters are left out of the record: with `parama` "3" and the other five empty,
        // only `parama` joins the two identifiers.
        if (!value.empty()) record.Add(key, value);
    }
    SendDataToServer(record);
}
