#pragma once

#include <string>

#include "engine/scene/scene_event.h"
#include "widgets/common/callbacks.h"

namespace engine {
class Text;
}

/// Reveals the text on its object character by character, from when it starts.
class RyTypewriterEffect final : public engine::Component {
public:
    using VoidDelegate = PlainCallback;

    static void Describe(engine::TypeBuilder<RyTypewriterEffect>& type);

    /// Reveals again, with what the text holds now.
    void OnStart();
    /// Takes what the text holds now as what is to be revealed.
    void ReloadText();
    /// The step of one frame.
    void OnStartWriter();
    /// Shows all of it and ends the reveal.
    void OnFinish();

    int charsPerSecond = 0;  ///< At least 1 once it has started.
    /// Raised at the end, before `OnEffectEnd`.
    engine::SceneEvent<> customEvt;
    VoidDelegate OnEffectStart;
    VoidDelegate OnEffectEnd;
    /// Raised when more has been revealed, unless a line break or the end comes next.
    VoidDelegate OnUpDate;

private:
    void WhenStarted() override;
    void EveryFrame() override { OnStartWriter(); }
    void Reveal(size_t count);

    engine::Ref<engine::Text> m_text;
    std::string m_words;
    bool m_isActive = false;
    float m_timer = 0;
    size_t m_lastCharCount = 0;
};
