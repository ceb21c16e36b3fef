#pragma once

/// Registers the components of ads and analytics that a scene can place.
void RegisterAdsTypes();
