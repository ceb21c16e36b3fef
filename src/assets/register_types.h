#pragma once

/// Registers the components that load and update content.
void RegisterAssetTypes();
