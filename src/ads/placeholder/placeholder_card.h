#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/scene/component.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

/// The plain card that stands where an ad would. Its object is active only while it shows, and its buttons
/// are bound to `Close` and `Click`.
class PlaceholderCard : public engine::Component {
public:
    /// A text of the card, and its key in the localisation table.
    struct Label {
        static void Describe(engine::TypeBuilder<Label>& type);

        engine::Ref<engine::Text> text;
        std::string key;
    };

    static void Describe(engine::TypeBuilder<PlaceholderCard>& type);

    bool IsShowing() const { return Owner().ActiveSelf(); }
    /// `onClosed` runs once, and learns whether the card's time had run out.
    void Show(std::function<void(bool watched)> onClosed = {}, std::function<void()> onClick = {});
    void Close();
    void Click();

    float duration = 0;  ///< Seconds of real time until it closes by itself; 0 for never.
    engine::Ref<engine::Image> progress;
    std::vector<Label> labels;

private:
    void EveryFrame() override;
    void Translate();

    float m_shownFor = 0;
    std::function<void(bool)> m_onClosed;
    std::function<void()> m_onClick;
};
