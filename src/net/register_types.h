#pragma once

/// Registers the network's components.
void RegisterNetTypes();
