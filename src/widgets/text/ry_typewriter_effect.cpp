#include "widgets/text/ry_typewriter_effect.h"

#include "engine/core/reflection.h"
#include "engine/core/time.h"
#include "engine/core/utf8.h"
#include "engine/ui/text.h"

using namespace engine;

void RyTypewriterEffect::Describe(TypeBuilder<RyTypewriterEffect>& type) {
    type.Base<Component>()
        .Field("charsPerSecond", &RyTypewriterEffect::charsPerSecond)
        .Field("customEvt", &RyTypewriterEffect::customEvt)
        .Method("OnStart", &RyTypewriterEffect::OnStart)
        .Method("OnFinish", &RyTypewriterEffect::OnFinish);
}

void RyTypewriterEffect::WhenStarted() {
    Notify(OnEffectStart);
    charsPerSecond = std::max(1, charsPerSecond);
    OnStart();
    m_text->SetText("");
}

void RyTypewriterEffect::OnStart() {
    ReloadText();
    m_isActive = true;
}

void RyTypewriterEffect::ReloadText() {
    m_text = GetComponent<Text>();
    m_words = m_text->GetText();
}

void RyTypewriterEffect::OnStartWriter() {
    if (!m_isActive) return;
    m_timer += Time::Delta();
    const auto count = static_cast<size_t>(m_timer * static_cast<float>(std::max(1, charsPerSecond)));
    if (count <= m_lastCharCount) return;
    m_lastCharCount = count;
    Reveal(count);
}

void RyTypewriterEffect::Reveal(size_t count) {
    const size_t length = utf8::Length(m_words);
    if (count > length || (count == length && OnUpDate)) return OnFinish();
    const std::string_view shown = utf8::Substring(m_words, 0, count);
    m_text->SetText(shown);
    const char next = m_words[shown.size()];
    if (next != '\n' && next != '\r') Notify(OnUpDate);
}

void RyTypewriterEffect::OnFinish() {
    if (!m_text) ReloadText();
    m_isActive = false;
    m_timer = 0;
    m_lastCharCount = 0;
    m_text->SetText(m_words);
    try {
        customEvt.Invoke();
    } catch (const std::exception&) {
        // A listener's failure is its own affair, and must not keep the end from being announced.
    }
    Notify(OnEffectEnd);
}
