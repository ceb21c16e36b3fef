#pragma once

#include "engine/ui/button.h"
#include "engine/ui/slider.h"

/// The engine's button, under a name of the game's own for templates and scripts.
class GameButton final : public engine::Button {};

/// The same for the slider.
class GameSlider final : public engine::Slider {};
