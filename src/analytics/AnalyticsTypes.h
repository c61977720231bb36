#pragma once

namespace platform {
class TypeRegistry;
}

// Registers the analytics bridge and the analytics SDK's scene component ("Quillmark").
void registerAnalyticsTypes(platform::TypeRegistry& registry);
