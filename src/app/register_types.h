#pragma once

/// Registers the components, resource formats and built-in resources of every library, once.
void RegisterAllTypes();
