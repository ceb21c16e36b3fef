#pragma once

#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/type_builder.h"

// Files hold these by their numbers.
enum class EnumEvtType { kTrans, kFX, kStopFrame, kShakeScreen, kAtkEvt };
enum class EnumFXPosType { kUnFollow, kFollow, kTarget, kSelectPos };
enum class EnumShakeLevel { kLevelNone, kLevel1, kLevel2, kLevel3, kLevel4, kLevel5 };

/// One event on the timeline of a skill.
struct EvtInfo {
    static void Describe(engine::TypeBuilder<EvtInfo>& type);

    bool operator==(const EvtInfo&) const = default;

    EnumEvtType evtType = EnumEvtType::kTrans;
    EnumFXPosType posType = EnumFXPosType::kUnFollow;
    engine::Vec3 pos;  ///< An effect's place under the effect root, or the offset of a move.
    engine::Vec3 rotate;
    engine::Vec3 scale;
    std::string fxIndex;  ///< The key of an effect.
    float time = 0;       ///< Seconds from the start of the animation.
    float transTime = 0;  ///< Seconds that a move or a freeze lasts.
    int skillId = 0;
    EnumShakeLevel shakeLv = EnumShakeLevel::kLevelNone;
};

/// The content of a skill's file; see docs/formats/skills.md.
struct EvtInfosStruct {
    static void Describe(engine::TypeBuilder<EvtInfosStruct>& type);

    /// Throws `ContentError`, which names `file`.
    static EvtInfosStruct Parse(std::string_view text, std::string_view file = {});
    std::string ToText() const;

    std::vector<EvtInfo> evtInfos;
};
