/*
 * Plays a fixed script of game manager calls against a world that has no window, and prints each
 * call with what follows from it. DemoRun makes the calls and runs frames after each one until no
 * scene load is pending, while Narrator listens to the level manager's events and LogToStreams
 * takes over the engine's log. The store and the log sink are settings of the whole process, so
 * scope objects replace them for the run and put them back afterwards. Failures inside the run
 * travel as exceptions and become an exit status in runDemoCommand.
 */
#include "app/DemoCommand.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string_view>

#include "app/OptionParser.h"
#include "app/OptionValues.h"
#include "host/ContentFolder.h"
#include "host/GameTypes.h"
#include "host/UserDataFolder.h"
#include "level/BaseLevel.h"
#include "level/GameManagementPlayerPrefs.h"
#include "level/GameManager.h"
#include "level/LevelManager.h"
#include "platform/Handle.h"
#include "platform/Log.h"
#include "platform/Reflection.h"
#include "platform/ShortestDecimal.h"
#include "platform/Store.h"
#include "platform/World.h"
#include "platform/content/ContentLibrary.h"

namespace {

using Brevant::GameManager::GameManager;
using Brevant::GameManager::Level::BaseLevel;
using Brevant::GameManager::Level::LevelManager;

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kMaxLoadFrames = 60 * 60;  // a minute of game time
constexpr const char* kBootScene = "DemoBoot";

struct DemoOptions {
    std::optional<std::filesystem::path> store;
    std::optional<std::filesystem::path> content;
};

// "Brevant.GameManager.Demo.MyLevel" reads as "MyLevel".
std::string shortName(const std::string& typeName) {
    const auto dot = typeName.rfind('.');
    // A name without a dot is returned whole.
    return dot == std::string::npos ? typeName : typeName.substr(dot + 1);
}

// Puts the process's store back when the run ends.
class StoreScope {
public:
    // The current store is noted in the initializer, before the body replaces it. Holding it as a
    // shared pointer keeps it alive while the run uses another.
    explicit StoreScope(std::shared_ptr<platform::IntStore> store)
        : previous_(platform::sharedCurrentStore()) {
        platform::setCurrentStore(std::move(store));
    }
    ~StoreScope() { platform::setCurrentStore(previous_); }
    StoreScope(const StoreScope&) = delete;
    StoreScope& operator=(const StoreScope&) = delete;

private:
    std::shared_ptr<platform::IntStore> previous_;
};

// Writes the engine's log into the output: info lines (the listener's) on stdout, warnings
// and errors on stderr, counting the errors.
class LogToStreams {
public:
    LogToStreams(std::ostream& out, std::ostream& err) {
        // The sink captures `this` and both streams by reference. The object must therefore stay
        // where it is, which the deleted copy operations ensure, and the streams must outlive it.
        previous_ = platform::Log::setSink(
            [this, &out, &err](platform::LogLevel level, std::string_view message) {
                if (level == platform::LogLevel::Info) {
                    out << "log: " << message << '\n';
                    return;
                }
                // Only errors are counted; a warning is printed but does not change the exit
                // status.
                if (level == platform::LogLevel::Error) ++errors_;
                err << platform::toString(level) << ": " << message << '\n';
            });
    }
    ~LogToStreams() { platform::Log::setSink(previous_); }
    LogToStreams(const LogToStreams&) = delete;
    LogToStreams& operator=(const LogToStreams&) = delete;

