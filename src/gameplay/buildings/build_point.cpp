/*
 * Runs a construction site from the first coin to the finished building. Its trigger adds the site
 * to the player's buildTargets and removes it again. SetUseCoin records what is paid, and
 * UpdateBuilding turns that into progress for the building, whose height in turn lifts the panel.
 * Once the price is met, the next frame hides the site; Rebuild, which a damaged building also
 * calls, shows it again.
 */
#include "gameplay/buildings/build_point.h"

#include "engine/core/reflection.h"
#include "engine/scene/template.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "gameplay/buildings/building.h"
#include "gameplay/characters/ai_character.h"
#include "gameplay/level/level_mgr.h"
#include "gameplay/util/parts.h"
#include "gameplay/util/placement.h"

using namespace engine;

void BuildPoint::Describe(TypeBuilder<BuildPoint>& type) {
    type.Base<Component>()
        .Field("buildTemplate", &BuildPoint::buildTemplate)
        .Field("buildCoin", &BuildPoint::buildCoin)
        .Field("buildName", &BuildPoint::buildName)
        .Field("topNode", &BuildPoint::topNode)
        .Field("imgCoin", &BuildPoint::imgCoin)
        .Field("txtCoin", &BuildPoint::txtCoin)
        .Field("txtName", &BuildPoint::txtName)
        .Field("IsRebuild", &BuildPoint::IsRebuild)
        .Field("IsInitBuilded", &BuildPoint::IsInitBuilded);
}

void BuildPoint::WhenStarted() {
    // Must be read before Rebuild, which already places the panel relative to this height.
    if (topNode) m_topInitY = topNode->Position().y;
    if (txtName) txtName->SetText(buildName);
    Rebuild(0, 0);
    if (!IsInitBuilded) return;
    // A prepaid site takes the normal path with the full price paid, so its building is created
    // and finished at once and EveryFrame then hides the site.
    SetUseCoin(buildCoin);
    UpdateBuilding();
}

void BuildPoint::EveryFrame() {
    if (!m_isBuildOver) return;
    // Switching the site off reports no trigger exit, so the player is detached by hand first.
    if (const auto level = LevelMgr::Instance()) StopBuild(level->Player());
    Owner().SetActive(false);
}

void BuildPoint::WhenTriggerEntered(Collider& other) {
    if (m_useCoin < buildCoin) StartBuild(PlayerOf(other));
}

void BuildPoint::WhenTriggerLeft(Collider& other) {
    StopBuild(PlayerOf(other));
}

void BuildPoint::StartBuild(const Ref<AICharacter>& character) {
    if (character && character->IsPlayer()) AddOnce(character->Attributes().buildTargets, Ref(this));
}

void BuildPoint::StopBuild(const Ref<AICharacter>& character) {
    if (character && character->IsPlayer()) std::erase(character->Attributes().buildTargets, Ref(this));
}

void BuildPoint::SetUseCoin(int paid) {
    m_useCoin = paid;
    if (txtCoin) txtCoin->SetText(std::to_string(buildCoin - paid));
}

Vec3 BuildPoint::CoinTarget() const {
    if (imgCoin) return PositionOf(*imgCoin);
    return topNode ? topNode->Position() : PositionOf(*this);
}

void BuildPoint::Rebuild(float progress, float height) {
    // Rounds down to whole coins: at a price of 25 and progress 0.5, 12.5 becomes 12 and the label
    // shows 13 left.
    SetUseCoin(static_cast<int>(std::floor(static_cast<float>(buildCoin) * progress)));
    m_isBuildOver = false;
    Show(Owner());
    UpdateCanvasHeight(height);
}

void BuildPoint::UpdateBuilding() {
    // The building is kept after it is destroyed, so a rebuilt site raises the same object and
    // Init is not called here again.
    if (!m_building) {
        m_building = CreateBuilding();
        m_building->Init(this);
    }
    m_isBuildOver = m_useCoin >= buildCoin;
    Show(m_building, m_useCoin > 0 || m_isBuildOver);
    // With 5 of 25 coins paid the progress is 0.2. A finished site takes 1 directly, which also
    // keeps a price of 0 away from an interpolation over an empty range.
    const float progress =
        m_isBuildOver ? 1 : InverseLerp(0, static_cast<float>(buildCoin), static_cast<float>(m_useCoin));
    UpdateCanvasHeight(m_building->UpdateProgress(progress, m_isBuildOver));
}

// The template's object must have a Building component.
Building& BuildPoint::CreateBuilding() const {
    return *Instantiate(buildTemplate, PositionOf(*this), GetTransform().Rotation()).GetComponent<Building>();
}

void BuildPoint::UpdateCanvasHeight(float height) {
    if (topNode) topNode->SetPosition(OnGround(topNode->Position()) + kUp * (m_topInitY + height));
}
