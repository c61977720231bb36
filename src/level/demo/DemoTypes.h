#pragma once

namespace platform {
class TypeRegistry;
}

namespace Brevant::GameManager::Demo {

// Registers the demonstration levels, their configurations and the level listener. The
// levels and configurations go by their full names ("Brevant.GameManager.Demo.MyLevel"),
// since the UI's demonstration has namesakes; the listener by its own name.
// Needs the level contract's types registered first.
void registerDemoTypes(platform::TypeRegistry& registry);

}  // namespace Brevant::GameManager::Demo
