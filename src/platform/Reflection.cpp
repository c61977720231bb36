/*
 * Keeps the descriptions of registered types and supplies the conversions and checks behind the
 * field codecs. A type is added under a unique name, found by that name or by its C++ type, and
 * its field list then drives copying. The name map owns each TypeInfo and the type map points to
 * the same object, so the two must change together. Failed checks on content report through
 * ReadContext::fail, which throws, so the code after them is not reached.
 */
#include "platform/Reflection.h"

#ifndef __EMSCRIPTEN__
#include <cxxabi.h>
#endif

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <memory>

#include "platform/HexColor.h"
#include "platform/ShortestDecimal.h"

namespace platform {

const FieldInfo* TypeInfo::field(std::string_view fieldName) const {
    // The first match wins, so a field taken over by inherits() hides a later one of the same
    // name. The result points into the vector and may dangle once fields are added.
    for (const auto& f : fields) {
        if (f.name == fieldName) return &f;
    }
    return nullptr;
}

TypeRegistry& TypeRegistry::global() {
    static TypeRegistry registry;
    return registry;
}

TypeInfo& TypeRegistry::add(std::string name, std::type_index type, bool isComponent) {
    if (auto existing = byType_.find(type); existing != byType_.end()) {
        // Registering again replaces the description (registration functions may run twice).
        TypeInfo& info = *existing->second;
        if (info.name != name) {
            throw std::logic_error("the type " + info.name + " cannot be registered again as " +
                                   name);
        }
        // The builder calls that follow append their fields again; without the clear each would be
        // listed twice.
        info.fields.clear();
        return info;
    }
    if (byName_.contains(name)) {
        throw std::logic_error("two types are registered under the name " + name);
    }
    auto info = std::make_unique<TypeInfo>();
    info->name = name;
    info->type = type;
    info->isComponent = isComponent;
    TypeInfo& ref = *info;
    // The raw pointer is taken before info is moved away. The move passes on ownership only, so
    // the TypeInfo keeps its address and ref stays valid.
    byType_[type] = info.get();
    byName_.emplace(std::move(name), std::move(info));
    return ref;
}

const TypeInfo* TypeRegistry::find(std::string_view name) const {
    const auto found = byName_.find(name);
    return found == byName_.end() ? nullptr : found->second.get();
}

const TypeInfo* TypeRegistry::find(std::type_index type) const {
    const auto found = byType_.find(type);
    return found == byType_.end() ? nullptr : found->second;
}

std::vector<std::string> TypeRegistry::names() const {
    std::vector<std::string> out;
    out.reserve(byName_.size());
    for (const auto& [name, info] : byName_)
        out.push_back(name);
    return out;
}

void copyFields(const Trackable& source, Trackable& copy, const CloneMap& map) {
    const TypeInfo* info = TypeRegistry::global().typeOf(source);
    // The lookup uses the object's dynamic type, so a class that is not registered copies nothing,
    // even if its base is registered.
    if (!info) return;
    for (const auto& f : info->fields)
        f.copy(source, copy, map);
}

std::string demangledName(const std::type_info& type) {
#ifdef __EMSCRIPTEN__
    // The page keeps the mangled name: the demangler would add 40 KB to its module for the
    // wording of a few error messages.
    return type.name();
#else
    int status = 0;
    // __cxa_demangle allocates its result with malloc, hence std::free as the deleter.
    std::unique_ptr<char, void (*)(void*)> name(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    return status == 0 && name ? std::string(name.get()) : std::string(type.name());
#endif
}

namespace detail {

Json shortest(float value) {
    if (!std::isfinite(value)) return nullptr;  // JSON has no infinities or NaN
    return std::strtod(shortestDecimal(value).c_str(), nullptr);
}

float toFloat(const Json& j, ReadContext& ctx) {
    const double value = j.get<double>();
    // Tested before the cast, because converting a double beyond the float's range is undefined:
    // 1e39 fails here, while 1e-50 passes and becomes 0.
    if (std::abs(value) > static_cast<double>(std::numeric_limits<float>::max()))
        ctx.fail("the number " + j.dump() + " is out of range for this field (a 32-bit float)");
    return static_cast<float>(value);
}

void wrongType(ReadContext& ctx, const Json& j, std::string_view expected) {
    std::string shown = j.dump();
    if (shown.size() > 60) shown = shown.substr(0, 57) + "...";
    ctx.fail("expected " + std::string(expected) + ", found " + shown);
    throw ContentError("expected " + std::string(expected));  // fail() always throws first
}

Color parseColor(const Json& j, ReadContext& ctx) {
    constexpr std::string_view expected = R"("#RRGGBB", "#RRGGBBAA" or [r, g, b, a])";
    if (j.is_string()) {
        const std::optional<Color> color = parseHexColor(j.get<std::string>());
        if (!color) wrongType(ctx, j, expected);
        return *color;
    }
    if (j.is_array() && (j.size() == 3 || j.size() == 4)) {
        // Alpha starts at 1, so [1, 0, 0] gives an opaque red. Channels are not clamped to 0..1.
        float channels[4] = {0, 0, 0, 1};
        for (std::size_t i = 0; i < j.size(); ++i) {
            if (!j[i].is_number()) wrongType(ctx, j, expected);
            channels[i] = toFloat(j[i], ctx);
        }
        return {channels[0], channels[1], channels[2], channels[3]};
    }
    wrongType(ctx, j, expected);
}

}  // namespace detail

void FieldRange::check(double value, ReadContext& ctx) const {
    // Written as a test for being inside, so NaN, which fails both comparisons, is reported too.
    if (value >= lowest && value <= highest) return;
    const auto shown = [](double v) {
        // Whole numbers in full, others in six digits; not std::to_chars, which the browser
        // build's library lacks for floating point.
        char text[400];
        // Below 1e300 a whole number needs at most 301 characters with its sign, which fits the
        // buffer; larger ones take the short %g form.
        std::snprintf(text, sizeof text, std::trunc(v) == v && std::fabs(v) < 1e300 ? "%.0f" : "%g",
                      v);
        return std::string(text);
    };
    std::string allowed;
    if (lowest == -std::numeric_limits<double>::infinity()) {
        allowed = "at most " + shown(highest);
    } else if (highest == std::numeric_limits<double>::infinity()) {
        allowed = "at least " + shown(lowest);
    } else {
        allowed = "from " + shown(lowest) + " to " + shown(highest);
    }
    ctx.fail("the value " + shown(value) + " is out of range; it is " + allowed);
}

}  // namespace platform
