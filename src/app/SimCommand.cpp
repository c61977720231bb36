#include "app/SimCommand.h"

#include <charconv>
#include <map>
#include <memory>
#include <optional>

#include "analytics/Quillmark.h"
#include "app/ContentFolder.h"
#include "app/GameSession.h"
#include "app/JsonPrinter.h"
#include "app/UserDataFolder.h"
#include "board/BoardNotation.h"
#include "board/GlobalValues.h"
#include "board/Grid.h"
#include "board/LevelFile.h"
#include "board/LevelTemplates.h"
#include "level/GameManagementPlayerPrefs.h"
#include "level/GameManager.h"
#include "level/LevelManager.h"
#include "level/TowerStackingLevel.h"
#include "level/TowerStackingLevelConfig.h"
#include "platform/Log.h"
#include "platform/Reflection.h"
#include "platform/World.h"
#include "platform/tween/TweenSystem.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/UiView.h"
#include "presentation/Notifier.h"
#include "presentation/Score.h"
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

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kMaxFramesToSettle = 60 * 60 * 10;  // ten minutes of game time
constexpr float kStrokePixels = 200.0f;
constexpr const char* kTemplateConfig = "stacking/01-first-steps";

const char* kUsage =
    "usage: skystack sim (LEVEL_FILE | --levels) [--swipes SWIPES] [--seed N] [--trace]\n"
    "                    [--store PATH] [--after-finish next|retry|skip] [--verbose] [--content "
    "DIR]\n"
    "  LEVEL_FILE      play this level file as the game's only level\n"
    "  --levels        play the game's own level list, from the stored level number\n"
    "  --swipes        the swipes to play in order: R, L, U, D (spaces and commas are ignored)\n"
    "  --seed          seed of the random generator (default 0)\n"
    "  --trace         add an \"events\" list: swipes, commands, finished moves, notices, the end\n"
    "  --store         keep the progress in the file at PATH (default: in memory)\n"
    "  --after-finish  then tap the win or lose view's button (next), or retry, or skip\n"
    "  --verbose       write the game's info log to stderr\n"
    "  --content       the content folder (default: the game's own)\n";

enum class AfterFinish { Next, Retry, Skip };

struct SimOptions {
    std::optional<std::string> levelFile;
    bool levels = false;
    std::string swipes;
    std::uint64_t seed = 0;
    bool trace = false;
    bool verbose = false;
    std::optional<std::filesystem::path> content;
    std::optional<std::filesystem::path> store;
    std::optional<AfterFinish> afterFinish;
};

class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class SimFailure : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

SimOptions parseOptions(const std::vector<std::string>& args) {
    SimOptions options;
    const auto valueOf = [&](std::size_t& i) -> const std::string& {
        if (i + 1 >= args.size()) throw UsageError(args[i] + " needs a value");
        return args[++i];
    };
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--swipes") {
            for (const char c : valueOf(i)) {
                if (c == ' ' || c == ',') continue;
                if (c != 'R' && c != 'L' && c != 'U' && c != 'D') {
                    throw UsageError(std::string("--swipes: \"") + c +
                                     "\" is not a swipe; use R, L, U and D");
                }
                options.swipes += c;
            }
        } else if (arg == "--seed") {
            const std::string& text = valueOf(i);
            const auto [end, error] =
                std::from_chars(text.data(), text.data() + text.size(), options.seed);
            if (error != std::errc() || end != text.data() + text.size()) {
                throw UsageError("--seed: \"" + text +
                                 "\" is not a whole number from 0 to 2^64 - 1");
            }
        } else if (arg == "--trace") {
            options.trace = true;
        } else if (arg == "--verbose") {
            options.verbose = true;
        } else if (arg == "--levels") {
            options.levels = true;
        } else if (arg == "--content") {
            options.content = valueOf(i);
        } else if (arg == "--store") {
            const std::string& path = valueOf(i);
            if (const auto problem = storeFolderProblem(path))
                throw UsageError("--store " + path + ": " + *problem);
            options.store = path;
        } else if (arg == "--after-finish") {
            const std::string& what = valueOf(i);
            if (what == "next") {
                options.afterFinish = AfterFinish::Next;
            } else if (what == "retry") {
                options.afterFinish = AfterFinish::Retry;
            } else if (what == "skip") {
                options.afterFinish = AfterFinish::Skip;
            } else {
                throw UsageError("--after-finish: \"" + what +
                                 "\" is not one of next, retry, skip");
            }
        } else if (!arg.empty() && arg[0] == '-') {
            throw UsageError("unknown option " + arg);
        } else if (!options.levelFile) {
            options.levelFile = arg;
        } else {
            throw UsageError("only one level file, please (got \"" + *options.levelFile +
                             "\" and \"" + arg + "\")");
        }
    }
    if (options.levelFile && options.levels)
        throw UsageError("give a level file or --levels, not both");
    if (!options.levelFile && !options.levels)
        throw UsageError("which level file? (or --levels for the game's own)");
    return options;
}

