#pragma once

// How a framework view comes and goes: content of the view's template.
//
//   "showAnimation": {"fade": true, "slide": true, "edge": "Bottom", "duration": 0.3}
//   "hideAnimation": {"fade": true, "scale": true, "hiddenScale": 0.8, "ease": "Linear"}
//
// Effects combine. fade runs the view's alpha between 0 and 1; slide moves the view in
// from (or out to) one edge, by the parent rectangle's width or height; scale grows it
// from (or shrinks it to) hiddenScale. A duration of zero or less is instant; one longer
// than a minute is refused. Keys left out
// keep their defaults: a 0.3 s fade with the tweens' default ease.

#include <tuple>

#include "platform/RecordCodec.h"
#include "platform/tween/Ease.h"

namespace platform {

template <>
struct EnumNames<Ease> {
    static constexpr const char* names[] = {"Linear", "InOutQuad", "InOutBounce", "OutQuad"};
};

// The edge of the parent rectangle beyond which a sliding view stands when hidden.
enum class ScreenEdge { Left = 0, Right = 1, Top = 2, Bottom = 3 };

template <>
struct EnumNames<ScreenEdge> {
    static constexpr const char* names[] = {"Left", "Right", "Top", "Bottom"};
};

// A view comes and goes within this many seconds; a longer duration is a content error.
inline constexpr double kMaxViewAnimationSeconds = 60.0;

struct UiViewAnimation {
    bool fade = true;
    bool slide = false;
    ScreenEdge edge = ScreenEdge::Bottom;
    bool scale = false;
    float hiddenScale = 0.0f;
    float duration = 0.3f;
    Ease ease = kDefaultEase;

    friend bool operator==(const UiViewAnimation&, const UiViewAnimation&) = default;
};

template <>
struct FieldCodec<UiViewAnimation> : RecordCodec<UiViewAnimation> {
    static constexpr auto members =
        std::make_tuple(optionalMember("fade", &UiViewAnimation::fade),
                        optionalMember("slide", &UiViewAnimation::slide),
                        optionalMember("edge", &UiViewAnimation::edge),
                        optionalMember("scale", &UiViewAnimation::scale),
                        optionalMember("hiddenScale", &UiViewAnimation::hiddenScale),
                        optionalMember("duration", &UiViewAnimation::duration)
                            .within(-kMaxViewAnimationSeconds, kMaxViewAnimationSeconds),
                        optionalMember("ease", &UiViewAnimation::ease));
};

}  // namespace platform