    int errors() const { return errors_; }

private:
    platform::Log::Sink previous_;
    int errors_ = 0;
};

// Notes what the level manager built and how its scene loads progress.
class Narrator : public platform::Trackable {
public:
    // The events belong to the LevelManager class and not to one instance, so the handlers can be
    // added before a level manager exists. The destructor has to remove them again, or a later
    // event would call into a destroyed object.
    Narrator(platform::World& world, std::ostream& out) : world_(&world), out_(&out) {
        LevelManager::OnLevelReady.add(this, &Narrator::onReady);
        LevelManager::OnSceneChangeProgressChanged.add(this, &Narrator::onProgress);
    }
    ~Narrator() override {
        LevelManager::OnLevelReady.remove(this, &Narrator::onReady);
        LevelManager::OnSceneChangeProgressChanged.remove(this, &Narrator::onProgress);
    }
    Narrator(const Narrator&) = delete;
    Narrator& operator=(const Narrator&) = delete;

private:
    void onReady() {
        // Without a current level there is nothing to name, so the event passes silently.
        const BaseLevel* level = LevelManager::CurrentLevel();
        if (!level) return;
        *out_ << "  built " << shortName(level->typeName()) << " for level " << level->LevelNumber()
              << " in the scene " << world_->activeSceneName() << '\n';
    }
    // The scene's name is printed once for each load, ahead of its first progress line.
    // `loadAnnounced_` holds back the repeats, and is cleared when a report arrives with the
    // manager no longer waiting, so that the next load is announced again.
    void onProgress(float progress) {
        const LevelManager* manager = LevelManager::Instance();
        if (!loadAnnounced_ && manager && manager->PickedConfig()) {
            *out_ << "  loading the scene " << manager->PickedConfig()->SceneName() << '\n';
            loadAnnounced_ = true;
        }
        *out_ << "  scene load progress " << platform::shortestDecimal(progress) << '\n';
        if (!manager || !manager->WaitingForScene()) loadAnnounced_ = false;
    }

    platform::World* world_;
    std::ostream* out_;
    bool loadAnnounced_ = false;
};

// Pairs a static GameManager function with the name to print for it, so that the script can be
// written as a list and the output cannot name a different call from the one made.
struct Call {
    const char* name;
    void (*run)();
};

constexpr Call kStartLevel{"StartLevel", &GameManager::StartLevel};
constexpr Call kForceFinish{"ForceFinish", &GameManager::ForceFinish};
constexpr Call kForceWin{"ForceWin", &GameManager::ForceWin};
constexpr Call kForceLose{"ForceLose", &GameManager::ForceLose};
constexpr Call kSkip{"Skip", &GameManager::Skip};
constexpr Call kRetry{"Retry", &GameManager::Retry};

// Drives the game through its static calls. boot() must come first: finishWith() needs the live
// level manager that the boot scene brings, and throws without one.
class DemoRun {
public:
    DemoRun(platform::World& world, std::ostream& out) : world_(&world), out_(&out) {}

    void boot() {
        *out_ << "> boot the scene " << kBootScene << '\n';
        world_->loadScene(kBootScene);
        settle();  // the game manager builds the first level before its first frame
        // Tested here before manager() is used, so that a boot scene without a level manager gets
        // a message of its own.
        if (!LevelManager::Instance()) {
            throw std::runtime_error(std::string("the scene ") + kBootScene +
                                     " has no level manager");
        }
        if (!manager().LevelIsReady()) throw std::runtime_error("the boot built no level");
    }

    // Starts the current level unless it runs already, then calls `finish`.
    void finishWith(const Call& finish) {
        // The finish before this one may have left a level that is not running, or one that
        // already is; StartLevel is called only in the first case.
        if (!manager().LevelStarted()) call(kStartLevel);
        // StartLevel returns nothing, so the manager's state is the only sign that it worked. The
        // finish must not be called on a level that never began.
        if (!manager().LevelStarted()) throw std::runtime_error("the level did not start");
        call(finish);
    }

private:
    // Looks up the live instance at each use and keeps no pointer, because the calls and frames in
    // between can take the manager away.
    LevelManager& manager() const {
        LevelManager* live = LevelManager::Instance();
        if (!live) throw std::runtime_error("the level manager has gone");
        return *live;
    }

    // Each call is followed by settle(), so the next one finds the effects of this one complete,
    // including a scene load it set off.
    void call(const Call& c) {
        *out_ << "> GameManager." << c.name << "()\n";
        c.run();
        settle();
    }