Json number(float value) {
    return platform::detail::shortest(value).get<double>();
}

Json cellJson(GridIndex index) {
    return Json::array({index.x, index.y});
}

TowerStackingLevel* currentStackingLevel() {
    return dynamic_cast<TowerStackingLevel*>(LevelManager::CurrentLevel());
}

// Follows one building's finished plain moves.
class MoveWatcher : public platform::Trackable {
public:
    MoveWatcher(Building& building, std::function<void(GridIndex)> report)
        : building_(&building), report_(std::move(report)) {
        building.OnMovementDone.add(this, &MoveWatcher::onDone);
    }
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
    Recorder(platform::World& world, bool trace) : world_(&world), trace_(trace) {
        Notifier::Notified.add(this, &Recorder::onNotice);
        Quillmark::OnCall.add(this, &Recorder::onAnalytics);
        LevelManager::OnLevelReady.add(this, &Recorder::onLevelReady);
        LevelManager::OnLevelStart.add(this, &Recorder::onLevelStart);
        LevelManager::OnLevelFinish.add(this, &Recorder::onLevelFinish);
        world.ui().onViewVisibilityChanged.add(this, &Recorder::onView);
    }

    Json notices = Json::array();
    Json events = Json::array();
    Json views = Json::array();
    Json analytics = Json::array();
    Json result = nullptr;
    bool ended = false;
    bool finished = false;
    int readies = 0;
    int starts = 0;

    void swipe(char letter) { event("swipe", {{"direction", std::string(1, letter)}}); }
    void tap(const std::string& button) { event("tap", {{"button", button}}); }

    void onCommand(const Command& command) {
        const auto* move = dynamic_cast<const MoveBuildingsCommand*>(&command);
        static constexpr const char* kNames[] = {"UP", "DOWN", "RIGHT", "LEFT"};
        const auto index = move ? static_cast<std::size_t>(move->moveDirection) : 4;
        event("command", {{"direction", index < 4 ? kNames[index] : "?"}});
    }
    void onNotice(platform::Vec3, const std::string& message) {
        notices.push_back(message);
        event("notice", {{"message", message}});
    }
    void onAnalytics(const QuillmarkCall& call) { analytics.push_back(Json::parse(call.toJson())); }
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
    void onLevelReady() {
        ++readies;
        event("levelReady", Json::object());
        // Follow the new board: its end, and every plain move of its buildings.
        TowerStackingLevel* level = currentStackingLevel();
        Grid* grid = level ? level->board() : nullptr;
        if (!grid) return;
        const bool firstBoard = readies == 1;
        if (firstBoard) grid->OnNoMoreMergeAvailable.add(this, &Recorder::onEnd);
        for (const auto& handle : grid->Buildings()) {
            if (Building* b = handle.get()) {
                watchers_.push_back(std::make_unique<MoveWatcher>(*b, [this](GridIndex cell) {
                    event("movementDone", {{"cell", cellJson(cell)}});
                }));
            }
        }
        CommandHandler::Instance().OnCommandExecuted.add(this, &Recorder::onCommand);
    }
    void onLevelStart() {
        ++starts;
        event("levelStart", Json::object());
    }
    void onLevelFinish(const LevelData& data) {
        if (!finished) result = data.ToString();
        finished = true;
        event("levelFinish", {{"result", data.ToString()}});
    }
    void onEnd() {
        if (!ended) event("end", Json::object());
        ended = true;
    }

private:
    void event(const char* kind, Json details) {
        if (!trace_) return;
        Json entry{{"time", number(static_cast<float>(world_->time().time))}, {"event", kind}};
        for (auto& [key, value] : details.items())
            entry[key] = value;
        events.push_back(std::move(entry));
    }

    platform::World* world_;
    bool trace_;
    std::map<const platform::UiView*, platform::ViewVisibility> lastVisibility_;
    std::vector<std::unique_ptr<MoveWatcher>> watchers_;
};

