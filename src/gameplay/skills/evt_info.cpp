/*
 * Ties the timeline of a skill to its JSON text. The descriptions name the stored members by key,
 * and `Parse` and `ToText` convert whole timelines.
 */
#include "gameplay/skills/evt_info.h"

#include "engine/core/json_mapper.h"

using namespace engine;

void EvtInfo::Describe(TypeBuilder<EvtInfo>& type) {
    type.Field("evtType", &EvtInfo::evtType)
        .Field("posType", &EvtInfo::posType)
        .Field("pos", &EvtInfo::pos)
        .Field("rotate", &EvtInfo::rotate)
        .Field("scale", &EvtInfo::scale)
        .Field("fxIndex", &EvtInfo::fxIndex)
        .Field("time", &EvtInfo::time)
        .Field("transTime", &EvtInfo::transTime)
        .Field("skillId", &EvtInfo::skillId)
        .Field("shakeLv", &EvtInfo::shakeLv);
}

void EvtInfosStruct::Describe(TypeBuilder<EvtInfosStruct>& type) {
    type.Field("evtInfos", &EvtInfosStruct::evtInfos);
}

EvtInfosStruct EvtInfosStruct::Parse(std::string_view text, std::string_view file) {
    // Unknown members are skipped, so a file with extra keys still loads. `file` goes to both
    // steps so that errors from either can name it.
    return JsonReader(file).IgnoreUnknownMembers().Read<EvtInfosStruct>(Json::Parse(text, file));
}

std::string EvtInfosStruct::ToText() const {
    return ToJson(*this).ToText();
}
