#pragma once

#include <functional>
#include <iosfwd>
#include <map>
#include <set>

#include "engine/motion/routine.h"
#include "gameplay/skills/base_edit.h"
#include "gameplay/skills/evt_info.h"

/// Holds the timeline of one skill, and publishes its events on `RoleEditEventManager` as they fall due. It
/// also records timelines and writes their files.
class SkillEventEdit : public BaseEdit {
public:
    using Timeline = std::vector<EvtInfo>;
    using LoadCallback = std::function<void(const Timeline&)>;

    static void Describe(engine::TypeBuilder<SkillEventEdit>& type);

    /// Fires, in the order of the list, the events that are due and have not fired since the last reset.
    void LocalStep(float time) override;
    void LocalUpdate() override { LocalStep(_curTime); }
    void ResetTrigger() { m_isTriggers.clear(); }

    /// Replaces the timeline with a skill's: at once if any component has loaded it before, else in the next
    /// frame. For a skill without a file, or whose file cannot be read, the timeline stays empty and the
    /// callback is not called.
    void ReadEvtFromFile(int id, LoadCallback callback = {});
    /// Empties the timeline, and gives up a load that has not finished.
    void ClearTimeline();
    /// Forgets the timelines that were loaded, but not which skills have no file.
    static void ClearEvtsDic() { s_evtsDic.clear(); }
    /// Reads a skill's file at once, past the cache. Does nothing when there is none.
    void IELoadFile(int id);

    /// Throws `ContentError`, and then leaves the timeline as it was.
    void DeserializeEvtFile(std::istream& stream);
    /// Throws `IoError` when the stream fails.
    void SerializeEvt(std::ostream& stream) const;

    // These append events at the time that is posed.
    /// Records a move, a freeze or an attack moment that lasts `time` seconds; any other type nothing.
    void RecordEvt(EnumEvtType type, const std::string& fxIndex, float time);
    /// Records one effect for each active marker.
    void RecordFXData(EnumFXPosType type, const std::string& index);
    void RecordShakeScreenData(EnumShakeLevel lv);

    /// Makes a marker below the effect root, to be placed where an effect is to appear.
    engine::SceneObject& AddSphereCollider();
    /// Destroys the active objects below the effect root.
    void ClearOtherSpheres();
    /// Sets the progress to pose from seconds.
    void ParseRealTimeToNormal(float realTime);

    Timeline evtInfos;
    bool editEvt = false;  ///< Authoring marks, for a scene editor.
    /// The parent of effects and markers. It is made if need be, and destroyed with the component.
    engine::Ref<engine::Transform> evtRoot;
    bool disableTrans = false;
    bool disableFX = false;
    bool disableStopFrame = false;
    bool disableShakeScreen = false;

protected:
    // Shared by every component of this kind, which a class built on it may reach.
    static inline std::map<int, Timeline> s_evtsDic;
    static inline std::set<int> s_noEvts;  ///< The skills known to have no file.

private:
    void WhenAwake() override;
    void WhenDestroyed() override;

    bool HasFired(size_t index) const;
    void Fire(const EvtInfo& event);
    void Move(const EvtInfo& event);
    void Freeze(float seconds);
    void Thaw();

    engine::Routine Load(int id, std::string url, LoadCallback callback);
    void SetTimeline(Timeline timeline);
    EvtInfo& Record(EnumEvtType type);

    std::vector<int> m_isTriggers;  ///< The indexes of the events fired since the last reset.
    engine::RoutineHandle m_load;
};