void runUntil(platform::World& world, const std::function<bool()>& done, const std::string& what) {
    if (!world.runUntil(done, kFrame, kMaxFramesToSettle))
        throw SimFailure("timed out waiting for " + what);
}

bool anyButtonTakesTaps(const platform::World& world) {
    for (const platform::UiButton* button : world.ui().buttons()) {
        if (button->acceptsTaps()) return true;
    }
    return false;
}

// Taps the first button that takes taps now (the shown view's) where a finger would.
void tapShownButton(platform::World& world, Recorder& recorder) {
    for (platform::UiButton* button : world.ui().buttons()) {
        const std::optional<platform::Vec2> center = button->screenCenter();
        if (!button->acceptsTaps() || !center) continue;
        recorder.tap(button->object().name());
        world.touch().queueFingerDown(0, *center);
        world.touch().queueFingerUp(0, *center);
        world.runFrame(kFrame);
        return;
    }
    throw SimFailure("no button takes taps");
}

platform::Vec2 strokeOf(char letter) {
    switch (letter) {
        case 'R':
            return {kStrokePixels, 0.0f};
        case 'L':
            return {-kStrokePixels, 0.0f};
        case 'U':
            return {0.0f, kStrokePixels};  // screen y grows upward
        default:
            return {0.0f, -kStrokePixels};
    }
}

bool restingForNextSwipe() {
    CommandHandler& queue = CommandHandler::Instance();
    if (queue.waitingCommands() > 0) return false;
    for (const auto& sequence : queue.registeredTweens()) {
        if (sequence.isPlaying()) return false;
    }
    return true;
}

Json describeBuildings(const Grid& grid, const LevelDescription& level) {
    Json out = Json::array();
    for (const auto& handle : grid.Buildings()) {
        const Building* bottom = handle.get();
        if (!bottom) continue;
        Json floors = Json::array();
        std::size_t count = 0;
        for (const Building* floor = bottom; floor && count++ < (1U << 16);
             floor = floor->stackedBuilding.get()) {
            const char letter = level.letterOf(floor->color);
            floors.push_back({{"color", letter ? std::string(1, letter) : std::string("?")},
                              {"level", floor->level},
                              {"floorHeight", number(floor->floorHeight)}});
        }
        out.push_back({{"cell", cellJson(bottom->buildingIndex)}, {"floors", std::move(floors)}});
    }
    return out;
}

// The level file behind the current level's board, for its palette letters.
LevelDescription describedLevel(const std::optional<LevelDescription>& given,
                                const platform::ContentLibrary& library) {
    if (given) return *given;
    const auto* config =
        dynamic_cast<const TowerStackingLevelConfig*>(LevelManager::CurrentLevelConfig());
    if (!config || !config->gridPrefab) throw SimFailure("the current level has no board");
    const std::string name = config->gridPrefab.get()->name();  // "levels/<file>"
    return readLevelFile(library.root() / (name + ".json"));
}

