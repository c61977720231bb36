#pragma once

// What every search on the model shares: the limits at which it stops, and the progress it
// reports on the way.

#include <chrono>
#include <cstddef>
#include <functional>
#include <string>

namespace model {

// The most positions any search may be asked to reach: positions and their four swipes each
// are counted by 32-bit indexes (SearchTree, Explorer), which hold four times this many with
// room to spare for the positions a search reaches past its limit before it stops.
inline constexpr std::size_t kMostPositions = std::size_t{1} << 29;

struct SearchLimits {
    std::size_t maxPositions = 2'000'000;  // at most kMostPositions
    double maxSeconds = 0.0;               // 0: no limit
};

struct SearchProgress {
    std::size_t positions = 0;  // distinct positions reached so far
    int depth = 0;              // swipes from the start of the positions being expanded
    double seconds = 0.0;
};

// Called now and then (a few times a second at most) while a search runs.
using ProgressReport = std::function<void(const SearchProgress&)>;

// Why a search stopped before it had seen everything: "" when it did not.
struct Stop {
    std::string reason;  // "" or a sentence such as "it reached the limit of 2000000 positions"
    explicit operator bool() const { return !reason.empty(); }
};

// Keeps the clock and the limits of one search.
class SearchClock {
public:
    SearchClock(SearchLimits limits, ProgressReport progress)
        : limits_(limits), progress_(std::move(progress)), start_(Clock::now()) {}

    // Call once per position expanded; answers why to stop, if the search must.
    Stop tick(std::size_t positions, int depth) {
        if (positions >= limits_.maxPositions)
            return {"it reached the limit of " + std::to_string(limits_.maxPositions) +
                    " positions"};
        if ((++ticks_ & 1023) != 0) return {};
        const double now = seconds();
        if (limits_.maxSeconds > 0 && now >= limits_.maxSeconds)
            return {"it ran for the limit of " + trimmed(limits_.maxSeconds) + " s"};
        if (progress_ && now >= nextReport_) {
            progress_({positions, depth, now});
            nextReport_ = now + 0.2;
        }
        return {};
    }
    double seconds() const { return std::chrono::duration<double>(Clock::now() - start_).count(); }

private:
    using Clock = std::chrono::steady_clock;
    static std::string trimmed(double value) {
        std::string text = std::to_string(value);
        text.erase(text.find_last_not_of('0') + 1);
        if (!text.empty() && text.back() == '.') text.pop_back();
        return text;
    }

    SearchLimits limits_;
    ProgressReport progress_;
    Clock::time_point start_;
    std::size_t ticks_ = 0;
    double nextReport_ = 0.5;  // quick searches report nothing
};

}  // namespace model
