#pragma once

namespace platform {
class TypeRegistry;
}

namespace Brevant::UI {

// Registers the UI shell's components and assets. A friend of the classes whose
// editor-set fields are private, so that content can set them.
struct UiTypes {
    static void registerAll(platform::TypeRegistry& registry);
    static void registerDemos(platform::TypeRegistry& registry);
};

}  // namespace Brevant::UI

// Registers the views, canvases, UI helper and buttons.
void registerUiTypes(platform::TypeRegistry& registry);

// Registers the UI demonstration level and its test view. The level types must be
// registered first (the demonstration configuration extends theirs).
void registerUiDemoTypes(platform::TypeRegistry& registry);
