/*
 * Offers two ways to a daily board behind one interface: one runs a DailyMaker inside poll(), the
 * other passes the date to a callback and holds the answer until poll() collects it. Either way a
 * board is handed over once, and poll() then gives nothing until another begin().
 */
#include "host/DailySource.h"

#include <chrono>
#include <stdexcept>

namespace host {
namespace {

class LocalDaily : public DailySource {
public:
    void begin(const share::Date& date) override { maker_.emplace(date); }

    std::optional<LevelDescription> poll(double sliceSeconds) override {
        if (!maker_) return std::nullopt;
        const auto start = std::chrono::steady_clock::now();
        // When a slice ends changes nothing of the board: a candidate's proof has no time limit.
        while (!maker_->tryNext()) {
            // The clock is read only between candidates, so with a slice of 0.01 s a candidate
            // that takes 0.03 s still runs to its end.
            if (std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() >=
                sliceSeconds)
                return std::nullopt;
        }
        LevelDescription level = maker_->board()->level;
        maker_.reset();
        return level;
    }

private:
    std::optional<share::DailyMaker> maker_;
};

}  // namespace

std::unique_ptr<DailySource> localDaily() {
    return std::make_unique<LocalDaily>();
}

RequestedDaily::RequestedDaily(std::function<void(const std::string& date)> ask)
    : ask_(std::move(ask)) {}

void RequestedDaily::begin(const share::Date& date) {
    asked_ = date;
    level_.reset();
    failure_.reset();
    // Comes last because the callback may answer at once through made(), which needs asked_ set
    // and must not have its result cleared.
    ask_(share::dateText(date));
}

std::optional<LevelDescription> RequestedDaily::poll(double) {
    if (failure_) {
        const std::string message = *failure_;
        // Cleared before the throw, so one failure is reported by one poll.
        failure_.reset();
        throw std::runtime_error(message);
    }
    std::optional<LevelDescription> level = std::move(level_);
    // A moved-from optional still counts as holding a value, so without this the next poll would
    // hand out a hollow level.
    level_.reset();
    return level;
}

void RequestedDaily::made(const std::string& date, const std::string& levelText) {
    if (!asked_ || share::parseDate(date) != asked_) return;
    const share::Date day = *asked_;
    // The first matching answer ends the wait, so a second one for the same date is dropped.
    asked_.reset();
    try {
        level_ = parseLevelText(levelText, share::dailyFileName(day));
    } catch (const std::exception& e) {
        // Kept for poll() to throw, so the caller of made() does not see the parse error.
        failure_ = e.what();
    }
}

void RequestedDaily::failed(const std::string& date, const std::string& message) {
    if (!asked_ || share::parseDate(date) != asked_) return;
    asked_.reset();
    failure_ = message;
}

}  // namespace host
