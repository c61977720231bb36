#pragma once

// Content form of small plain records (a state of an animator, a lens): a JSON object with
// one key per member. Members marked required must be present; unknown keys are refused,
// so a misspelt key is reported instead of silently ignored.
//
//   template <>
//   struct FieldCodec<AnimatorState> : RecordCodec<AnimatorState> {
//       static constexpr auto members = std::make_tuple(
//           requiredMember("name", &AnimatorState::name),
//           optionalMember("length", &AnimatorState::length).within(0, 3600));
//   };

#include <cstddef>
#include <string>
#include <tuple>

#include "platform/Reflection.h"

namespace platform {

template <class R, class M>
struct RecordMember {
    const char* key;
    M R::*member;
    bool required;
    FieldRange range{};

    // The same member, whose number must lie from `lowest` to `highest`.
    constexpr RecordMember within(double lowest, double highest) const {
        RecordMember limited = *this;
        limited.range = {lowest, highest};
        return limited;
    }
};

template <class R, class M>
constexpr RecordMember<R, M> requiredMember(const char* key, M R::*member) {
    return {key, member, true};
}
template <class R, class M>
constexpr RecordMember<R, M> optionalMember(const char* key, M R::*member) {
    return {key, member, false};
}

namespace detail {
// "an object with the keys a, b and c".
std::string describeRecord(std::initializer_list<const char*> keys);
}  // namespace detail

// Base of a record's FieldCodec; the derived codec supplies `members`.
template <class R>
struct RecordCodec {
    template <class Self = FieldCodec<R>>
    static void copy(const R& s, R& d, const CloneMap& map) {
        std::apply([&](const auto&... m) { (copyMember(m, s, d, map), ...); }, Self::members);
    }

    template <class Self = FieldCodec<R>>
    static void read(const Json& j, R& d, ReadContext& ctx) {
        const std::string shape = std::apply(
            [](const auto&... m) { return detail::describeRecord({m.key...}); }, Self::members);
        if (!j.is_object()) detail::wrongType(ctx, j, shape);
        for (const auto& item : j.items()) {
            const bool known = std::apply(
                [&](const auto&... m) { return ((item.key() == m.key) || ...); }, Self::members);
            if (!known) ctx.fail("unknown key \"" + item.key() + "\"; expected " + shape);
        }
        std::apply([&](const auto&... m) { (readMember(m, j, d, ctx), ...); }, Self::members);
    }

    template <class Self = FieldCodec<R>>
    static Json write(const R& v, WriteContext& ctx) {
        Json out = Json::object();
        std::apply([&](const auto&... m) { (writeMember(m, v, out, ctx), ...); }, Self::members);
        return out;
    }

private:
    template <class M>
    static void copyMember(const RecordMember<R, M>& m, const R& s, R& d, const CloneMap& map) {
        FieldCodec<M>::copy(s.*(m.member), d.*(m.member), map);
    }
    template <class M>
    static void readMember(const RecordMember<R, M>& m, const Json& j, R& d, ReadContext& ctx) {
        const auto found = j.find(m.key);
        if (found == j.end()) {
            if (m.required) ctx.fail(std::string("missing the key \"") + m.key + "\"");
            return;
        }
        ctx.enter(std::string(m.key));
        FieldCodec<M>::read(*found, d.*(m.member), ctx);
        if constexpr (std::is_arithmetic_v<M> && !std::is_same_v<M, bool>)
            m.range.check(static_cast<double>(d.*(m.member)), ctx);
        ctx.leave();
    }
    template <class M>
    static void writeMember(const RecordMember<R, M>& m, const R& v, Json& out, WriteContext& ctx) {
        out[m.key] = FieldCodec<M>::write(v.*(m.member), ctx);
    }
};

}  // namespace platform
