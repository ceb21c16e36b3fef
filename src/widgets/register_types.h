#pragma once

/// Registers the components of every widget family.
void RegisterWidgetTypes();
