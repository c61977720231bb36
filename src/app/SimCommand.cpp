/*
 * Plays one level from a swipe list without a window and prints a JSON report of it. The options
 * are parsed into SimOptions, then simulate builds the session, hangs a Recorder and a BoardWatch
 * on the game, boots it, plays the steps and waits for rest. The Recorder must subscribe before
 * the boot, or the first level's events are lost. The board is reported before any --after-finish
 * action, since that action builds another level. Failures travel as exceptions to runSimCommand,
 * which turns them into an exit status and puts the previous log sink back.
 */
#include "app/SimCommand.h"

#include <cmath>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>

#include "analytics/Quillmark.h"
#include "app/JsonPrinter.h"
#include "app/OptionParser.h"
#include "app/OptionValues.h"
#include "board/BoardNotation.h"
#include "board/GlobalValues.h"
#include "board/Grid.h"
#include "board/LevelInfo.h"
#include "format/Direction.h"
#include "format/LevelFile.h"
#include "host/BoardJson.h"
#include "host/BoardWatch.h"
#include "host/ContentFolder.h"
#include "host/GameActions.h"
#include "host/GameDriver.h"
#include "host/GameSession.h"
#include "host/Input.h"
#include "host/LevelFiles.h"
#include "host/LevelStanding.h"
#include "host/PlaySteps.h"
#include "host/UserDataFolder.h"
#include "level/GameManagementPlayerPrefs.h"
#include "level/GameManager.h"
#include "level/LevelManager.h"
#include "platform/Log.h"
#include "platform/Reflection.h"
#include "platform/World.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/UiView.h"
#include "presentation/Notifier.h"
#include "presentation/Score.h"
#include "stacking/TowerStackingLevel.h"
#include "stacking/TowerStackingLevelConfig.h"
#include "turn/CommandHandler.h"
#include "turn/MoveBuildingsCommand.h"

