#pragma once

namespace platform {

class TypeRegistry;

// Registers the UI framework's components: canvases, rectangles, views, buttons,
// progress indicators and the safe-area fitter.
void registerUiFrameworkTypes(TypeRegistry& registry);

}  // namespace platform
