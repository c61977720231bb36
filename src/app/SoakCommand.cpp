/*
 * Plays random swipes on random boards and checks after each swipe that the game kept its rules.
 * The Soak object makes a board, starts it, and takes a census of floors and score at each rest;
 * each swipe compares the new census with the last one and looks at where the buildings stand. A
 * board is replaced when it ends or has had its share of swipes. The first broken rule, failed
 * wait, logged error or exception ends the run and becomes the one entry in the summary's
 * problems, with the board and its swipes.
 */
#include "app/SoakCommand.h"

#include <chrono>
#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>

#include "app/JsonPrinter.h"
#include "app/OptionParser.h"
#include "app/OptionValues.h"
#include "board/Building.h"
#include "board/Grid.h"
#include "board/GridUnit.h"
#include "board/RandomBoard.h"
#include "format/Direction.h"
#include "format/LevelFile.h"
#include "format/LevelFileWriter.h"
#include "host/ContentFolder.h"
#include "host/GameDriver.h"
#include "host/GameSession.h"
#include "host/Input.h"
#include "host/LevelFiles.h"
#include "host/Rest.h"
#include "level/GameManagementPlayerPrefs.h"
#include "level/GameManager.h"
#include "level/LevelManager.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/World.h"
#include "presentation/Score.h"

namespace {

using Json = nlohmann::ordered_json;
using Brevant::GameManager::GameManager;
using Brevant::GameManager::Level::LevelManager;
using Brevant::GameManager::Utils::GameManagementPlayerPrefs;

constexpr int kFramesToFinish = 60 * 10;  // the decorations grow for two seconds
constexpr int kSwipesPerBoard = 40;       // then the board is skipped
// How far a floor's x or z may lie from the centre its cell gives, in world units.
constexpr float kPlaceTolerance = 1e-3f;
constexpr std::size_t kMaxFloorsWalked = 1U << 20;  // a looped tower is a fault, not a hang

// The seed feeds two generators: the one here, for boards and swipes, and the session's own.
struct SoakOptions {
    std::uint64_t seed = 1;
    std::uint64_t swipes = 10000;
    std::optional<std::filesystem::path> content;
};

// An invariant that did not hold.
class Fault : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

std::string cellText(GridIndex index) {
    return "[" + std::to_string(index.row) + ", " + std::to_string(index.column) + "]";
}

// What the invariants compare from one rest to the next.
struct Census {
    // Keyed by the letter the colour has in the level's palette; floors is the sum of these
    // counts.
    std::map<char, std::int64_t> floorsByColour;
    std::int64_t floors = 0;
    std::int32_t score = 0;
    std::size_t tallestTower = 0;
};

// Keeps the first error the game logs.
struct LogWatcher {
    // The error is not cleared: once set, it makes the next waitFor throw, which ends the run.
    void onLog(platform::LogLevel level, std::string_view message) {
        if (level == platform::LogLevel::Error && !error) error = std::string(message);
    }

    std::optional<std::string> error;
};

// Counts the double stacks the game makes (Building::DoubleStacked) and their copies.
struct DoubleStacks : platform::Trackable {
    // One call is one double stack, and `made` is the number of floors it added; check allows the
    // board to grow by that many.
    void onDoubleStack(std::int32_t made) {
        ++stacks;
        copies += made;
    }

    std::int64_t stacks = 0;
    std::int64_t copies = 0;
};

host::SessionOptions sessionOptions(const SoakOptions& options, const char* argv0) {
    host::SessionOptions session;
    session.content = findContentFolder(options.content, argv0);
    session.seed = options.seed;
    return session;
}

// Good for one run. The constructor makes the first board and run plays it and those after it; an
// exception from the constructor reaches runSoakCommand, while one thrown during play becomes a
// problem in the summary.
class Soak {
public:
    // Makes the first board, so that a content folder the boards cannot be made in is
    // refused before anything plays.
    Soak(const SoakOptions& options, const char* argv0, std::ostream& err)
        : options_(options),
          random_(options.seed),
          err_(&err),
          session_(sessionOptions(options, argv0)),
          game_(session_) {
        world().setRethrowErrors(true);
        firstBoard_ = makeBoard();
    }

