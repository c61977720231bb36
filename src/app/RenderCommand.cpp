#include "app/RenderCommand.h"

#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <optional>

#include "board/LevelFile.h"
#include "headless/EglContext.h"
#include "headless/OffscreenTarget.h"
#include "headless/PngWriter.h"
#include "host/ContentFolder.h"
#include "host/Direction.h"
#include "host/GameDriver.h"
#include "host/GameSession.h"
#include "host/LevelFiles.h"
#include "level/GameManager.h"
#include "platform/Log.h"
#include "platform/World.h"
#include "platform/ui/Screen.h"
#include "render/FontAtlas.h"
#include "render/SceneRenderer.h"
#include "render/gl/Gl.h"

namespace {

using Brevant::GameManager::GameManager;

constexpr int kLargestSide = 8192;

const char* kUsage =
    "usage: skystack render LEVEL_FILE --out PICTURE.png [--swipes SWIPES] [--at SECONDS]\n"
    "                       [--size WxH] [--view start|game|lose] [--seed N] [--content DIR]\n"
    "  LEVEL_FILE  the level to show, booted as the game's only level (as sim does)\n"
    "  --out       the PNG file to write\n"
    "  --swipes    the swipes to play first: R, L, U, D (spaces and commas are ignored)\n"
    "  --at        the moment of the picture, in seconds of game time after the finger of the\n"
    "              last swipe went down, or after the tap on the start view when there are no\n"
    "              swipes (with --view start: after the level was ready; with --view lose:\n"
    "              after the level was lost). Default: the moment the board and the views\n"
    "              have come to rest\n"
    "  --size      the picture's size in pixels (default 1080x1920, a portrait phone); the\n"
    "              game's screen gets the same size\n"
    "  --view      start: the start view, before any tap (no swipes then); game (default):\n"
    "              tap start, then play the swipes; lose: as game, then the level is lost,\n"
    "              for the lose view\n"
    "  --seed      seed of the random generator (default 0)\n"
    "  --content   the content folder (default: the game's own)\n";

class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class RenderFailure : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct RenderOptions {
    std::string levelFile;
    std::filesystem::path out;
    std::vector<host::Direction> swipes;
    std::optional<double> at;
    int width = platform::Screen::kDefaultWidth;
    int height = platform::Screen::kDefaultHeight;
    bool startView = false;
    bool loseView = false;
    std::uint64_t seed = 0;
    std::optional<std::filesystem::path> content;
};

template <class T>
bool parseWhole(std::string_view text, T& value) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size();
}

void parseSize(const std::string& text, RenderOptions& options) {
    const auto x = text.find('x');
    int w = 0, h = 0;
    if (x == std::string::npos || !parseWhole(std::string_view(text).substr(0, x), w) ||
        !parseWhole(std::string_view(text).substr(x + 1), h) || w < 1 || h < 1 ||
        w > kLargestSide || h > kLargestSide) {
        throw UsageError("--size: \"" + text + "\" is not WIDTHxHEIGHT with each side from 1 to " +
                         std::to_string(kLargestSide) + " pixels (e.g. 1080x1920)");
    }
    options.width = w;
    options.height = h;
}

RenderOptions parseOptions(const std::vector<std::string>& args) {
    RenderOptions options;
    bool haveLevel = false;
    bool haveOut = false;
    const auto valueOf = [&](std::size_t& i) -> const std::string& {
        if (i + 1 >= args.size()) throw UsageError(args[i] + " needs a value");
        return args[++i];
    };
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--out") {
            const std::string& path = valueOf(i);
            if (path.empty()) throw UsageError("--out needs a file");
            options.out = path;
            haveOut = true;
        } else if (arg == "--swipes") {
            for (const char c : valueOf(i)) {
                if (c == ' ' || c == ',') continue;
                const std::optional<host::Direction> direction = host::directionFromLetter(c);
                if (!direction) {
                    throw UsageError(std::string("--swipes: \"") + c +
                                     "\" is not a swipe; use R, L, U and D");
                }
                options.swipes.push_back(*direction);
            }
        } else if (arg == "--at") {
            const std::string& text = valueOf(i);
            double seconds = 0.0;
            const auto [end, error] =
                std::from_chars(text.data(), text.data() + text.size(), seconds);
            if (error != std::errc() || end != text.data() + text.size() ||
                !std::isfinite(seconds) || seconds < 0.0 || seconds > 600.0) {
                throw UsageError("--at: \"" + text + "\" is not a number of seconds from 0 to 600");
            }
            options.at = seconds;
        } else if (arg == "--size") {
            parseSize(valueOf(i), options);
        } else if (arg == "--view") {
            const std::string& view = valueOf(i);
            if (view == "start") {
                options.startView = true;
            } else if (view == "lose") {
                options.loseView = true;
            } else if (view != "game") {
                throw UsageError("--view: \"" + view + "\" is not one of start, game, lose");
            }
        } else if (arg == "--seed") {
            const std::string& text = valueOf(i);
            if (!parseWhole(text, options.seed))
                throw UsageError("--seed: \"" + text +
                                 "\" is not a whole number from 0 to 2^64 - 1");
        } else if (arg == "--content") {
            options.content = valueOf(i);
        } else if (!arg.empty() && arg[0] == '-') {
            throw UsageError("unknown option " + arg);
        } else if (!haveLevel) {
            options.levelFile = arg;
            haveLevel = true;
        } else {
            throw UsageError("only one level file, please (got \"" + options.levelFile +
                             "\" and \"" + arg + "\")");
        }
    }
    if (!haveLevel) throw UsageError("which level file?");
    if (!haveOut) throw UsageError("where to? --out PICTURE.png is needed");
    if (options.startView && !options.swipes.empty())
        throw UsageError("--view start shows the board before the start tap: no --swipes then");
    return options;
}