namespace {

using Json = nlohmann::ordered_json;
using Brevant::Analytics::Scripts::Quillmark;
using Brevant::Analytics::Scripts::QuillmarkCall;
using Brevant::GameManager::GameManager;
using Brevant::GameManager::Level::LevelData;
using Brevant::GameManager::Level::LevelManager;
using Brevant::GameManager::Utils::GameManagementPlayerPrefs;
using LevelConfigs::TowerStackingLevelConfig;

// What to do once the swipes are played and the board is reported. Next needs a finished level;
// the other two are carried out whether it finished or not.
enum class AfterFinish { Next, Retry, Skip };

// levelFile and levels exclude each other, and one of them is required. The parser accepts either
// state; whatToPlayProblem checks it after parsing.
struct SimOptions {
    std::optional<std::string> levelFile;
    bool levels = false;
    std::vector<host::PlayStep> steps;
    std::uint64_t seed = 0;
    bool trace = false;
    bool verbose = false;
    std::optional<std::filesystem::path> content;
    std::optional<std::filesystem::path> store;
    std::optional<AfterFinish> afterFinish;
};

// A run that cannot go on though its arguments were good. runSimCommand catches it as a
// std::exception, which gives exit status 1.
class SimFailure : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The options of sim, read into `o`.
OptionParser optionsOf(SimOptions& o) {
    // The handlers below keep a reference to `o`, so it must stay alive and in place for as long
    // as the parser is used.
    OptionParser parser("sim", "(LEVEL_FILE | --levels)");
    parser
        .operand("LEVEL_FILE", "play this level file as the game's only level",
                 [&o](const std::string& file) {
                     // A second file is refused instead of quietly replacing the first.
                     if (o.levelFile) {
                         throw UsageError("only one level file, please (got \"" + *o.levelFile +
                                          "\" and \"" + file + "\")");
                     }
                     o.levelFile = file;
                 })
        .flag("--levels", "play the game's own level list, from the stored level number",
              [&o] { o.levels = true; })
        .value("--swipes", "SWIPES",
               "the swipes to play in order: R, L, U, D, and undo (or Z) to take the last one "
               "back (spaces and commas are ignored)",
               [&o](const std::string& text) {
                   // Repeated options add up: "--swipes RL --swipes U" plays R, L, U.
                   const std::vector<host::PlayStep> steps = playStepList("--swipes", text);
                   o.steps.insert(o.steps.end(), steps.begin(), steps.end());
               })
        .value("--seed", "N", "seed of the random generator (default 0)",
               [&o](const std::string& text) { o.seed = unsignedNumber("--seed", text); })
        .flag("--trace",
              "add an \"events\" list: swipes, undos, commands, finished moves, notices, the "
              "searches of the board (their positions and milliseconds), dead ends, the end",
              [&o] { o.trace = true; })
        .value("--store", "PATH", "keep the progress in the file at PATH (default: in memory)",
               [&o](const std::string& path) {
                   // Checked while parsing, so that an unusable path is reported before the game
                   // boots.
                   if (const auto problem = host::storeFolderProblem(path))
                       throw UsageError("--store " + path + ": " + *problem);
                   o.store = path;
               })
        .value(
            "--after-finish", "next|retry|skip",
            "then tap the win or lose view's button (next), or retry, or skip",
            [&o](const std::string& text) {
                // Skip is what remains after the other two words, so a word added to this list
                // needs its own branch below.
                const std::string what = oneOf("--after-finish", text, {"next", "retry", "skip"});
                o.afterFinish = what == "next"    ? AfterFinish::Next
                                : what == "retry" ? AfterFinish::Retry
                                                  : AfterFinish::Skip;
            })
        .flag("--verbose", "write the game's info log to stderr", [&o] { o.verbose = true; })
        .value("--content", "DIR", "the content folder (default: the game's own)",
               [&o](const std::string& text) { o.content = pathValue("--content", text); });
    return parser;
}

// The level file or --levels, one of them.
std::optional<std::string> whatToPlayProblem(const SimOptions& o) {
    if (o.levelFile && o.levels) return "give a level file or --levels, not both";
    if (!o.levelFile && !o.levels) return "which level file? (or --levels for the game's own)";
    return std::nullopt;
}

// Takes the float through its shortest form instead of widening it directly: 0.1f widened to a
// double would print as 0.10000000149011612.
Json number(float value) {
    return platform::detail::shortest(value).get<double>();
}

// A cell in the report is the pair [row, column], in that order.
Json cellJson(GridIndex index) {
    return Json::array({index.row, index.column});
}

// Follows one building's finished plain moves.
class MoveWatcher : public platform::Trackable {
public:
    // OnMovementDone passes no argument, so a shared listener could not tell which building moved.
    // Hence one watcher for each building.
    MoveWatcher(Building& building, std::function<void(GridIndex)> report)
        : building_(&building), report_(std::move(report)) {
        building.OnMovementDone.add(this, &MoveWatcher::onDone);
    }
    // The cell is read when the move is done, so it is the index the building holds at that
    // moment. A building that is gone by then reports nothing.
    void onDone() {
        if (const Building* b = building_.get()) report_(b->buildingIndex);
    }

private:
    platform::Handle<Building> building_;
    std::function<void(GridIndex)> report_;
};

// Writes down what happens, with the game time of each event.
class Recorder : public platform::Trackable {
public:
    // Subscribes to everything that exists before a level does. What belongs to a board, its end
    // and its moves, is hooked up in onLevelReady, and the searches in follow.
    Recorder(platform::World& world, host::GameDriver& game, bool trace)
        : world_(&world), game_(&game), trace_(trace) {
        Notifier::Notified.add(this, &Recorder::onNotice);
        Quillmark::OnCall.add(this, &Recorder::onAnalytics);
        LevelManager::OnLevelReady.add(this, &Recorder::onLevelReady);
        LevelManager::OnLevelStart.add(this, &Recorder::onLevelStart);
        LevelManager::OnLevelFinish.add(this, &Recorder::onLevelFinish);
        world.ui().onViewVisibilityChanged.add(this, &Recorder::onView);
        game.OnTap.add(this, &Recorder::onTap);
        game.OnSwipe.add(this, &Recorder::onSwipe);
        game.OnUndo.add(this, &Recorder::onUndo);
    }

    // The board's search and the dead ends it finds, from now on.
    void follow(host::BoardWatch& watch) {
        watch.search().OnVerdict.add(this, &Recorder::onVerdict);
        watch.deadEnd().OnShown.add(this, &Recorder::onDeadEnd);
    }

    // Notices, views and analytics are collected in every run; events stays empty without --trace.
    Json notices = Json::array();
    Json events = Json::array();
    Json views = Json::array();
    Json analytics = Json::array();
    // The text of the first finish, or null while no level has finished. Later finishes leave it
    // as it is.
    Json result = nullptr;
    bool ended = false;