    // Runs frames until the level manager waits for nothing: one frame at least, so that
    // replaced levels are gone, and all of a scene load.
    void settle() {
        world_->runFrame(kFrame);
        const bool loaded = world_->runUntil(
            [] {
                const LevelManager* live = LevelManager::Instance();
                // A manager that has gone also ends the wait, instead of using up all 3600 frames;
                // the next use of manager() then reports it.
                return !live || !live->WaitingForScene();
            },
            kFrame, kMaxLoadFrames);
        if (!loaded) throw std::runtime_error("a level's scene did not finish loading");
    }

    platform::World* world_;
    std::ostream* out_;
};

int runDemo(const DemoOptions& options, const char* argv0, std::ostream& out) {
    auto& registry = platform::TypeRegistry::global();
    registerGameTypes(registry);
    auto library =
        std::make_shared<platform::ContentLibrary>(findContentFolder(options.content, argv0));

    // Locals are destroyed in reverse order: the narrator goes before the world it points to, so
    // it prints nothing about the world's teardown.
    platform::World world;
    world.setSceneSource(library);
    const Narrator narrator(world, out);
    DemoRun run(world, out);

    out << "skystack demo: the level framework's demonstration levels\n";
    run.boot();
    out << "-- the level finished by each finish in turn\n";
    // The order is part of the script: each finish acts on the level that the one before it left
    // behind.
    for (const Call* finish : {&kForceFinish, &kForceWin, &kForceLose, &kSkip, &kRetry}) {
        run.finishWith(*finish);
    }
    out << "-- on to the scene-based levels\n";
    for (const Call* finish : {&kSkip, &kSkip, &kForceWin})
        run.finishWith(*finish);

    // Read while the run's own store is still the current one; the earlier store comes back only
    // after this function has returned.
    out << "stored progress: level "
        << Brevant::GameManager::Utils::GameManagementPlayerPrefs::PlayerLevel() << ", total score "
        << GameManager::TotalScore() << '\n';
    return 0;
}

}  // namespace

int runDemoCommand(const std::vector<std::string>& args, const char* argv0, std::ostream& out,
                   std::ostream& err) {
    DemoOptions options;
    OptionParser parser("demo");
    parser
        .value("--store", "PATH", "keep the progress in the file at PATH (default: in memory)",
               [&options](const std::string& text) { options.store = pathValue("--store", text); })
        .value("--content", "DIR", "the content folder (default: the game's own)",
               [&options](const std::string& text) {
                   options.content = pathValue("--content", text);
               });
    if (const auto status = parseCommandLine(parser, args, out, err)) return *status;

    std::shared_ptr<platform::IntStore> store;
    if (options.store) {
        // The store's folder is checked before the store is made, so a bad path ends with status 2
        // and no level is played.
        if (const auto problem = host::storeFolderProblem(*options.store)) {
            err << "skystack demo: --store " << options.store->string() << ": " << *problem << '\n';
            return 2;
        }
        store = std::make_shared<platform::FileStore>(
            *options.store, Brevant::GameManager::Utils::GameManagementPlayerPrefs::Keys());
    } else {
        store = std::make_shared<platform::MemoryStore>();
    }
    int status = 1;
    {
        // The sink is set before the store and so put back after it. The world lives inside
        // runDemo and is gone before either is put back, whether the run returns or throws.
        const LogToStreams log(out, err);
        const StoreScope storeScope(std::move(store));
        try {
            status = runDemo(options, argv0, out);
        } catch (const platform::ContentError& e) {
            err << "skystack demo: " << e.what() << '\n';
            status = 2;
        } catch (const std::exception& e) {
            err << "skystack demo: " << e.what() << '\n';
            status = 1;
        }
        // An error that was only logged still fails the run. The count includes errors logged
        // during the world's teardown, since runDemo has returned by now. A status already set by
        // an exception is kept.
        if (status == 0 && log.errors() > 0) {
            err << "skystack demo: the run met " << log.errors() << " error(s)\n";
            status = 1;
        }
    }
    return status;
}
