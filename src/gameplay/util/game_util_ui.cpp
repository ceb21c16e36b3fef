/*
 * Puts badges and other template instances into the scene, removes badges, and handles clicks,
 * pointer hits and sizes of UI objects. A corner badge is known only by its object's name, so
 * adding and removing both go through BadgeName, and renaming such an object hides it from them.
 * Parents given as text are looked up by FindAnchor, which logs a miss. Templates given by path
 * come from LoadInstance, which ties the asset's release to the instance.
 */
#include "assets/loading/asset_bundle_manager.h"
#include "engine/input/input.h"
#include "engine/scene/template.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"
#include "framework/core/log.h"
#include "framework/core/ui_root_2d.h"
#include "gameplay/util/game_util.h"

using namespace engine;

namespace {

/// From the target's middle to the badge's, by `RedDotPos`.
constexpr std::array<Vec2, 5> kBadgeDirections{Vec2(1, 1), Vec2(-1, 1), Vec2(1, -1), Vec2(-1, -1),
                                               Vec2(0, 0)};

// Carries one callback as a component of the clicked object; AddEventTrigger adds a relay with
// each call and does not look for an earlier one.
class ClickRelay final : public EventTrigger {
public:
    explicit ClickRelay(Delegate<void(PointerEvent&)> callback) : m_callback(std::move(callback)) {}

    void OnPointerClick(PointerEvent& event) override { m_callback(event); }

private:
    Delegate<void(PointerEvent&)> m_callback;
};

// The enum value is the index, so RedDotNames and kBadgeDirections must both keep the enum's
// order. A value outside 0 to 4 throws.
std::string_view BadgeName(GameUtil::RedDotPos type) {
    return GameUtil::RedDotNames.at(static_cast<size_t>(type));
}

Ref<SceneObject> FindAnchor(std::string_view name) {
    const Ref<SceneObject> anchor = SceneObject::Find(name);
    if (!anchor) Log::Error("找不到节点: " + std::string(name));
    return anchor;
}

/// None when there is no such template. It stays loaded for as long as the instance lives.
Ref<SceneObject> LoadInstance(const std::string& rawPath, const std::string& name, Transform& parent) {
    const AssetHandle handle = AssetBundleManager::LoadResource<Template>(rawPath, name);
    if (!handle || !handle->asset) return nullptr;
    SceneObject& instance = Instantiate(handle->As<Template>(), &parent);
    AssetBundleManager::AutoReleaseOnDestroy(instance, handle);
    return instance;
}

}  // namespace

bool GameUtil::AddRedDot(const Shared<Template>& badge, const ObjectRef& target, RedDotPos type,
                         const Vec3& offset) {
    if (!target) return false;
    // A badge already there counts as success, even without a template, and keeps its old offset.
    if (target->GetTransform().Find(BadgeName(type))) return true;
    if (!badge) return false;

    SceneObject& placed = Instantiate(badge, &target->GetTransform());
    placed.SetName(std::string(BadgeName(type)));
    // Half the difference in size puts the badge's edges on the target's when both are centred. A
    // 100 by 60 target and a 20 by 20 badge leave 80 by 40, so TopRight gives (40, 20) and
    // BottomLeft (-40, -20), before the offset. Both objects need a RectTransform.
    const Vec2 room = target->GetComponent<RectTransform>()->SizeDelta() -
                      placed.GetComponent<RectTransform>()->SizeDelta();
    placed.GetTransform().SetLocalScale(Vec3(1));
    placed.GetTransform().SetLocalPosition(
        Vec3(room / 2.f * kBadgeDirections.at(static_cast<size_t>(type)), 0) + offset);
    return true;
}

bool GameUtil::RemoveRedDot(const ObjectRef& target, RedDotPos type) {
    if (!target) return false;
    // A missing badge still answers true; false means only that there is no target.
    if (const Ref<Transform> badge = target->GetTransform().Find(BadgeName(type))) Destroy(badge->Owner());
    return true;
}

bool GameUtil::CheckCanAddRedDot(std::string_view parentPoint) {
    return static_cast<bool>(FindAnchor(parentPoint));
}

bool GameUtil::CheckCanAddRedDot(std::string_view parentPoint, std::string_view name) {
    const Ref<SceneObject> anchor = FindAnchor(parentPoint);
    return anchor && !anchor->GetTransform().Find(name);
}

void GameUtil::Add3dUiRedDot(const std::string& source, std::string_view parentPoint,
                             const std::string& name) {
    // Once this passes, the parent is known to exist, so the second lookup below can be
    // dereferenced.
    if (!CheckCanAddRedDot(parentPoint, name)) return;
    // Under this name the next check finds it.
    if (const auto badge = LoadInstance(source, name, FindAnchor(parentPoint)->GetTransform()))
        badge->SetName(name);
}

// Neither looks for an earlier badge nor names the new one, so repeated calls add more instances.
void GameUtil::Add2dUiRedDot(const std::string& source, const ObjectRef& parentPoint, const std::string& name,
                             bool /*flag*/) {
    if (parentPoint) LoadInstance(source, name, parentPoint->GetTransform());
}

void GameUtil::RemoveRedDot(std::string_view parentPoint, std::string_view /*name*/) {
    const Ref<SceneObject> anchor = FindAnchor(parentPoint);
    if (!anchor) return;
    for (const Transform* child : anchor->GetTransform().Children()) Destroy(child->Owner());
}

bool GameUtil::IsPointerOverUIObject() {
    std::vector<RaycastResult> hits;
    EventSystem::Current().RaycastAll(Input::MousePosition(), hits);
    return !hits.empty();
}

void GameUtil::SetRectTransformSize(RectTransform& trans, const Vec2& newSize) {
    // Stretched anchors make the size differ from the size delta, so the delta is changed by the
    // missing amount. With a delta of -20 and a size of 300, a new size of 200 gives -120.
    trans.SetSizeDelta(trans.SizeDelta() + newSize - trans.Size());
}

Ref<SceneObject> GameUtil::ShowInUIRoot(const std::string& assetName, const std::string& bundleName,
                                        Zol::UILayer layer) {
    // The layer is dereferenced before the load starts, so it must exist even if the template does
    // not.
    const Ref<SceneObject> shown = LoadInstance(
        assetName, bundleName, *Zol::UIRoot2d::Instance()->GetLayerByIndex(static_cast<int>(layer)));
    if (!shown) return nullptr;
    // Replaces the template's own position and scale; its rotation stays.
    shown->GetTransform().SetLocalPosition({});
    shown->GetTransform().SetLocalScale(Vec3(1));
    return shown;
}

void GameUtil::AddEventTrigger(SceneObject& obj, Delegate<void(PointerEvent&)> callback) {
    obj.AddComponent<ClickRelay>(std::move(callback));
}