    // Hooks up the log and the double stack counter, plays, and unhooks both whether play ended
    // well or not. A failure does not lose the figures: the summary carries the counts reached up
    // to then.
    Json run() {
        const auto started = std::chrono::steady_clock::now();
        const platform::Log::Sink previous =
            platform::Log::setSink([this](platform::LogLevel level, std::string_view message) {
                watcher_.onLog(level, message);
            });
        Building::DoubleStacked.add(&doubleStacks_, &DoubleStacks::onDoubleStack);
        Json problems = Json::array();
        try {
            game_.boot(firstBoard_);
            startBoard();
            playAll();
        } catch (const Fault& fault) {
            // Fault is a std::runtime_error, so it has to be caught ahead of std::exception, or
            // its message would be reported as something the game threw.
            problems.push_back(describeFault(fault.what()));
        } catch (const host::StepFailure& failure) {
            problems.push_back(describeFault(failure.what()));
        } catch (const std::exception& e) {
            problems.push_back(describeFault(std::string("the game threw: ") + e.what()));
        }
        // DoubleStacked belongs to the Building class and not to one board, so the counter is
        // taken off it by hand.
        Building::DoubleStacked.remove(&doubleStacks_, &DoubleStacks::onDoubleStack);
        platform::Log::setSink(previous);
        // Real time taken, next to the game's own clock in "gameSeconds". It is written with one
        // decimal: 12.34 becomes 12.3.
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        return Json{{"seed", options_.seed},
                    {"swipes", swipes_},
                    {"boards", boards_},
                    {"finished", finished_},
                    {"skipped", skipped_},
                    {"doubleStacks", doubleStacks_.stacks},
                    {"tallestTower", tallestTower_},
                    {"gameSeconds", std::round(world().time().time)},
                    {"seconds", std::round(seconds * 10) / 10},
                    {"problems", std::move(problems)}};
    }

private:
    platform::World& world() { return session_.world(); }

    // Each round plays one swipe, then decides about the board. An ended board must lead to a
    // finished level; one that still takes moves after 40 swipes is skipped. Swipes are counted
    // over all boards, so the last board may be left half played.
    void playAll() {
        waitFor([&] { return game_.levelsReady() > 0; }, "the first board to be ready");
        tapStart();
        while (swipes_ < options_.swipes) {
            playOneSwipe();
            Grid& grid = board();
            if (!grid.TakesMoves()) {
                // Compared with the count from before the swipe, because the level may already
                // have finished while the swipe was being waited for.
                waitFor([&] { return game_.levelsFinished() > finishesBeforeSwipe_; },
                        "the level to finish after its board ended", kFramesToFinish);
                ++finished_;
                nextBoard(false);
            } else if (swipesOnBoard_.size() >= kSwipesPerBoard) {
                ++skipped_;
                nextBoard(true);
            }
            if (swipes_ % 10000 == 0 || swipes_ == options_.swipes) {
                *err_ << "soak: " << swipes_ << " of " << options_.swipes << " swipes, " << boards_
                      << " boards, nothing reported" << std::endl;
            }
        }
    }

    // The next random board, as a configuration that plays it as the only level.
    std::shared_ptr<const Brevant::GameManager::Level::BaseLevelConfig> makeBoard() {
        // Counted first, so that the first board is named "soak board 1" and a fault names the
        // board being played.
        ++boards_;
        swipesOnBoard_.clear();
        const std::string name = "soak board " + std::to_string(boards_);
        // Boards and swipe directions draw from the same generator, so each board depends on how
        // many swipes were played before it.
        LevelDescription board = randomBoard(random_);
        board.name = name;
        // The board played is the one its text reads as, so that a fault's level replays.
        boardText_ = levelFileText(board);
        level_ = parseLevelFile(boardText_, name);
        return host::singleLevelConfig(session_.library(), level_, name);
    }

    // The board just made is the level to play, from the first level of the list.
    void startBoard() {
        GameManagementPlayerPrefs::SetPlayerLevel(0);
        // The new board has other floors, so comparing it with the old board's census would report
        // a false loss.
        census_.reset();
    }

    // The new configuration is put in place before the skip or the tap, as either one makes the
    // game build its next level from the list.
    void nextBoard(bool skip) {
        const int readies = game_.levelsReady();
        LevelManager::Instance()->levelsConfigs = {makeBoard()};
        startBoard();
        if (skip) {
            GameManager::Skip();
        } else {
            waitFor([&] { return host::shownButton(world()) != nullptr; }, "the win view's button");
            game_.tapShownButton();
        }
        waitFor([&] { return game_.levelsReady() > readies; }, "the next board to be ready");
        // A level that starts without a tap has already caught up with the ready count, and
        // waiting for a start button could then fail.
        if (game_.levelsStarted() < game_.levelsReady()) tapStart();
    }

    // Also takes the first census of the board, the one its first swipe is compared with.
    void tapStart() {
        const int starts = game_.levelsStarted();
        waitFor([&] { return host::shownButton(world()) != nullptr; }, "the start view's button");
        game_.tapShownButton();
        waitFor([&] { return game_.levelsStarted() > starts; }, "the board to start");
        census_ = take();
        checkPlaces(false);
    }