    void onTap(const platform::UiButton& button) {
        event("tap", {{"button", button.object().name()}});
    }
    void onSwipe(Direction direction) {
        event("swipe", {{"direction", std::string(1, letterOf(direction))}});
    }
    void onUndo(bool taken) { event("undo", {{"taken", taken}}); }
    // The next swipe and the distance to the end are added for a Swipe verdict alone; the number
    // of positions and the time are given for all verdicts.
    void onVerdict(const host::BoardVerdict& verdict) {
        Json details{{"verdict", verdict.kind == host::BoardVerdict::Kind::Swipe      ? "swipe"
                                 : verdict.kind == host::BoardVerdict::Kind::NoEnding ? "noEnding"
                                                                                      : "tooFar"}};
        if (verdict.kind == host::BoardVerdict::Kind::Swipe) {
            details["next"] = std::string(1, letterOf(verdict.direction));
            details["swipesToEnd"] = verdict.swipesToEnd;
        }
        details["positions"] = verdict.positions;
        // Wall-clock time, unlike the rest of the trace: it differs from run to run.
        details["searchMilliseconds"] = std::round(verdict.seconds * 1e5) / 100.0;
        event("search", std::move(details));
    }
    void onDeadEnd() { event("deadEnd", Json::object()); }
    // A command that is not a building move is still recorded, with "?" for its direction.
    void onCommand(const Command& command) {
        const auto* move = dynamic_cast<const MoveBuildingsCommand*>(&command);
        event("command", {{"direction", std::string(move ? nameOf(move->moveDirection) : "?")}});
    }
    void onNotice(platform::Vec3, const std::string& message) {
        notices.push_back(message);
        event("notice", {{"message", message}});
    }
    // The call is parsed back from its text so that it nests in the report as JSON and not as a
    // quoted string.
    void onAnalytics(const QuillmarkCall& call) { analytics.push_back(Json::parse(call.toJson())); }
    // Counts one appearance of a view once. Showing counts, and the Visible that follows it does
    // not; a view that becomes Visible without Showing first counts at that point. The previous
    // state must be read before the map entry is overwritten.
    void onView(platform::UiView& view, platform::ViewVisibility visibility) {
        const auto previous = lastVisibility_[&view];
        lastVisibility_[&view] = visibility;
        const bool shows = visibility == platform::ViewVisibility::Showing ||
                           (visibility == platform::ViewVisibility::Visible &&
                            previous != platform::ViewVisibility::Showing);
        if (!shows) return;
        views.push_back(view.object().name());
        event("view", {{"name", view.object().name()}});
    }
    // Runs for the first level and again for one built by --after-finish. A level without a board
    // leaves its levelReady event and nothing more is hooked up.
    void onLevelReady() {
        ++boards_;
        event("levelReady", Json::object());
        // Follow the new board: its end, and every plain move of its buildings.
        Grid* grid = game_->board();
        if (!grid) return;
        // The end is followed on the first board alone, so "ended" speaks of the level the swipes
        // were played on and not of the one after it.
        if (boards_ == 1) grid->OnNoMoreMergeAvailable.add(this, &Recorder::onEnd);
        for (const auto& handle : grid->Buildings()) {
            if (Building* b = handle.get()) {
                // Each watcher is held by pointer, so growing the list does not move an object
                // that is already subscribed.
                watchers_.push_back(std::make_unique<MoveWatcher>(*b, [this](GridIndex cell) {
                    event("movementDone", {{"cell", cellJson(cell)}});
                }));
            }
        }
        CommandHandler::Instance().OnCommandExecuted.add(this, &Recorder::onCommand);
    }
    void onLevelStart() { event("levelStart", Json::object()); }
    // Each finish makes an event, while the report's result keeps the first.
    void onLevelFinish(const LevelData& data) {
        if (result.is_null()) result = data.ToString();
        event("levelFinish", {{"result", data.ToString()}});
    }
    // However often the board announces its end, the trace gets one "end" event.
    void onEnd() {
        if (!ended) event("end", Json::object());
        ended = true;
    }

private:
    // Does nothing without --trace. Time and kind go in first and the details after them;
    // ordered_json keeps that order in the output. A detail named "time" or "event" would
    // overwrite the entry's own.
    void event(const char* kind, Json details) {
        if (!trace_) return;
        Json entry{{"time", number(static_cast<float>(world_->time().time))}, {"event", kind}};
        for (auto& [key, value] : details.items())
            entry[key] = value;
        events.push_back(std::move(entry));
    }

