#pragma once

#include <string>
#include <typeinfo>

#include "platform/Reflection.h"

// The name a type goes by in messages and object names: its registered name, else its
// C++ name without namespaces.
template <class T>
std::string simpleTypeName() {
    if (const platform::TypeInfo* info = platform::TypeRegistry::global().find(typeid(T))) {
        return info->name;
    }
    std::string name = platform::demangledName(typeid(T));
    if (const auto colon = name.rfind("::"); colon != std::string::npos)
        name = name.substr(colon + 2);
    return name;
}
