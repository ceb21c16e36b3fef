#pragma once

/// Registers the framework's components.
void RegisterFrameworkTypes();