    platform::World* world_;
    host::GameDriver* game_;
    bool trace_;
    // Levels that became ready so far; 1 while the first one is being hooked up.
    int boards_ = 0;
    // The last state seen of each view, by address. The pointer serves as a key and is not
    // followed.
    std::map<const platform::UiView*, platform::ViewVisibility> lastVisibility_;
    std::vector<std::unique_ptr<MoveWatcher>> watchers_;
};

// An absent store stays absent here, which keeps the progress in memory.
host::SessionOptions sessionOptions(const SimOptions& options, const char* argv0) {
    host::SessionOptions session;
    session.content = findContentFolder(options.content, argv0);
    session.store = options.store;
    session.seed = options.seed;
    return session;
}

// The level being played, for its name and palette letters: the file given, or the file
// behind the current configuration of the game's own list.
LevelDescription playedLevel(const std::optional<LevelDescription>& given,
                             const platform::ContentLibrary& library) {
    // The given file wins. Without one the answer depends on the game's current level, so simulate
    // asks after the start.
    if (given) return *given;
    const std::optional<std::filesystem::path> file = host::currentLevelFile(library);
    if (!file) throw SimFailure("the current level has no board");
    return readLevelFile(*file);
}

// The board after the swipes, the score and what the level did.
Json boardReport(const Grid& grid, const LevelDescription& level, const Recorder& recorder,
                 const host::GameDriver& game, const platform::World& world) {
    // The tuning values may be missing from the loaded content; the report then says null instead
    // of made-up numbers.
    const GlobalValues* values = GlobalValues::Find();
    const Json tuning = values
                            ? Json{{"buildingMovementTime", number(values->buildingMovementTime)},
                                   {"buildingHeight", number(values->buildingHeight)}}
                            : Json(nullptr);
    const Score* score = world.findFirst<Score>();
    const TowerStackingLevel* played = host::currentStackingLevel();
    const LevelInfo* info = played ? played->Info() : nullptr;
    // A value that is not there is written as null, so the key is present in either case and a
    // reader need not test for it.
    const auto orNull = [](const auto& value) { return value ? Json(*value) : Json(nullptr); };
    const LevelResult* result = played && played->Result() ? &*played->Result() : nullptr;
    // "ended" means the board announced that no merge is left; "finished" means the driver counted
    // a finished level. They come from different sources and are reported apart.
    Json report{{"level", level.name},
                {"tuning", tuning},
                {"buildings", describeBuildings(grid, level)},
                {"grid", describeBoard(grid, level)},
                {"score", score ? score->scoreValue : 0},
                {"swipes", played ? played->Swipes() : 0},
                {"par", info ? orNull(info->Par()) : Json(nullptr)},
                {"notices", recorder.notices},
                {"ended", recorder.ended},
                {"finished", game.levelsFinished() > 0},
                {"result", recorder.result}};
    // The stars and best keys appear only for a level that has a result, unlike par, which is null
    // when absent.
    if (result) {
        report["stars"] = orNull(result->stars);
        report["best"] = orNull(result->best);
        report["newBest"] = result->newBest;
    }
    return report;
}

// Taps the win or lose view's button, or retries, or skips, and reports the level built
// next: whether it became ready and started, and its number.
Json playAfterFinish(AfterFinish afterFinish, host::GameDriver& game, platform::World& world) {
    // Both counters keep rising over the run, so a new level shows as a count above the one noted
    // here. They must be read before the action below, which may raise them.
    const int readiesBefore = game.levelsReady();
    const int startsBefore = game.levelsStarted();
    switch (afterFinish) {
        case AfterFinish::Next:
            // Refused at once, because without a finish there is no reason to wait for a finish
            // view's button.
            if (game.levelsFinished() == 0)
                throw SimFailure("--after-finish next: the level has not finished");
            // The view may come some frames after the level has finished, so the button is awaited
            // before it is tapped.
            game.runUntil([&] { return host::shownButton(world) != nullptr; },
                          "the finish view's button");
            game.tapShownButton();
            break;
        case AfterFinish::Retry:
            GameManager::Retry();
            break;
        case AfterFinish::Skip:
            GameManager::Skip();
            break;
    }
    // Waits at most 60 * 60 = 3600 frames. What is reported comes from the counters below, so a
    // level that did not get ready in that time shows as "ready": false.
    world.runUntil([&] { return game.levelsReady() > readiesBefore; }, host::kFrameSeconds,
                   60 * 60);
    world.runFor(0.5f);  // let a start that follows readiness happen, and the views settle
    Json next{{"ready", game.levelsReady() > readiesBefore},
              {"started", game.levelsStarted() > startsBefore}};
    // Without a current level the report has no levelNumber key at all.
    if (const auto* current = LevelManager::CurrentLevel())
        next["levelNumber"] = current->LevelNumber();
    return next;
}

// Builds the objects in the order they depend on each other: the session first, as the level's
// configuration needs its content library, then the driver, the recorder and the board watch, and
// then the boot. Returns 2 itself for a bad level file; other failures are thrown to the caller.
int simulate(const SimOptions& options, const char* argv0, std::ostream& out, std::ostream& err) {
    host::GameSession session(sessionOptions(options, argv0));
    platform::World& world = session.world();

    std::optional<LevelDescription> level;
    std::shared_ptr<TowerStackingLevelConfig> onlyLevel;
    if (options.levelFile) {
        try {
            level = readLevelFile(*options.levelFile);
            onlyLevel = host::singleLevelConfig(session.library(), *level, *options.levelFile);
        } catch (const LevelFileError& e) {
            err << "skystack sim: " << e.what() << '\n';
            return 2;
        }
    }

    host::GameDriver game(session);
    // Made before the boot so that the first levelReady reaches it; that call is what hooks up the
    // board.
    Recorder recorder(world, game, options.trace);
    // Dead ends are caught as a player's host catches them; each search whole in its frame,
    // so that the same swipes give the same frames.
    host::BoardWatch watch(world, session.library(), host::kWholePace, host::retryLevel);
    watch.follow(game);
    recorder.follow(watch);
    // onlyLevel is null when --levels was given, and the game's own list is played.
    game.bootToFirstLevel(onlyLevel);
    game.tapStart();
    const Grid* grid = game.board();
    if (!grid) throw SimFailure("the started level has no board");
    // Read after the start, since with --levels the current level decides which file this is.
    const LevelDescription played = playedLevel(level, session.library());
    game.play(options.steps);
    // Lets what the last swipe began come to an end, so the report describes a board at rest.
    game.runToRest();

    // Must stay ahead of playAfterFinish: `grid` belongs to the level just played, and that call
    // builds another one. Notices are copied here too, so later ones show up in the trace alone.
    Json report = boardReport(*grid, played, recorder, game, world);
    if (options.afterFinish) report["next"] = playAfterFinish(*options.afterFinish, game, world);
    // Views, analytics and the store are read last, so they include what the action after the
    // finish did.
    report["views"] = recorder.views;
    report["analytics"] = recorder.analytics;
    report["store"] = {{"level", GameManagementPlayerPrefs::PlayerLevel()},
                       {"totalScore", GameManagementPlayerPrefs::PlayerTotalScore()}};
    // With a file, whether the file holds it: a save may have failed since.
    if (const platform::FileStore* file = session.fileStore()) {
        report["store"]["saved"] = file->saving();
        if (const auto why = file->notSavingReason()) report["store"]["notSaved"] = *why;
    }
    if (options.trace) report["events"] = recorder.events;
    printReadableJson(report, out);
    out << '\n';
    return 0;
}

}  // namespace

