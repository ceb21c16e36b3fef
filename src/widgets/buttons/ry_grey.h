#pragma once

#include <vector>

#include "engine/scene/component.h"

namespace engine {
class Image;
class Material;
}  // namespace engine

/// Takes the colour out of the images that are active on and below its object when it wakes.
class RyGrey final : public engine::Component {
public:
    static void Describe(engine::TypeBuilder<RyGrey>& type);

    /// Without a material this only records the state.
    void SetGrey(bool value);
    bool GetIsGrey() const { return m_isGrey; }

    /// Made from the shader "UI/Default Grey" unless the file names one.
    engine::Shared<engine::Material> greyMats;

private:
    void WhenAwake() override;

    std::vector<engine::Ref<engine::Image>> m_images;
    bool m_isGrey = true;
};
