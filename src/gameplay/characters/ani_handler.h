/*
 * Separates clips from game code: a clip's event calls a method, which fires the delegate of the
 * same name.
 */
#pragma once

#include "engine/core/delegate.h"
#include "engine/scene/component.h"

/// Relays the events that animation clips fire by name to whoever listens.
class AniHandler : public engine::Component {
public:
    static void Describe(engine::TypeBuilder<AniHandler>& type);

    void OnAttackDamage() { onAttackDamage(); }
    void OnAttackFinish() { onAttackFinish(); }
    void OnDropBegin() { onDropBegin(); }
    void OnDropEmit() { onDropEmit(); }
    void OnDropEnd() { onDropEnd(); }

    // `AICharacter` subscribes to this one and the next when it awakes.
    engine::Multicast<> onAttackDamage;
    engine::Multicast<> onAttackFinish;
    engine::Multicast<> onDropBegin;
    engine::Multicast<> onDropEmit;
    engine::Multicast<> onDropEnd;
};