// Bad arguments return before the log sink is changed. From there on there is a single way out,
// which restores the sink.
int runSimCommand(const std::vector<std::string>& args, const char* argv0, std::ostream& out,
                  std::ostream& err) {
    SimOptions options;
    const OptionParser parser = optionsOf(options);
    if (const auto status = parseCommandLine(parser, args, out, err)) return *status;
    if (const auto problem = whatToPlayProblem(options)) {
        err << "skystack sim: " << *problem << '\n' << parser.usage();
        return 2;
    }
    // The game's info log (cell probes, points) is noise here unless asked for.
    const platform::Log::Sink previous = platform::Log::setSink(
        [&err, verbose = options.verbose](platform::LogLevel logLevel, std::string_view message) {
            // Info messages pass with --verbose and carry no prefix; other levels are written in
            // any case, with their name in front.
            if (logLevel == platform::LogLevel::Info && !verbose) return;
            err << (logLevel == platform::LogLevel::Info
                        ? ""
                        : std::string(platform::toString(logLevel)) + ": ")
                << message << '\n';
        });
    int status = 1;
    try {
        // The handler for ContentError must come first: handlers are tried in order, and the
        // general one would turn its status 2 into 1.
        status = simulate(options, argv0, out, err);
    } catch (const platform::ContentError& e) {
        err << "skystack sim: " << e.what() << '\n';
        status = 2;
    } catch (const std::exception& e) {
        err << "skystack sim: " << e.what() << '\n';
        status = 1;
    }
    // The sink holds a reference to `err`, so it must not outlive this call.
    platform::Log::setSink(previous);
    return status;
}
