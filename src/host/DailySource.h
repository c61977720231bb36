#pragma once

// Where a host's daily board comes from. The window and the terminal make it in their own
// process (LocalDaily: the generator between frames); the page asks its tools module, which
// makes it in a worker (RequestedDaily), so that the game's own module carries no generator
// and a visit that never taps Daily never downloads one.

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "format/LevelFile.h"
#include "share/DailyBoard.h"

namespace host {

class DailySource {
public:
    virtual ~DailySource() = default;
    // Begins making the board of `date`; a board still on its way for another date is dropped.
    virtual void begin(const share::Date& date) = 0;
    // Goes on for up to `sliceSeconds` (a host that makes it elsewhere only looks), and gives
    // the board once it is made, named and sourced as share::dailyBoard names it. Throws
    // std::runtime_error when the date has no board.
    virtual std::optional<LevelDescription> poll(double sliceSeconds) = 0;
};

// The generator in this process, a candidate at least each poll.
std::unique_ptr<DailySource> localDaily();

// A board made elsewhere: begin() hands the date ("2026-12-25") to `ask`, and the answer comes
// back through made() or failed(), whenever it is ready. An answer for a date no longer asked
// for is dropped.
class RequestedDaily : public DailySource {
public:
    explicit RequestedDaily(std::function<void(const std::string& date)> ask);

    void begin(const share::Date& date) override;
    std::optional<LevelDescription> poll(double sliceSeconds) override;

    // The level file's text of the date's board. A text that is no level is a failure, said
    // with the reader's message.
    void made(const std::string& date, const std::string& levelText);
    void failed(const std::string& date, const std::string& message);

private:
    std::function<void(const std::string&)> ask_;
    std::optional<share::Date> asked_;  // the date waited for
    std::optional<LevelDescription> level_;
    std::optional<std::string> failure_;
};

}  // namespace host
