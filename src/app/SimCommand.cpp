#include "app/SimCommand.h"

#include <charconv>
#include <memory>
#include <optional>

#include "app/ContentFolder.h"
#include "app/JsonPrinter.h"
#include "board/BoardNotation.h"
#include "board/GlobalValues.h"
#include "board/Grid.h"
#include "board/LevelFile.h"
#include "board/LevelTemplates.h"
#include "level/GameTypes.h"
#include "platform/Log.h"
#include "platform/Reflection.h"
#include "platform/World.h"
#include "platform/content/ContentLibrary.h"
#include "platform/tween/TweenSystem.h"
#include "presentation/Notifier.h"
#include "presentation/Score.h"
#include "presentation/TowerStackCameraHandler.h"
#include "turn/CommandHandler.h"
#include "turn/MoveBuildingsCommand.h"

namespace {

using Json = nlohmann::ordered_json;

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kMaxFramesToSettle = 60 * 60 * 10;  // ten minutes of game time
constexpr float kStrokePixels = 200.0f;
const platform::Vec2 kStrokeStart{540.0f, 960.0f};

const char* kUsage =
    "usage: skystack sim LEVEL_FILE [--swipes SWIPES] [--seed N] [--trace] [--verbose] [--content "
    "DIR]\n"
    "  --swipes   the swipes to play in order: R, L, U, D (spaces and commas are ignored)\n"
    "  --seed     seed of the random generator (default 0)\n"
    "  --trace    add an \"events\" list: swipes, commands, finished moves, notices, the end\n"
    "  --verbose  write the game's info log to stderr\n"
    "  --content  the content folder (default: the game's own)\n";

struct SimOptions {
    std::string levelFile;
    std::string swipes;
    std::uint64_t seed = 0;
    bool trace = false;
    bool verbose = false;
    std::optional<std::filesystem::path> content;
};

class UsageError : public std::runtime_error {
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
        } else if (arg == "--content") {
            options.content = valueOf(i);
        } else if (!arg.empty() && arg[0] == '-') {
            throw UsageError("unknown option " + arg);
        } else if (options.levelFile.empty()) {
            options.levelFile = arg;
        } else {
            throw UsageError("only one level file, please (got \"" + options.levelFile +
                             "\" and \"" + arg + "\")");
        }
    }
    if (options.levelFile.empty()) throw UsageError("which level file?");
    return options;
}

Json number(float value) {
    return platform::detail::shortest(value).get<double>();
}

Json cellJson(GridIndex index) {
    return Json::array({index.x, index.y});
}

// Writes down what happens, with the game time of each event.
class Recorder : public platform::Trackable {
public:
    Recorder(platform::World& world, bool trace) : world_(&world), trace_(trace) {}

    Json notices = Json::array();
    Json events = Json::array();
    bool ended = false;

    void swipe(char letter) { event("swipe", {{"direction", std::string(1, letter)}}); }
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
    void onEnd() {
        if (!ended) event("end", Json::object());
        ended = true;
    }
    void movementDone(GridIndex cell) { event("movementDone", {{"cell", cellJson(cell)}}); }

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
};

// Follows one building's finished plain moves.
class MoveWatcher : public platform::Trackable {
public:
    MoveWatcher(Building& building, Recorder& recorder)
        : building_(&building), recorder_(&recorder) {
        building.OnMovementDone.add(this, &MoveWatcher::onDone);
    }
    void onDone() {
        if (const Building* b = building_.get()) recorder_->movementDone(b->buildingIndex);
    }

private:
    platform::Handle<Building> building_;
    Recorder* recorder_;
};

bool restingForNextSwipe(CommandHandler& queue) {
    if (queue.waitingCommands() > 0) return false;
    for (const auto& sequence : queue.registeredTweens()) {
        if (sequence.isPlaying()) return false;
    }
    return true;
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

int simulate(const SimOptions& options, const char* argv0, std::ostream& out, std::ostream& err) {
    auto& registry = platform::TypeRegistry::global();
    registerGameTypes(registry);
    auto library =
        std::make_shared<platform::ContentLibrary>(findContentFolder(options.content, argv0));
    addLevelTemplates(*library);

    LevelDescription level;
    std::shared_ptr<platform::Template> board;
    try {
        level = readLevelFile(options.levelFile);
        board = compileLevel(level, *library);
    } catch (const LevelFileError& e) {
        err << "skystack sim: " << e.what() << '\n';
        return 2;
    }

    platform::World world;
    world.random().seed(options.seed);
    world.tweens().seed(options.seed);
    world.setSceneSource(library);
    world.loadScene("Environment");
    world.runFrame(kFrame);

    Recorder recorder(world, options.trace);
    Notifier::Notified.add(&recorder, &Recorder::onNotice);
    CommandHandler& queue = CommandHandler::Instance();
    queue.OnCommandExecuted.add(&recorder, &Recorder::onCommand);

    // Lay the board out and start it as the stacking level does.
    Grid* grid = world.instantiate(board->root()).getComponent<Grid>();
    auto* director = Handlers::TowerStackCameraHandler::Instance.get();
    if (director) {
        director->EnableStartCamera();
        if (const platform::VirtualCamera* stage = grid->stageCamera())
            director->PrepareGameCamera(*stage);
    }
    grid->OnNoMoreMergeAvailable.add(&recorder, &Recorder::onEnd);
    grid->Initialize();
    if (director) director->EnableInGameCamera();
    std::vector<std::unique_ptr<MoveWatcher>> watchers;
    for (const auto& handle : grid->Buildings()) {
        if (Building* b = handle.get())
            watchers.push_back(std::make_unique<MoveWatcher>(*b, recorder));
    }

    for (const char letter : options.swipes) {
        if (!world.runUntil([&] { return restingForNextSwipe(queue); }, kFrame,
                            kMaxFramesToSettle)) {
            err << "skystack sim: the board did not come to rest before swipe " << letter << '\n';
            return 1;
        }
        recorder.swipe(letter);
        world.touch().queueFingerDown(0, kStrokeStart);
        world.runFrame(kFrame);
        world.touch().queueFingerUp(0, kStrokeStart + strokeOf(letter));
        world.runFrame(kFrame);
    }
    const bool rested =
        world.runUntil([&] { return queue.waitingCommands() == 0 && !world.tweens().anyPlaying(); },
                       kFrame, kMaxFramesToSettle);
    if (!rested) {
        err << "skystack sim: the board did not come to rest after the last swipe\n";
        return 1;
    }

    const GlobalValues& tuning = GlobalValues::Instance();
    const Score* score = world.findFirst<Score>();
    Json result{{"level", level.name},
                {"tuning",
                 {{"buildingMovementTime", number(tuning.buildingMovementTime)},
                  {"buildingHeight", number(tuning.buildingHeight)}}},
                {"buildings", describeBuildings(*grid, level)},
                {"grid", describeBoard(*grid, level)},
                {"score", score ? score->scoreValue : 0},
                {"notices", recorder.notices},
                {"ended", recorder.ended}};
    if (options.trace) result["events"] = recorder.events;
    printReadableJson(result, out);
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
