/*
 * Plays one level without a window up to a chosen moment and writes that frame as a PNG file. The
 * command line is read into RenderOptions and the output path is tried before any costly work;
 * then the game runs while the GPU starts, one frame is drawn, and a second thread filters and
 * writes the pixels. The result line is printed only after that thread has finished, so it stands
 * for a written file. Failures travel as exceptions up to runRenderCommand, which gives 2 for
 * input or files it cannot use and 1 for the rest.
 */
#include "app/RenderCommand.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <future>
#include <optional>

#include "app/OptionParser.h"
#include "app/OptionValues.h"
#include "app/TowersShown.h"
#include "board/ColourVision.h"
#include "board/Grid.h"
#include "format/Direction.h"
#include "format/LevelFile.h"
#include "headless/EglContext.h"
#include "headless/OffscreenStart.h"
#include "headless/PngWriter.h"
#include "host/BoardWatch.h"
#include "host/ContentFolder.h"
#include "host/GameActions.h"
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
#include "render/gl/IdPass.h"

namespace {

using Brevant::GameManager::GameManager;

// Bounds one side only; 8192x8192 is about 67 million pixels and is still refused by kMostPixels.
constexpr int kLargestSide = 8192;
// What a pixel of a picture costs in memory while it is made: four samples of colour and of
// depth, the resolved colour, the pixels read back and their PNG rows. Pictures whose buffers
// would pass a gigabyte are refused before any is made.
constexpr std::int64_t kBytesAPixel = 4 * 4 + 4 * 4 + 4 + 4 + 4;
constexpr std::int64_t kMostBufferBytes = std::int64_t{1} << 30;
// 2^30 bytes at 44 bytes a pixel come to 24,403,223 pixels, which messages show as 24.4 million.
constexpr std::int64_t kMostPixels = kMostBufferBytes / kBytesAPixel;

// Rounds to a tenth of a million in whole numbers: 16,777,216 gives 168 tenths, "16.8 million".
// Meant for counts from 0 up.
std::string millions(std::int64_t n) {
    const std::int64_t tenths = (n + 50'000) / 100'000;
    return std::to_string(tenths / 10) + "." + std::to_string(tenths % 10) + " million";
}

// An output path that cannot be written. It has its own type so that runRenderCommand can answer
// it with status 2.
class RenderFailure : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// What the command line asked for; the initial values are the command's defaults.
struct RenderOptions {
    std::string levelFile;
    std::filesystem::path out;
    std::vector<host::PlayStep> swipes;
    // Empty means "wait until all is at rest". 0 is a moment of its own, so it cannot serve as the
    // mark for a missing option.
    std::optional<double> at;
    int width = platform::Screen::kDefaultWidth;
    int height = platform::Screen::kDefaultHeight;
    // At most one of these two is true; with both false the picture shows the game after the start
    // tap.
    bool startView = false;
    bool loseView = false;
    std::uint64_t seed = 0;
    std::optional<std::filesystem::path> content;
    Vision seenAs = Vision::Normal;
    bool report = false;
};

// The picture as the eye of `vision` sees it, pixel by pixel.
void seeAs(headless::Image& picture, Vision vision) {
    // One step is one RGBA pixel. The alpha byte is left as it is, and the i + 3 test keeps the
    // loop inside the buffer if the size is not a multiple of four.
    for (std::size_t i = 0; i + 3 < picture.rgba.size(); i += 4) {
        std::uint8_t* p = &picture.rgba[i];
        const platform::Color seen =
            seenWith({p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, 1.0f}, vision);
        // Rounded, not cut off: 0.999 * 255 is 254.7 and has to become 255, or the picture would
        // darken slightly.
        p[0] = static_cast<std::uint8_t>(std::lround(seen.r * 255.0f));
        p[1] = static_cast<std::uint8_t>(std::lround(seen.g * 255.0f));
        p[2] = static_cast<std::uint8_t>(std::lround(seen.b * 255.0f));
    }
}

// The options of render, read into `o`.
OptionParser optionsOf(RenderOptions& o) {
    OptionParser parser("render", "LEVEL_FILE");
    parser
        .operand("LEVEL_FILE", "the level to show, booted as the game's only level (as sim does)",
                 [&o](const std::string& file) {
                     if (!o.levelFile.empty()) {
                         throw UsageError("only one level file, please (got \"" + o.levelFile +
                                          "\" and \"" + file + "\")");
                     }
                     o.levelFile = file;
                 })
        .required("which level file?")
        .value("--out", "PICTURE.png", "the PNG file to write",
               [&o](const std::string& path) {
                   if (path.empty()) throw UsageError("--out needs a file");
                   o.out = path;
               })
        .required("where to? --out PICTURE.png is needed")
        .value("--swipes", "SWIPES",
               "the swipes to play first: R, L, U, D, and undo (or Z) to take the last one back "
               "(spaces and commas are ignored)",
               [&o](const std::string& text) {
                   // The whole string is read before anything is added, so a bad one leaves the
                   // list untouched. Steps are appended, not replaced.
                   const std::vector<host::PlayStep> steps = playStepList("--swipes", text);
                   o.swipes.insert(o.swipes.end(), steps.begin(), steps.end());
               })
        .value("--at", "SECONDS",
               "the moment of the picture, in seconds of game time after the finger of the last "
               "swipe went down, or after the tap on the start view when there are no swipes "
               "(with --view start: after the level was ready; with --view lose: after the "
               "level was lost). Default: the moment the board and the views have come to rest",
               [&o](const std::string& text) { o.at = secondsFrom("--at", text, 0.0, 600.0); })
        .value("--size", "WxH",
               "the picture's size in pixels (default 1080x1920, a portrait phone; at most " +
                   millions(kMostPixels) +
                   " pixels, whose buffers take 1 GB); the game's screen gets the same size",
               [&o](const std::string& text) {
                   const Size size = sizeOf("--size", text, 1, kLargestSide, "1080x1920");
                   // Kept in 64 bits for the message below: 8192x8192 pixels times 44 bytes is
                   // 2,952,790,016, more than a 32-bit int holds. Adding 2^29 before the shift
                   // rounds to the nearest gigabyte, here 3.
                   const std::int64_t pixels = std::int64_t{size.width} * size.height;
                   if (pixels > kMostPixels)
                       throw UsageError("--size " + text + ": " + millions(pixels) +
                                        " pixels would take " +
                                        std::to_string((pixels * kBytesAPixel + (1 << 29)) >> 30) +
                                        " GB of buffers; at most " + millions(kMostPixels) +
                                        " (4096x4096 is " + millions(4096 * 4096) + ")");
                   o.width = size.width;
                   o.height = size.height;
               })
        .value("--view", "start|game|lose",
               "start: the start view, before any tap (no swipes then); game (default): tap "
               "start, then play the swipes; lose: as game, then the level is lost, for the "
               "lose view",
               [&o](const std::string& text) {
                   const std::string view = oneOf("--view", text, {"start", "game", "lose"});
                   // Both flags are set from the same word, so "game" clears both and they never
                   // stand together.
                   o.startView = view == "start";
                   o.loseView = view == "lose";
               })
        .value("--seed", "N", "seed of the random generator (default 0)",
               [&o](const std::string& text) { o.seed = unsignedNumber("--seed", text); })
        .value("--see-as", "normal|protanopia|deuteranopia|tritanopia",
               "the picture as an eye without red, green or blue cones sees it (Machado, "
               "Oliveira and Fernandes 2009, at full severity); default: normal",
               [&o](const std::string& text) {
                   const std::string vision = oneOf(
                       "--see-as", text, {"normal", "protanopia", "deuteranopia", "tritanopia"});
                   // The word has to match only the beginning of a vision's name, which may go on
                   // after it. oneOf has already refused anything but the four full words, so a
                   // fragment cannot match here.
                   for (const Vision v : kVisions) {
                       if (nameOf(v).starts_with(vision)) o.seenAs = v;
                   }
               })
        .flag("--report",
              "after the picture's line, one line per free tower: how much of it shows, "
              "against what it would show alone on the board",
              [&o] { o.report = true; })
        .value("--content", "DIR", "the content folder (default: the game's own)",
               [&o](const std::string& text) { o.content = pathValue("--content", text); });
    return parser;
}

// Fails early, before any work, when the picture could not be written; leaves no file.
void checkWritable(const std::filesystem::path& file) {
    // The error_code overloads report through `error` instead of throwing; a query that fails
    // counts as "no".
    std::error_code error;
    if (std::filesystem::is_directory(file, error))
        throw RenderFailure(file.string() + ": is a folder, not a file");
    // Has to be asked before the probe, which creates a missing file.
    const bool existed = std::filesystem::exists(file, error);
    {
        // Append mode opens an existing picture without emptying it. The inner block closes the
        // probe before the file is removed below.
        std::ofstream probe(file, std::ios::binary | std::ios::app);
        if (!probe) {
            // A bare name such as "a.png" has no parent path; it lies in the current folder.
            const auto folder = file.has_parent_path() ? file.parent_path() : ".";
            throw RenderFailure(file.string() + ": cannot write here" +
                                (std::filesystem::is_directory(folder, error)
                                     ? std::string()
                                     : " (there is no folder " + folder.string() + ")"));
        }
    }
    // Only a file the probe made is removed; one that was there before stays.
    if (!existed) std::filesystem::remove(file, error);
}

// The draw state follows the camera on every frame the game runs, so that its camera blend
// and its particles stand where a window would show them at that moment. The game plays
// before the renderer is made (its GPU starts meanwhile), which then takes the state over.
class StateFollow : public platform::Trackable {
public:
    // Keeps a pointer to the world and registers with the game's frame event, so it has to be made
    // before the first frame that should count.
    StateFollow(host::GameDriver& game, platform::World& world) : world_(&world) {
        game.OnFrame.add(this, &StateFollow::onFrame);
    }
    void onFrame() { state_.follow(*world_); }
    // What was followed; no frame of the game may run after.
    render::DrawState taken() { return std::move(state_); }

private:
    platform::World* world_;
    render::DrawState state_;
};

// A picture drawn and read back, whose PNG is being written while the GPU is let go.
struct DrawnPicture {
    // Carries the writer's exception to whoever calls get(). As it comes from std::async, its
    // destructor also waits for the task, so the thread does not outlive an early exit.
    std::future<void> written;
    std::string line;    // what the picture holds, said once it is written
    std::string report;  // --report's lines
};

// Boots the level, plays it to the asked moment, draws that one frame and returns while the PNG
// may still be in the making. The writing task holds `options` by reference, so they have to live
// until `written` is done.
DrawnPicture drawPicture(const RenderOptions& options, const char* argv0) {
    host::SessionOptions sessionOptions;
    sessionOptions.content = findContentFolder(options.content, argv0);
    sessionOptions.seed = options.seed;

    // Read before the GPU is started, so that a bad file ends the command without that cost.
    const LevelDescription level = readLevelFile(options.levelFile);  // LevelFileError: 2

    // The GPU's start takes longer than the font's opening and the game's boot and play, which
    // run meanwhile.
    headless::OffscreenStart gpuStart(options.width, options.height);  // EglError: 1
    render::OpenedFont font = render::SceneRenderer::openFont(sessionOptions.content);

    host::GameSession session(sessionOptions);
    platform::World& world = session.world();
    // The same size as the viewport below, set before the boot so that the game has it from its
    // first frame.
    world.screen().setSize(options.width, options.height);
    host::GameDriver game(session);
    StateFollow follow(game, world);
    // A dead end shows as a player's host shows it.
    host::BoardWatch watch(world, session.library(), host::kWholePace, host::retryLevel);
    watch.follow(game);

    game.bootToFirstLevel(host::singleLevelConfig(session.library(), level, options.levelFile));
    // The moment --at counts from: the level being ready, replaced below by the last input and
    // then by the loss. With the last swipe at 3.0 and --at 0.5 the picture shows 3.5.
    double from = world.time().time;
    if (!options.startView) {
        game.tapStart();
        game.play(options.swipes);
        from = game.lastInputTime();
    }
    if (options.loseView) {
        // Lets the swipes finish first, so that the level is lost on a settled board and `from` is
        // the time of the loss itself.
        game.runToRest();
        GameManager::ForceLose();
        from = world.time().time;
    }
    if (options.at) {
        game.runUntilTime(from + *options.at);
    } else {
        // Rest, then a moment for what follows rest (the end of the board, the finish views).
        game.runToRest();
        // Something may start moving during this second; the second runToRest waits for that too.
        game.runUntilTime(world.time().time + 1.0);
        game.runToRest();
    }

    headless::OffscreenGpu& gpu = gpuStart.ready();
    // Made after the GPU is ready and declared after gpuStart, so it is also destroyed first,
    // while the GPU is still there for it to release what it holds.
    render::SceneRenderer renderer(std::move(font));
    // The game's last frame has run by now, as taken() demands: it moves the state out.
    renderer.takeOver(follow.taken());
    gpu.target.bind();
    const render::Viewport viewport{options.width, options.height, 1.0f};
    const render::FrameStats stats = renderer.draw(world, viewport);

    // read() below runs while the lambda's capture is made, on this thread, where the GL context
    // is in use. The task itself gets plain pixels and makes no GL calls.
    DrawnPicture drawn;
    // The picture is filtered and compressed while the renderer and the GPU are let go.
    drawn.written =
        std::async(std::launch::async, [&options, picture = gpu.target.read()]() mutable {
            if (options.seenAs != Vision::Normal) seeAs(picture, options.seenAs);
            headless::writePng(options.out, picture);
        });
    drawn.line = options.out.string() + ": " + std::to_string(options.width) + "x" +
                 std::to_string(options.height) + ", " + std::to_string(stats.drawCalls) +
                 " draw calls, " + std::to_string(stats.instances) + " instances, " +
                 std::to_string(stats.triangles) + " triangles\n";
    // Measured here and kept as text, because the renderer, the world and the GPU are gone once
    // this function returns.
    if (options.report) {
        const render::SceneSnapshot* frame = renderer.lastFrame();
        const Grid* grid = world.findFirst<Grid>();
        // Without a frame, a camera or a grid there is nothing to measure; that gives a line in
        // the report, not a failure.
        if (frame && frame->camera && grid) {
            render::gl::IdPass pass;
            for (const TowerShown& tower :
                 measureTowersShown(pass, world, *grid, level, *frame->camera, viewport))
                drawn.report += "  " + describe(tower) + '\n';
        } else {
            drawn.report += "  no board in the picture\n";
        }
    }
    return drawn;
}

int renderPicture(const RenderOptions& options, const char* argv0, std::ostream& out) {
    DrawnPicture drawn = drawPicture(options, argv0);
    // Waits for the file and throws again what the writer threw, so nothing reaches `out` for a
    // picture that failed.
    drawn.written.get();  // PngError: 2
    out << drawn.line << drawn.report;
    return 0;
}

}  // namespace

int runRenderCommand(const std::vector<std::string>& args, const char* argv0, std::ostream& out,
                     std::ostream& err) {
    RenderOptions options;
    const OptionParser parser = optionsOf(options);
    if (const auto status = parseCommandLine(parser, args, out, err)) return *status;
    // A rule between two options, which may come in either order, so it is checked once all of
    // them are read.
    if (options.startView && !options.swipes.empty()) {
        err << "skystack render: --view start shows the board before the start tap: no --swipes "
               "then\n"
            << parser.usage();
        return 2;
    }
    try {
        // Has a try of its own: in the chain below, a RenderFailure would fall to the general
        // handler and give status 1 instead of 2.
        checkWritable(options.out);
    } catch (const RenderFailure& e) {
        err << "skystack render: " << e.what() << '\n';
        return 2;
    }
    // Warnings and errors only: the game's info log is noise here.
    const platform::Log::Sink previous =
        platform::Log::setSink([&err](platform::LogLevel logLevel, std::string_view message) {
            // The sink holds `err` by reference, so it must not stay installed after this function
            // returns.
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
        // The general handler has to come last; placed higher, it would take the exceptions that
        // have their own status above.
        err << "skystack render: " << e.what() << '\n';
        status = 1;
    }
    // Reached after success and after each failure caught above, so the earlier sink is back
    // before the caller goes on.
    platform::Log::setSink(previous);
    return status;
}
