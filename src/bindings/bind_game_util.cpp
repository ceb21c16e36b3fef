#include <numeric>

#include "bindings/areas.h"
#include "bindings/binding_helpers.h"
#include "engine/scene/template.h"
#include "engine/ui/pointer_event.h"
#include "engine/ui/rect_transform.h"
#include "framework/core/ui_root_2d.h"
#include "gameplay/util/game_util.h"
#include "gameplay/util/scene_object_extention.h"

using namespace engine;

namespace {

using Name = std::string_view;

void Shuffle(ScriptIn list) {
    std::vector<size_t> order(list.Size());
    std::iota(order.begin(), order.end(), 0);
    GameUtil::Shuffle(order);
    list.Reorder(order);
}

void SendDataToServer(const std::string& url, const ScriptDictionary& fields) {
    TextMap texts = ToTextMap(fields);
    GameUtil::SendDataToServer(url, texts);
}

void BindData(ScriptApi& api) {
    api.Namespace("GameUtil")
        .Function("IsMobile", &GameUtil::IsMobile)
        .Function("ApplicationQuit", &GameUtil::ApplicationQuit)
        .Function("SendDataToServer(url, fields)", &SendDataToServer)
        .Function("GetLineCount(count, columns)", &GameUtil::GetLineCount)
        .Function("Shuffle(list)", &Shuffle)
        .Function("GetRandomNumber(min, max)", &GameUtil::GetRandomNumber)
        .Function("RandomLevelNum(last, max)", &GameUtil::RandomLevelNum)
        .Function("ColorToHex(color)", &GameUtil::ColorToHex)
        .Function("HexRGBAToColor(hex)", &GameUtil::HexRGBAToColor)
        .Function("HexRGBToColor(hex)", &GameUtil::HexRGBToColor)
        .Function("SplitToIntArray(text)", &GameUtil::SplitToIntArray)
        .Function("LogObject(value, tag)", [](ScriptIn value, Name tag) {
            GameUtil::LogObject(ToJson(value.Type(), value.Address()), tag);
        });
}

void BindGeometry(ScriptApi& api) {
    api.Namespace("GameUtil")
        .Function("IsInPolygonXY(point, polygon)", &GameUtil::IsInPolygonXY)
        .Function("IsInPolygonXZ(point, polygon)", &GameUtil::IsInPolygonXZ)
        .Function("GetWorldPositionByHeight(height)", &GameUtil::GetWorldPositionByHeight)
        .Function("GetWorldPositionByHeightCenter(height)", &GameUtil::GetWorldPositionByHeightCenter)
        .Function("GetCurMousePos(depthOf)", &GameUtil::GetCurMousePos)
        .Function("StandardRot(degrees)", &GameUtil::StandardRot)
        .Function("ImpactSceneObject(a, b)", &GameUtil::ImpactSceneObject);
}

void BindBadges(ScriptApi& api) {
    using Corner = GameUtil::RedDotPos;
    api.Enum<Corner>("RedDotPos", {{"TopRight", Corner::TopRight},
                                   {"TopLeft", Corner::TopLeft},
                                   {"BottomRight", Corner::BottomRight},
                                   {"BottomLeft", Corner::BottomLeft},
                                   {"Center", Corner::Center}});
    api.Namespace("GameUtil")
        .Function("AddRedDot(badge, target, corner, offset = Vec3())", &GameUtil::AddRedDot)
        .Function("Add3dUiRedDot(source, parent, name)", &GameUtil::Add3dUiRedDot)
        .Function("Add2dUiRedDot(source, parent, name, flag)", &GameUtil::Add2dUiRedDot)
        .Function("CheckCanAddRedDot(parent)",
                  [](Name parent) { return GameUtil::CheckCanAddRedDot(parent); })
        .Function("CheckCanAddRedDot(parent, name)",
                  [](Name parent, Name name) { return GameUtil::CheckCanAddRedDot(parent, name); })
        .Function("RemoveRedDot(target, corner)",
                  [](SceneObject* target, Corner corner) { return GameUtil::RemoveRedDot(target, corner); })
        .Function("RemoveRedDot(parent, name)",
                  [](Name parent, Name name) { GameUtil::RemoveRedDot(parent, name); });
}

void BindObjects(ScriptApi& api) {
    api.Callback<void(PointerEvent)>("ClickAction");
    api.Namespace("GameUtil")
        .Function("IsPointerOverUIObject", &GameUtil::IsPointerOverUIObject)
        .Function("SetRectTransformSize(rect, size)", &GameUtil::SetRectTransformSize)
        .Function("ShowInUIRoot(rawPath, name, layer)", &GameUtil::ShowInUIRoot)
        .Function("AddEventTrigger(target, clicked)", &GameUtil::AddEventTrigger);
    api.Namespace("SceneObjectExtention")
        .Function("CustomSetActive(target, active)", &SceneObjectExtention::CustomSetActive)
        .Function("CustomSetParent(child, parent, reset, copy)", &SceneObjectExtention::CustomSetParent)
        .Function("SetLayer(target, layer, recursively)", &SceneObjectExtention::SetLayer);
}

}  // namespace

void BindGameUtil(ScriptApi& api) {
    BindData(api);
    BindGeometry(api);
    BindBadges(api);
    BindObjects(api);
}
