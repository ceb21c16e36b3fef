#pragma once

#include <optional>

#include "engine/scene/component.h"
#include "playtest/bot.h"

namespace playtest {

/// Plays as a sensible person would: it defends the camp, picks up loot nearby, spends what it has on the
/// nearest site or on soldiers, and chops trees in between. It makes up its mind a few times a second.
class WinBot : public Bot {
public:
    /// A place to go to, and how near is near enough.
    struct Errand {
        engine::Vec3 place;
        float reach = 0;
    };

private:
    void Play(const AICharacter& player) override;

    std::optional<Errand> Decide(const AICharacter& player);
    std::optional<Errand> Shop(const AICharacter& player);
    void WalkTo(const AICharacter& player, const Errand& errand);

    std::optional<Errand> m_errand;
    engine::Ref<engine::Component> m_shop;  ///< The site or barracks that it has set out for.
    int m_frames = 0;
};

}  // namespace playtest