int simulate(const SimOptions& options, const char* argv0, std::ostream& out, std::ostream& err) {
    SessionOptions sessionOptions;
    sessionOptions.content = findContentFolder(options.content, argv0);
    sessionOptions.store = options.store;
    sessionOptions.seed = options.seed;
    GameSession session(sessionOptions);
    platform::World& world = session.world();

    std::optional<LevelDescription> level;
    std::shared_ptr<TowerStackingLevelConfig> config;
    if (options.levelFile) {
        try {
            level = readLevelFile(*options.levelFile);
            const auto shipped = std::dynamic_pointer_cast<const TowerStackingLevelConfig>(
                session.library().loadAsset(kTemplateConfig));
            if (!shipped)
                throw SimFailure(std::string("the asset ") + kTemplateConfig +
                                 " is not a stacking level");
            config = std::make_shared<TowerStackingLevelConfig>(*shipped);
            config->gridPrefab = platform::Prefab<Grid>(compileLevel(*level, session.library()));
            config->setAssetName(*options.levelFile);
        } catch (const LevelFileError& e) {
            err << "skystack sim: " << e.what() << '\n';
            return 2;
        }
    }

    Recorder recorder(world, options.trace);
    session.boot();
    LevelManager* manager = LevelManager::Instance();
    if (!manager) throw SimFailure("the boot scene has no level manager");
    if (config) manager->levelsConfigs = Brevant::GameManager::Level::LevelConfigList{config};

    // Boot: the level is built (its scene loaded) and announced ready; then the start view's
    // button. A fault in the content the level loads ends the run with that fault.
    world.setRethrowErrors(true);
    runUntil(
        world, [&] { return recorder.readies > 0; }, "the first level to be ready");
    world.setRethrowErrors(false);
    tapShownButton(world, recorder);
    runUntil(
        world, [&] { return recorder.starts > 0; }, "the level to start");
    TowerStackingLevel* played = currentStackingLevel();
    Grid* grid = played ? played->board() : nullptr;
    if (!grid) throw SimFailure("the started level has no board");
    const LevelDescription description = describedLevel(level, session.library());

    for (const char letter : options.swipes) {
        runUntil(world, restingForNextSwipe, "the board to come to rest");
        recorder.swipe(letter);
        const platform::Vec2 start = world.screen().size() * 0.5f;
        world.touch().queueFingerDown(0, start);
        world.runFrame(kFrame);
        world.touch().queueFingerUp(0, start + strokeOf(letter));
        world.runFrame(kFrame);
    }
    runUntil(
        world,
        [&] {
            return CommandHandler::Instance().waitingCommands() == 0 &&
                   !world.tweens().anyPlaying();
        },
        "the board to come to rest after the last swipe");

    const GlobalValues& tuning = GlobalValues::Instance();
    const Score* score = world.findFirst<Score>();
    Json report{{"level", description.name},
                {"tuning",
                 {{"buildingMovementTime", number(tuning.buildingMovementTime)},
                  {"buildingHeight", number(tuning.buildingHeight)}}},
                {"buildings", describeBuildings(*grid, description)},
                {"grid", describeBoard(*grid, description)},
                {"score", score ? score->scoreValue : 0},
                {"notices", recorder.notices},
                {"ended", recorder.ended},
                {"finished", recorder.finished},
                {"result", recorder.result}};

    if (options.afterFinish) {
        const int readiesBefore = recorder.readies;
        const int startsBefore = recorder.starts;
        switch (*options.afterFinish) {
            case AfterFinish::Next:
                if (!recorder.finished)
                    throw SimFailure("--after-finish next: the level has not finished");
                runUntil(
                    world, [&] { return anyButtonTakesTaps(world); }, "the finish view's button");
                tapShownButton(world, recorder);
                break;
            case AfterFinish::Retry:
                GameManager::Retry();
                break;
            case AfterFinish::Skip:
                GameManager::Skip();
                break;
        }
        world.runUntil([&] { return recorder.readies > readiesBefore; }, kFrame, 60 * 60);
        world.runFor(0.5f);  // let a start that follows readiness happen, and the views settle
        Json next{{"ready", recorder.readies > readiesBefore},
                  {"started", recorder.starts > startsBefore}};
        if (const auto* current = LevelManager::CurrentLevel())
            next["levelNumber"] = current->LevelNumber();
        report["next"] = next;
    }

    report["views"] = recorder.views;
    report["analytics"] = recorder.analytics;
    report["store"] = {{"level", GameManagementPlayerPrefs::PlayerLevel()},
                       {"totalScore", GameManagementPlayerPrefs::PlayerTotalScore()}};
    if (options.trace) report["events"] = recorder.events;
    printReadableJson(report, out);
    out << '\n';
    return 0;
}

}  // namespace

int runSimCommand(const std::vector<std::string>& args, const char* argv0, std::ostream& out,
                  std::ostream& err) {
    SimOptions options;
    try {
        options = parseOptions(args);
    } catch (const UsageError& e) {
        err << "skystack sim: " << e.what() << '\n' << kUsage;
        return 2;
    }
    // The game's info log (cell probes, points) is noise here unless asked for.
    const platform::Log::Sink previous = platform::Log::setSink(
        [&err, verbose = options.verbose](platform::LogLevel logLevel, std::string_view message) {
            if (logLevel == platform::LogLevel::Info && !verbose) return;
            err << (logLevel == platform::LogLevel::Info
                        ? ""
                        : std::string(platform::toString(logLevel)) + ": ")
                << message << '\n';
        });
    int status = 1;
    try {
        status = simulate(options, argv0, out, err);
    } catch (const platform::ContentError& e) {
        err << "skystack sim: " << e.what() << '\n';
        status = 2;
    } catch (const std::exception& e) {
        err << "skystack sim: " << e.what() << '\n';
        status = 1;
    }
    platform::Log::setSink(previous);
    return status;
}
