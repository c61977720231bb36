#include "analytics/QuillmarkCall.h"

#include <cmath>
#include <cstdint>
#include <nlohmann/json.hpp>

#include "platform/Reflection.h"

namespace Brevant::Analytics::Scripts {

namespace {

using OrderedJson = nlohmann::ordered_json;

// Whole scores read as integers ("score":100), others as the shortest decimal that reads
// back to the same float.
OrderedJson scoreJson(float score) {
    constexpr float kExactIntegers = 16777216.0f;  // 2^24: every float below is exact
    if (std::isfinite(score) && std::trunc(score) == score && std::fabs(score) < kExactIntegers) {
        return static_cast<std::int64_t>(score);
    }
    const platform::Json shortest = platform::detail::shortest(score);  // null when not finite
    return OrderedJson::parse(shortest.dump());
}

}  // namespace

std::string QuillmarkCall::toJson() const {
    OrderedJson out = OrderedJson::object();
    switch (call) {
        case QuillmarkCallKind::GameStarted:
            out["call"] = "gameStarted";
            out["level"] = level;
            break;
        case QuillmarkCallKind::GameFinished:
            out["call"] = "gameFinished";
            out["levelComplete"] = levelComplete;
            out["score"] = scoreJson(score);
            out["level"] = level;
            if (properties) out["properties"] = *properties;
            break;
        case QuillmarkCallKind::CustomEvent:
            out["call"] = "customEvent";
            out["name"] = eventName;
            if (properties) out["properties"] = *properties;
            if (eventType) out["type"] = *eventType;
            if (providers) out["providers"] = *providers;
            break;
    }
    // Text that is not valid UTF-8 is written with replacement characters, not refused.
    return out.dump(-1, ' ', false, OrderedJson::error_handler_t::replace);
}

}  // namespace Brevant::Analytics::Scripts
