#pragma once

#include "framework/core/singleton.h"

// The scene components that take the program from its first scene to `AppIniter::StartGame`.

/// Stands in the first scene, and replaces it with the scene "init" when it starts.
class InitLoader : public engine::Component {
private:
    void WhenStarted() override;
};

/// Offers the switches for the analytics to scenes that still bind them. Neither has an effect.
class DefineMng : public engine::Component {
public:
    static void Describe(engine::TypeBuilder<DefineMng>& type);

    void EnableAnalyzeMgrDefine() {}
    void DisableAnalyzeMgrDefine() {}
};

namespace Zol {

/// A starter: it starts the game once its scene has woken. It also holds the size that screens are designed
/// for.
class GameApp : public SingletonComponent<GameApp> {
public:
    static void Describe(engine::TypeBuilder<GameApp>& type);

    /// That of the instance, or the default while there is none.
    static engine::Vec2 DesignSize();

    float SCREEN_WIDTH = kDefaultSize.x;
    float SCREEN_HEIGHT = kDefaultSize.y;

private:
    static constexpr engine::Vec2 kDefaultSize{750, 1334};

    void WhenStarted() override;
};

}  // namespace Zol

namespace Game {

/// The other starter, which switches the console on first and whose object outlives its scene.
class GameStart : public engine::Component {
public:
    void Init();

private:
    void WhenStarted() override;
};

}  // namespace Game