    void playOneSwipe() {
        const Direction direction = kDirections[static_cast<std::size_t>(random_.range(0, 4))];
        // Noted before the swipe is played, so that a fault during it lists this swipe as the
        // last.
        swipesOnBoard_ += letterOf(direction);
        ++swipes_;
        // No census is held when the board started without tapStart; it is then taken now, before
        // anything moves.
        const Census before = census_ ? *census_ : take();
        // The counter runs over the whole soak, so this move's copies are the difference from
        // here.
        const std::int64_t copiesBefore = doubleStacks_.copies;
        finishesBeforeSwipe_ = game_.levelsFinished();

        game_.playSwipe(direction);
        waitFor(host::readyForSwipe, "the command queue to drain after the swipe");

        const Census after = take();
        check(before, after, doubleStacks_.copies - copiesBefore);
        census_ = after;
    }

    // GameDriver::runUntil, then the first error the game logged meanwhile, as a fault.
    void waitFor(const std::function<bool()>& done, const std::string& what,
                 int maxFrames = host::kMaxWaitFrames) {
        game_.runUntil(done, what, maxFrames);
        // Errors are looked at after a wait and not as they are logged, so the fault is thrown
        // from here and not from inside the game's logging call.
        if (watcher_.error) throw Fault("the game logged an error: " + *watcher_.error);
    }

    Grid& board() {
        Grid* grid = game_.board();
        if (!grid) throw Fault("the current level has no board");
        return *grid;
    }

    // Walks each tower from its bottom building up through stackedBuilding and counts the floors
    // by colour. It also keeps the run's tallest tower up to date.
    Census take() {
        Census census;
        const Score* score = world().findFirst<Score>();
        census.score = score ? score->scoreValue : 0;
        for (const auto& handle : board().Buildings()) {
            std::size_t height = 0;
            for (const Building* floor = handle.get(); floor;
                 floor = floor->stackedBuilding.get()) {
                // The limit is 1 << 20 = 1048576 floors; without it a tower that links back to
                // itself would be walked forever.
                if (++height > kMaxFloorsWalked) throw Fault("a tower has no top: its floors loop");
                // A zero letter means the level's palette does not know the colour.
                const char letter = level_.letterOf(floor->color);
                if (!letter) throw Fault("a building has a colour that is not in the palette");
                ++census.floorsByColour[letter];
                ++census.floors;
            }
            census.tallestTower = std::max(census.tallestTower, height);
        }
        tallestTower_ = std::max(tallestTower_, census.tallestTower);
        return census;
    }

    // `copies`: what the move's double stacks made.
    void check(const Census& before, const Census& after, std::int64_t copies) {
        // No colour may lose floors. With a: 3 and b: 2 before, a: 3 and b: 1 after is a fault; a
        // colour missing afterwards counts as 0.
        for (const auto& [letter, count] : before.floorsByColour) {
            const auto found = after.floorsByColour.find(letter);
            const std::int64_t now = found == after.floorsByColour.end() ? 0 : found->second;
            if (now < count) {
                throw Fault(std::string("colour \"") + letter + "\" had " + std::to_string(count) +
                            " floors and now has " + std::to_string(now));
            }
        }
        // Only double stacks may add floors. From 5 floors with 2 copies, 7 is accepted and 8 is a
        // fault; growing by less than the copies is accepted too.
        const std::int64_t grown = after.floors - before.floors;
        if (grown > copies) {
            throw Fault("the floors grew by " + std::to_string(grown) + " with " +
                        std::to_string(copies) + " copies of double stacks in the move");
        }
        if (after.score < before.score) {
            throw Fault("the score fell from " + std::to_string(before.score) + " to " +
                        std::to_string(after.score));
        }
        checkPlaces(true);
    }

