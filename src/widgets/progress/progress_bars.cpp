#include "widgets/progress/progress_bars.h"

#include "engine/core/reflection.h"
#include "engine/scene/template.h"
#include "engine/ui/image.h"
#include "framework/core/game_app.h"

using namespace engine;

namespace {

constexpr float kNodeFlightTime = 0.5f;

}  // namespace

void RyProgressBar::Describe(TypeBuilder<RyProgressBar>& type) {
    type.Base<Component>()
        .Field("background", &RyProgressBar::background)
        .Field("forground", &RyProgressBar::forground);
}

void RyProgressBar::SetValue(float percent) {
    forground->SetFillAmount(percent);
}

void RyProgressBar::SetValue(int value, int maxValue) {
    SetValue(maxValue == 0 ? 0 : static_cast<float>(value) / static_cast<float>(maxValue));
}

float RyProgressBar::GetValue() const {
    return forground->FillAmount();
}

void Describe(EnumBuilder<EDynamicNodeType>& type) {
    type.Member("kHorizontal", EDynamicNodeType::kHorizontal)
        .Member("kVertical", EDynamicNodeType::kVertical);
}

void RyDynamicNodeProg::Describe(TypeBuilder<RyDynamicNodeProg>& type) {
    type.Base<Component>()
        .Field("nodeTemplate", &RyDynamicNodeProg::nodeTemplate)
        .Field("nbProgressBar", &RyDynamicNodeProg::nbProgressBar)
        .Field("eDynamicNodeType", &RyDynamicNodeProg::eDynamicNodeType)
        .Field("gap", &RyDynamicNodeProg::gap)
        .Field("handle", &RyDynamicNodeProg::handle)
        .Method("Runing", &RyDynamicNodeProg::Runing)
        .Method("Reset", &RyDynamicNodeProg::Reset);
}

Vec3 RyDynamicNodeProg::GetNodeOffset(float value) const {
    const Image& fill = *nbProgressBar->forground;
    const int axis = eDynamicNodeType == EDynamicNodeType::kHorizontal ? 0 : 1;
    Vec3 offset = fill.GetTransform().LocalPosition();
    offset[axis] = (value - 0.5f) * fill.GetRectTransform().Size()[axis];
    return offset;
}

void RyDynamicNodeProg::Init(std::vector<float> nodeValues, bool immediately, PlainCallback initComplete) {
    StartRoutine(*this, SendNodes(std::move(nodeValues), immediately, std::move(initComplete)));
}

Routine RyDynamicNodeProg::SendNodes(std::vector<float> values, bool waits, PlainCallback complete) {
    for (; !values.empty(); values.pop_back()) {
        SendNode(values.back());
        if (waits) co_await Wait::Seconds(gap);
    }
    complete();
}

void RyDynamicNodeProg::SendNode(float value) {
    Transform& fill = nbProgressBar->forground->GetTransform();
    const Vec3 target = GetNodeOffset(value);
    Vec3 offScreen = fill.Position();
    offScreen.x = target.x - Zol::GameApp::DesignSize().x;
    const SceneObject& node = Instantiate(nodeTemplate, offScreen, {}, &fill);
    Keep(Tweens::LocalMove(node.GetTransform(), target, kNodeFlightTime), Cut::JumpsToEnd);
}

void RyDynamicNodeProg::Runing(float duration) {
    const auto show = [this](float value) {
        SetValue(value);
        if (handle) handle->GetTransform().SetLocalPosition(GetNodeOffset(value));
    };
    Keep(Tweens::Number(0, 1, duration, show)).SetEase(Ease::Linear);
}
