#pragma once

/// Registers the components of the level, its cameras and its sound.
void RegisterGameplayTypes();
