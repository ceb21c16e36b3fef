#pragma once

/// Registers the binders, so that templates may carry them.
void RegisterScriptHostTypes();