// Fails early, before any work, when the picture could not be written; leaves no file.
void checkWritable(const std::filesystem::path& file) {
    std::error_code error;
    if (std::filesystem::is_directory(file, error))
        throw RenderFailure(file.string() + ": is a folder, not a file");
    const bool existed = std::filesystem::exists(file, error);
    {
        std::ofstream probe(file, std::ios::binary | std::ios::app);
        if (!probe) {
            const auto folder = file.has_parent_path() ? file.parent_path() : ".";
            throw RenderFailure(file.string() + ": cannot write here" +
                                (std::filesystem::is_directory(folder, error)
                                     ? std::string()
                                     : " (there is no folder " + folder.string() + ")"));
        }
    }
    if (!existed) std::filesystem::remove(file, error);
}

// The renderer follows the camera on every frame the game runs, so that its camera blend
// and its particles stand where a window would show them at that moment.
class RendererFollow : public platform::Trackable {
public:
    RendererFollow(host::GameDriver& game, platform::World& world, render::SceneRenderer& renderer)
        : world_(&world), renderer_(&renderer) {
        game.OnFrame.add(this, &RendererFollow::onFrame);
    }
    void onFrame() { renderer_->follow(*world_); }

private:
    platform::World* world_;
    render::SceneRenderer* renderer_;
};

int renderPicture(const RenderOptions& options, const char* argv0, std::ostream& out) {
    host::SessionOptions sessionOptions;
    sessionOptions.content = findContentFolder(options.content, argv0);
    sessionOptions.seed = options.seed;

    const LevelDescription level = readLevelFile(options.levelFile);  // LevelFileError: 2

    headless::EglContext context;  // EglError: 1
    headless::OffscreenTarget target(options.width, options.height);
    render::SceneRenderer renderer(sessionOptions.content);

    host::GameSession session(sessionOptions);
    platform::World& world = session.world();
    world.screen().setSize(options.width, options.height);
    host::GameDriver game(session);
    RendererFollow follow(game, world, renderer);

    game.bootToFirstLevel(host::singleLevelConfig(session.library(), level, options.levelFile));
    double from = world.time().time;
    if (!options.startView) {
        game.tapStart();
        for (const host::Direction direction : options.swipes)
            game.playSwipe(direction);
        from = game.lastInputTime();
    }
    if (options.loseView) {
        game.runToRest();
        GameManager::ForceLose();
        from = world.time().time;
    }
    if (options.at) {
        game.runUntilTime(from + *options.at);
    } else {
        // Rest, then a moment for what follows rest (the end of the board, the finish views).
        game.runToRest();
        game.runUntilTime(world.time().time + 1.0);
        game.runToRest();
    }

    target.bind();
    const render::Viewport viewport{options.width, options.height, 1.0f};
    const render::FrameStats stats = renderer.draw(world, viewport);
    headless::writePng(options.out, target.read());
    out << options.out.string() << ": " << options.width << "x" << options.height << ", "
        << stats.drawCalls << " draw calls, " << stats.instances << " instances\n";
    return 0;
}

}  // namespace

int runRenderCommand(const std::vector<std::string>& args, const char* argv0, std::ostream& out,
                     std::ostream& err) {
    RenderOptions options;
    try {
        options = parseOptions(args);
        checkWritable(options.out);
    } catch (const UsageError& e) {
        err << "skystack render: " << e.what() << '\n' << kUsage;
        return 2;
    } catch (const RenderFailure& e) {
        err << "skystack render: " << e.what() << '\n';
        return 2;
    }
    // Warnings and errors only: the game's info log is noise here.
    const platform::Log::Sink previous =
        platform::Log::setSink([&err](platform::LogLevel logLevel, std::string_view message) {
            if (logLevel == platform::LogLevel::Info) return;
            err << platform::toString(logLevel) << ": " << message << '\n';
        });
    int status = 1;
    try {
        status = renderPicture(options, argv0, out);
    } catch (const LevelFileError& e) {
        err << "skystack render: " << e.what() << '\n';
        status = 2;
    } catch (const platform::ContentError& e) {
        err << "skystack render: " << e.what() << '\n';
        status = 2;
    } catch (const headless::PngError& e) {
        err << "skystack render: " << e.what() << '\n';
        status = 2;
    } catch (const headless::EglError& e) {
        err << "skystack render: no offscreen OpenGL ES 3 context: " << e.what() << '\n';
        status = 1;
    } catch (const host::StepFailure& e) {
        err << "skystack render: " << e.what() << '\n';
        status = 1;
    } catch (const std::exception& e) {
        err << "skystack render: " << e.what() << '\n';
        status = 1;
    }
    platform::Log::setSink(previous);
    return status;
}
