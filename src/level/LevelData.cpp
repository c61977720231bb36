/*
 * Judges a level into a fresh LevelData and writes such a result as text. The forced status
 * decides the path: a retry returns almost at once, no forcing asks the level for its verdict, and
 * other values fix the verdict themselves.
 */
#include "level/LevelData.h"

#include <clocale>
#include <cmath>

#include "level/BaseLevel.h"
#include "platform/ShortestDecimal.h"

namespace Brevant::GameManager::Level {

std::string ToString(LevelFinishStatus status) {
    switch (status) {
        case LevelFinishStatus::None:
            return "None";
        case LevelFinishStatus::Win:
            return "Win";
        case LevelFinishStatus::Lose:
            return "Lose";
        case LevelFinishStatus::Draw:
            return "Draw";
        case LevelFinishStatus::Retry:
            return "Retry";
    }
    // Reached only by a value without a name: 7 reads "7".
    return std::to_string(static_cast<std::int32_t>(status));
}

LevelData LevelData::GenerateFromLevel(BaseLevel& level) {
    LevelData data;
    data.ForcedStatus = level._forcedFinishStatus;
    data.LevelNumber = level._levelNumber;
    // Only the status and level number are filled in here. The score of 0 and the unset win keep
    // the stored progress unchanged when the level manager handles the result.
    if (data.ForcedStatus == LevelFinishStatus::Retry) return data;  // counts nothing, asks nothing

    // Money and score come from the level even when the verdict is forced, so a forced loss can
    // still add to the total score.
    data.EarnedMoney = level.CalculateEarnedMoney();
    data.Score = level.CalculateScore();
    switch (data.ForcedStatus) {
        case LevelFinishStatus::None:
            data.WinStatus = level.IsWon();
            data.Satisfaction = level.CalculateSatisfaction();  // as the level says, unclamped
            break;
        case LevelFinishStatus::Win:
            data.WinStatus = true;
            data.Satisfaction = 1.0f;
            break;
        default:  // Lose, Draw and anything else
            data.WinStatus = false;
            data.Satisfaction = 0.0f;
            break;
    }
    return data;
}

namespace {

// A float in general decimal form (a half reads 0.5, one reads 1), with the current
// locale's decimal separator.
std::string generalNumber(float value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    std::string out = platform::shortestDecimal(value, platform::DecimalForm::General);
    const std::lconv* locale = std::localeconv();
    if (locale && locale->decimal_point && *locale->decimal_point &&
        *locale->decimal_point != '.') {
        // The separator is replaced as a string because a locale's may be longer than one byte.
        // With a comma, "0.5" becomes "0,5"; "1" has no dot and stays as it is.
        if (const auto dot = out.find('.'); dot != std::string::npos)
            out.replace(dot, 1, locale->decimal_point);
    }
    return out;
}

}  // namespace

std::string LevelData::ToString() const {
    // The Level:: qualifier is needed because the member ToString hides the free function of that
    // name.
    return "EarnedMoney: " + std::to_string(EarnedMoney) + ", Score: " + std::to_string(Score) +
           ", WinStatus: " + (WinStatus ? "True" : "False") +
           ", Satisfaction: " + generalNumber(Satisfaction) +
           ", ForcedTo?: " + Level::ToString(ForcedStatus) + ", LevelNumber " +
           std::to_string(LevelNumber);
}

}  // namespace Brevant::GameManager::Level
