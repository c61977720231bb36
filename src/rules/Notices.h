#pragma once

// The notices a move shows and what each does to the score: "+100" adds 100, "2x" doubles
// it, both saturating at the 32-bit limit. The game's notifier moves its score by each
// message it shows (presentation/Notifier.cpp); the rules model adds up the notices of a
// swipe in the order the game shows them (model/Rules.cpp).

#include <algorithm>
#include <cstdint>
#include <limits>
#include <optional>
#include <string_view>

#include "util/SaturatingAdd.h"

namespace rules {

enum class Notice : std::uint8_t { Plus100, Double };

// The message the game shows: "+100", "2x".
constexpr const char* textOf(Notice notice) {
    return notice == Notice::Plus100 ? "+100" : "2x";
}

// The notice a message stands for; none for any other message.
constexpr std::optional<Notice> noticeOf(std::string_view message) {
    for (const Notice notice : {Notice::Plus100, Notice::Double}) {
        if (message == textOf(notice)) return notice;
    }
    return std::nullopt;
}

inline constexpr std::int32_t kPlus100Points = 100;

// The points a notice adds to `score`.
constexpr std::int32_t pointsOf(Notice notice, std::int32_t score) {
    return notice == Notice::Plus100 ? kPlus100Points : score;
}

constexpr std::int32_t scoreAfter(std::int32_t score, Notice notice) {
    return saturatingAdd(score, pointsOf(notice, score));
}

// The score after `count` "+100"s one after another, which add up alike in any order: the
// same as `count` steps of scoreAfter.
constexpr std::int32_t scoreAfterPlus100s(std::int32_t score, std::int64_t count) {
    return static_cast<std::int32_t>(std::min<std::int64_t>(
        score + kPlus100Points * count, std::numeric_limits<std::int32_t>::max()));
}

}  // namespace rules
