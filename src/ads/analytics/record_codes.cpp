/*
 * Puts a code's two numbers ahead of the parameters and passes the record on for sending.
 */
#include "ads/analytics/record_codes.h"

#include "ads/analytics/analysis_mgr.h"

void RecordCode::Post(const TextMap& parameters) const {
    // A map of its own, because SendDataToServer adds the device's fields to the one it is given.
    TextMap record{{"actionId", std::to_string(actionId)}, {"moduleId", std::to_string(moduleId)}};
    for (const auto& [key, value] : parameters) record.Add(key, value);
    AnalysisMgr::Instance()->SendDataToServer(record);
}
