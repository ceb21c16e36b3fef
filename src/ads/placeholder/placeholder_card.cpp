/*
 * Shows a card, counts real time while it is up and tells the caller on closing whether the full
 * time was reached. Show stores the callbacks and resets the clock, EveryFrame advances it, and
 * Close ends the showing, whether called by the clock or from outside. The labels are translated
 * anew at each Show, so a change of language takes effect the next time.
 */
#include "ads/placeholder/placeholder_card.h"

#include "engine/core/console.h"
#include "engine/core/reflection.h"
#include "engine/core/time.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "framework/data/data_reader.h"
#include "framework/data/file_helper.h"
#include "framework/data/i18n_config.h"
#include "framework/data/i18n_helper.h"
#include "framework/data/settings_file.h"

namespace {

// Simplified Chinese and Brazilian have their own texts; any other language gets English. The
// result refers into `text`, which has to outlive it.
const std::string& InCurrentLanguage(const I18nDefine& text) {
    if (I18nHelper::s_curLang == EnumI18nType::kZh_cn) return text.zh_ch;
    return I18nHelper::s_curLang == EnumI18nType::kBr ? text.pt : text.en;
}

}  // namespace

void PlaceholderCard::Label::Describe(engine::TypeBuilder<Label>& type) {
    type.Field("text", &Label::text).Field("key", &Label::key);
}

void PlaceholderCard::Describe(engine::TypeBuilder<PlaceholderCard>& type) {
    type.Base<Component>()
        .Field("duration", &PlaceholderCard::duration)
        .Field("progress", &PlaceholderCard::progress)
        .Field("labels", &PlaceholderCard::labels)
        .Method("Close", &PlaceholderCard::Close)
        .Method("Click", &PlaceholderCard::Click);
}

void PlaceholderCard::Show(std::function<void(bool)> onClosed, std::function<void()> onClick) {
    m_onClosed = std::move(onClosed);
    m_onClick = std::move(onClick);
    m_shownFor = 0;
    if (progress) progress->SetFillAmount(0);
    // Guarded, so that a faulty table costs the translation and not the card, whose closing the
    // caller is waiting for.
    engine::Console::Guard("Translating the ad card", [this] { Translate(); });
    Owner().SetActive(true);
}

void PlaceholderCard::Close() {
    Owner().SetActive(false);
    m_onClick = {};
    // The callback is taken out of the member before it runs. A second Close therefore does not
    // report again, and the callback may itself call Show without its new callbacks being wiped.
    if (const auto onClosed = std::exchange(m_onClosed, {})) onClosed(m_shownFor >= duration);
}

void PlaceholderCard::Click() {
    if (m_onClick) m_onClick();
}

void PlaceholderCard::EveryFrame() {
    if (duration <= 0) return;
    m_shownFor += engine::Time::RealDelta();
    // With a duration of 5, two seconds fill 0.4 of the bar.
    if (progress) progress->SetFillAmount(m_shownFor / duration);
    if (m_shownFor >= duration) Close();
}

void PlaceholderCard::Translate() {
    const std::string path = SettingsFile::Find("I18nConfig.bytes");
    // Without a table the labels keep the texts they have, as does a label whose key is not found.
    if (path.empty()) return;
    DataReader reader(FileHelper::ReadFile(path));
    if (!reader.ReadHeader()) throw engine::ContentError(path, {}, "this is no table of our version");
    I18nConfig table = I18nConfig::Deserialize(reader);
    for (const Label& label : labels) {
        if (const I18nDefine* text = table.GetI18nByID(label.key))
            label.text->SetText(InCurrentLanguage(*text));
    }
}