    // The merge check runs at the end of each move: before the first, a board without a
    // pair still takes moves.
    void checkPlaces(bool afterMove) {
        Grid& grid = board();
        const auto& cells = grid.GridUnits();
        std::set<std::pair<std::int32_t, std::int32_t>> taken;
        std::map<char, int> freeByColour;
        for (const auto& handle : grid.Buildings()) {
            const Building* bottom = handle.get();
            if (!bottom) throw Fault("the board's list holds a building that is gone");
            const GridIndex at = bottom->buildingIndex;
            // insert reports false when the cell is already in the set, which is how a second
            // building on it is found.
            if (!taken.insert({at.row, at.column}).second)
                throw Fault("two buildings share the cell " + cellText(at));
            // The order counts: the signs and the row are tested before cells[at.row] is read, and
            // the column is held against that row's own length.
            const bool inside = at.row >= 0 && at.column >= 0 &&
                                static_cast<std::size_t>(at.row) < cells.size() &&
                                static_cast<std::size_t>(at.column) < cells[at.row].size();
            const GridUnit* cell = inside ? cells[at.row][at.column].get() : nullptr;
            if (!cell) throw Fault("a building stands off the board, at " + cellText(at));
            if (cell->type() != Scripts::Types::GridType::Normal)
                throw Fault("a building stands on the obstacle " + cellText(at));
            const platform::Vec3 place = grid.GetPositionBasedOnIndex(at);
            // Below any finite height, so the bottom floor passes wherever it stands.
            float below = -INFINITY;
            std::size_t floors = 0;
            // Stopping at the limit hides no loop: coming back to an earlier floor would break the
            // rising order first.
            for (const Building* floor = bottom; floor && floors++ < kMaxFloorsWalked;
                 floor = floor->stackedBuilding.get()) {
                const platform::Vec3 p = floor->transform().position();
                // Height is left out here; x and z must match the cell, and the order of the
                // floors is judged by floorHeight.
                if (std::abs(p.x - place.x) > kPlaceTolerance ||
                    std::abs(p.z - place.z) > kPlaceTolerance) {
                    throw Fault("a floor of the tower on " + cellText(at) +
                                " does not stand over its cell");
                }
                // Written as a negated comparison so that equal heights and NaN are faults as
                // well.
                if (!(floor->floorHeight > below))
                    throw Fault("the floors of the tower on " + cellText(at) + " are out of order");
                below = floor->floorHeight;
            }
            // The colour of the bottom building stands for the tower; the floors above it are not
            // counted.
            ++freeByColour[level_.letterOf(bottom->color)];
        }
        bool pairLeft = false;
        for (const auto& [letter, count] : freeByColour)
            pairLeft = pairLeft || count > 1;
        // The board must take moves exactly while a pair is left. With a: 2 and b: 1 it must go
        // on; with a: 1 and b: 1 it must have ended.
        if (afterMove && pairLeft != grid.TakesMoves()) {
            throw Fault(pairLeft ? "the board ended while two free buildings share a colour"
                                 : "no two free buildings share a colour, yet the board goes on");
        }
    }

    // Holds what is needed to play the fault again: the board's text and the letters of the swipes
    // made on it. "swipe" counts over the whole run, not over this board.
    Json describeFault(const std::string& what) const {
        return Json{{"problem", what},
                    {"swipe", swipes_},
                    {"board", boards_},
                    {"swipesOnBoard", swipesOnBoard_},
                    {"level", boardText_}};
    }

    SoakOptions options_;
    platform::Random random_;
    std::ostream* err_;
    // Must stay ahead of game_: members are built in this order and destroyed in reverse, and the
    // driver is built on the session.
    host::GameSession session_;
    host::GameDriver game_;
    LogWatcher watcher_;
    DoubleStacks doubleStacks_;
    std::shared_ptr<const Brevant::GameManager::Level::BaseLevelConfig> firstBoard_;
    // The board in play as read back from boardText_; its palette gives the letters used in the
    // census.
    LevelDescription level_;
    std::string boardText_;
    std::string swipesOnBoard_;
    // The board at the last rest, or empty when a new board has not been counted yet.
    std::optional<Census> census_;
    std::uint64_t swipes_ = 0;
    std::uint64_t boards_ = 0;
    std::uint64_t finished_ = 0;
    std::uint64_t skipped_ = 0;
    std::size_t tallestTower_ = 0;
    int finishesBeforeSwipe_ = 0;
};

}  // namespace

// The status follows the summary: 0 without problems, 1 with one. What is thrown outside of play,
// such as while the first board is made, gives 2 and prints no summary from run.
int runSoakCommand(const std::vector<std::string>& args, const char* argv0, std::ostream& out,
                   std::ostream& err) {
    SoakOptions options;
    OptionParser parser("soak");
    parser
        .value(
            "--seed", "S", "seed of the boards, the swipes and the game (default 1)",
            [&options](const std::string& text) { options.seed = unsignedNumber("--seed", text); })
        .value("--swipes", "N", "how many swipes to play in all (default 10000)",
               [&options](const std::string& text) {
                   options.swipes = unsignedNumber("--swipes", text);
               })
        .value("--content", "DIR", "the content folder (default: the game's own)",
               [&options](const std::string& text) {
                   options.content = pathValue("--content", text);
               });
    if (const auto status = parseCommandLine(parser, args, out, err)) return *status;
    try {
        Soak soak(options, argv0, err);
        const Json summary = soak.run();
        printReadableJson(summary, out);
        out << '\n';
        // The summary has gone to `out` by now; the problem's text is repeated on `err` so that it
        // is seen when the output goes to a file.
        if (summary["problems"].empty()) return 0;
        err << "skystack soak: " << summary["problems"][0]["problem"].get<std::string>() << '\n';
        return 1;
    } catch (const std::exception& e) {
        err << "skystack soak: " << e.what() << '\n';
        return 2;
    }
}
