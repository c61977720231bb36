// The real desktop program in a real window: its own Xvfb server, real pointer events
// through xdotool, and the automation lines on its standard output as the only way of
// knowing what the window shows. Every wait is on a line, with a generous deadline; there
// are no sleeps. Xvfb and the game are ended on every way out of the test (ChildProcess).

#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "support/ChildProcess.h"
#include "support/TempFolder.h"

namespace {

using Json = nlohmann::json;
using testing_support::ChildProcess;
using namespace std::chrono_literals;

// Sanitizer builds run slowly under a software renderer: deadlines are for hangs, not speed.
constexpr auto kStartDeadline = 60s;
constexpr auto kStepDeadline = 30s;

// An X server of our own, on a display number it picks itself (-displayfd).
class VirtualDisplay {
public:
    explicit VirtualDisplay(const testing_support::TempFolder& folder)
        : server_({"Xvfb", "-displayfd", "1", "-screen", "0", "1280x1024x24", "-nolisten", "tcp"},
                  folder / "xvfb.log") {
        const auto number = server_.readLine(kStartDeadline);
        if (!number || number->empty())
            throw std::runtime_error(
                "Xvfb did not start (is the xvfb package installed? "
                "scripts/install-deps.sh installs it); see " +
                (folder / "xvfb.log").string());
        name_ = ":" + *number;
    }
    const std::string& name() const { return name_; }

private:
    ChildProcess server_;
    std::string name_;
};

class WindowedGame {
public:
    // `audioDriver`: SDL's; "alsa" on a machine without a sound card finds none.
    // `extra`: more arguments and environment for the game.
    struct Extra {
        std::vector<std::string> arguments;
        std::map<std::string, std::string> environment;
    };
    WindowedGame(const VirtualDisplay& display, const testing_support::TempFolder& folder,
                 const std::string& log, const std::string& audioDriver = "dummy",
                 const Extra& extra = {})
        : display_(display.name()),
          process_(arguments(folder, extra), folder / log,
                   environment(display, folder, audioDriver, extra)),
          log_(folder / log) {}

    // Reads automation lines until one satisfies `wanted`; fails the test with the last
    // state seen when the deadline passes or the game ends first.
    Json waitFor(const std::string& what, const std::function<bool(const Json&)>& wanted,
                 std::chrono::seconds deadline = kStepDeadline) {
        const auto until = std::chrono::steady_clock::now() + deadline;
        for (;;) {
            if (!last_.is_null() && wanted(last_)) return last_;
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                until - std::chrono::steady_clock::now());
            const auto line = left.count() > 0 ? process_.readLine(left) : std::nullopt;
            if (!line) {
                ADD_FAILURE() << "waited in vain for " << what << "; last state: " << last_.dump()
                              << "\nthe game's stderr:\n"
                              << stderrText();
                throw std::runtime_error("gave up waiting for " + what);
            }
            last_ = Json::parse(*line);
        }
    }

    std::string windowId() {
        if (windowId_.empty()) {
            const std::string found = xdotool({"search", "--sync", "--name", "^Skystack$"});
            windowId_ = found.substr(0, found.find('\n'));
        }
        return windowId_;
    }

    void click(double x, double y) {
        xdotool({"mousemove", "--window", windowId(), whole(x), whole(y), "click", "1"});
    }

    void drag(double x0, double y0, double x1, double y1) {
        xdotool({"mousemove", "--window", windowId(), whole(x0), whole(y0), "mousedown", "1",
                 "mousemove", "--window", windowId(), whole(x1), whole(y1), "mouseup", "1"});
    }

    void resize(int width, int height) {
        xdotool(
            {"windowsize", "--sync", windowId(), std::to_string(width), std::to_string(height)});
    }

    void key(const std::string& name) {
        xdotool({"windowfocus", "--sync", windowId(), "key", "--window", windowId(), name});
    }

    std::optional<int> waitForExit() { return process_.wait(kStepDeadline); }
    pid_t pid() const { return process_.pid(); }

    std::string stderrText() const {
        std::ifstream in(log_);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

private:
    static std::string whole(double value) { return std::to_string(static_cast<long>(value)); }

    static std::vector<std::string> arguments(const testing_support::TempFolder& folder,
                                              const Extra& extra) {
        std::vector<std::string> all{SKYSTACK_BINARY, "play",
                                     "--window",      "--automation",
                                     "--store",       (folder / "progress.json").string()};
        all.insert(all.end(), extra.arguments.begin(), extra.arguments.end());
        return all;
    }
    static std::map<std::string, std::string> environment(const VirtualDisplay& display,
                                                          const testing_support::TempFolder& folder,
                                                          const std::string& audioDriver,
                                                          const Extra& extra) {
        std::map<std::string, std::string> all{
            {"DISPLAY", display.name()},
            {"SDL_AUDIODRIVER", audioDriver},
            {"SKYSTACK_ANALYTICS", (folder / "analytics.jsonl").string()},
            {"XDG_DATA_HOME", folder.path().string()},
            {"LSAN_OPTIONS",
             std::string("suppressions=") + SKYSTACK_LSAN_SUPPRESSIONS + ":print_suppressions=0"}};
        all.insert(extra.environment.begin(), extra.environment.end());
        return all;
    }

    std::string xdotool(std::vector<std::string> arguments) {
        arguments.insert(arguments.begin(), "xdotool");
        return testing_support::runToEnd(arguments, kStepDeadline, {{"DISPLAY", display_}});
    }

    std::string display_;
    ChildProcess process_;
    std::filesystem::path log_;
    Json last_;
    std::string windowId_;
};

bool viewIs(const Json& state, const char* view) {
    return state["view"] == view;
}

// The button of that name on an automation line, or null.
Json buttonNamed(const Json& state, const std::string& name) {
    for (const Json& button : state["buttons"]) {
        if (button["name"] == name) return button;
    }
    return nullptr;
}

bool hasText(const Json& state, const std::string& text) {
    for (const Json& shown : state["texts"]) {
        if (shown["text"] == text) return true;
    }
    return false;
}

// Clicks the middle of the button of that name once the state shows it taking taps.
void clickButton(WindowedGame& game, const std::string& name) {
    const Json state = game.waitFor(name + " to take taps", [&](const Json& s) {
        const Json button = buttonNamed(s, name);
        return !button.is_null() && !button.contains("disabled") && !s["moving"].get<bool>();
    });
    const Json button = buttonNamed(state, name);
    game.click(button["x"].get<double>() + button["width"].get<double>() / 2,
               button["y"].get<double>() + button["height"].get<double>() / 2);
}

// The first shortest solution of a level, as `skystack solve` finds it: "R", "L D", ...
std::string solutionOf(const std::string& levelFile) {
    const Json solved =
        Json::parse(testing_support::runToEnd({SKYSTACK_BINARY, "solve", levelFile}));
    if (!solved["solved"].get<bool>()) throw std::runtime_error(levelFile + " has no solution");
    return solved["solutions"][0]["swipes"].get<std::string>();
}

// A drag of 200 window units from the window's middle, in the direction of a swipe letter
// (window y grows downward, so an upward swipe drags toward smaller y).
void swipe(WindowedGame& game, char letter) {
    const double x = 270, y = 480, reach = 200;
    const double dx = letter == 'R' ? reach : letter == 'L' ? -reach : 0;
    const double dy = letter == 'D' ? reach : letter == 'U' ? -reach : 0;
    game.drag(x, y, x + dx, y + dy);
}

TEST(WindowEndToEnd, PlaysTheFirstLevelWithRealPointerEventsAndContinuesAfterARelaunch) {
    const testing_support::TempFolder folder;
    const VirtualDisplay display(folder);
    const std::string solution =
        solutionOf(std::string(SKYSTACK_CONTENT_DIR) + "/levels/01-first-steps.json");
    ASSERT_FALSE(solution.empty());

    {
        WindowedGame game(display, folder, "first-run.err");
        const Json start = game.waitFor(
            "the start view with its button",
            [](const Json& s) {
                return viewIs(s, "TapToStartView") && !buttonNamed(s, "StartButton").is_null();
            },
            kStartDeadline);
        EXPECT_EQ(start["level"], 1);
        EXPECT_EQ(start["levelName"], "First steps");

        const Json button = buttonNamed(start, "StartButton");
        game.click(button["x"].get<double>() + button["width"].get<double>() / 2,
                   button["y"].get<double>() + button["height"].get<double>() / 2);
        Json state = game.waitFor("the level to start", [](const Json& s) {
            return viewIs(s, "InGameView") && !s["buildings"].empty() && !s["moving"].get<bool>();
        });
        EXPECT_EQ(state["score"], "0");

        game.key("h");
        // Its direction is the headless tests' business; here, that the key reaches it.
        game.waitFor("the hint's arrow", [](const Json& s) {
            return s["hint"].is_string() && s["hint"].get<std::string>().size() == 1;
        });

        for (const char letter : solution) {
            if (letter == ' ') continue;
            const Json before = state["buildings"];
            swipe(game, letter);
            state = game.waitFor(std::string("the board to change after the swipe ") + letter,
                                 [&](const Json& s) {
                                     return s["buildings"] != before && !s["moving"].get<bool>();
                                 });
        }
        state = game.waitFor("the win view", [](const Json& s) { return viewIs(s, "WinView"); });
        EXPECT_NE(state["score"], "0") << "the stacks scored";

        // M and the sound button, which says what it does.
        game.key("m");
        game.waitFor("the sound to be muted",
                     [](const Json& s) { return s["muted"] == true && hasText(s, "Sound off"); });
        clickButton(game, "SoundButton");
        game.waitFor("the sound button to unmute",
                     [](const Json& s) { return s["muted"] == false && hasText(s, "Sound on"); });
        clickButton(game, "SoundButton");
        game.waitFor("the sound button to mute", [](const Json& s) { return s["muted"] == true; });
        game.key("q");
        EXPECT_EQ(game.waitForExit(), 0) << game.stderrText();
    }

    {
        WindowedGame game(display, folder, "second-run.err");
        const Json start = game.waitFor(
            "the start view after the relaunch",
            [](const Json& s) { return viewIs(s, "TapToStartView") && !s["level"].is_null(); },
            kStartDeadline);
        EXPECT_EQ(start["level"], 2) << "the next level was stored";
        EXPECT_EQ(start["muted"], true) << "and so was the mute setting";
        game.waitFor("the sound button to say so",
                     [](const Json& s) { return hasText(s, "Sound off"); });

        // The screen follows the window: the start view's button spans it.
        game.resize(720, 720);
        game.waitFor("the start button to fill the resized window", [](const Json& s) {
            const Json button = buttonNamed(s, "StartButton");
            return !button.is_null() && button["width"] == 720 && button["height"] == 720;
        });
        game.key("Return");
        game.waitFor("Enter to start the level",
                     [](const Json& s) { return viewIs(s, "InGameView"); });
        game.key("q");
        EXPECT_EQ(game.waitForExit(), 0) << game.stderrText();
    }
}

// The shortest way into a dead end, as `skystack check` finds it: "U", "D L", ...
std::string wayIntoDeadEnd(const std::string& levelFile) {
    const Json checked =
        Json::parse(testing_support::runToEnd({SKYSTACK_BINARY, "check", "--json", levelFile}))[0];
    return checked.value("wayIntoDeadEnd", "");
}

// Swipes along `way`, each once the board rests, and returns the state after the last.
Json swipeAlong(WindowedGame& game, const std::string& way) {
    Json state = game.waitFor("the board to rest", [](const Json& s) {
        return viewIs(s, "InGameView") && !s["moving"].get<bool>();
    });
    for (const char letter : way) {
        if (letter == ' ') continue;
        const Json before = state["buildings"];
        swipe(game, letter);
        state = game.waitFor(
            std::string("the swipe ") + letter + " to play out",
            [&](const Json& s) { return s["buildings"] != before && !s["moving"].get<bool>(); });
    }
    return state;
}

// What the stores say as they open shows in the window's notice: one closes by a click on
// its OK, the next by Escape, which closes the notice and leaves the game running.
TEST(WindowEndToEnd, WarningsShowInANoticeThatAClickOrEscapeCloses) {
    const testing_support::TempFolder folder;
    const VirtualDisplay display(folder);
    folder.write("progress.json", R"({"Brevant_CurrentLevel": 3)");
    folder.write("settings.json", R"({"muted": "yes"})");
    WindowedGame game(display, folder, "notices.err");
    const auto noticeShown = [](const Json& s) { return !buttonNamed(s, "NoticeOk").is_null(); };
    const Json first = game.waitFor("the first notice", noticeShown, kStartDeadline);
    clickButton(game, "NoticeOk");
    const Json second = game.waitFor("the second notice", [&](const Json& s) {
        return noticeShown(s) && s["texts"] != first["texts"];
    });
    game.key("Escape");
    // Escape closed the notice and left the game running on to its start view.
    game.waitFor("the start view without a notice",
                 [&](const Json& s) { return !noticeShown(s) && viewIs(s, "TapToStartView"); });
    std::string said;
    for (const Json* state : {&first, &second})
        for (const Json& shown : (*state)["texts"])
            said += shown["text"].get<std::string>() + " ";
    EXPECT_NE(said.find("progress.json"), std::string::npos) << said;
    EXPECT_NE(said.find("settings.json"), std::string::npos) << said;
}

// A reset of the graphics (SIGUSR1 stands for the driver's, which no driver gives on demand)
// mid-level: the board stands as it was, and the game plays on in the new context.
TEST(WindowEndToEnd, AGraphicsResetMidLevelKeepsTheBoardAndPlaysOn) {
    const testing_support::TempFolder folder;
    const VirtualDisplay display(folder);
    folder.write("progress.json", R"({"Brevant_CurrentLevel": 1})");
    WindowedGame game(display, folder, "reset.err", "dummy",
                      {{"--stats"}, {{"SKYSTACK_TEST_CONTEXT_RESETS", "1"}}});
    clickButton(game, "StartButton");
    const auto resting = [](const Json& s) {
        return viewIs(s, "InGameView") && !s["buildings"].empty() && !s["moving"].get<bool>();
    };
    const Json started = game.waitFor("the level to start", resting, kStartDeadline);
    const std::string solution =
        solutionOf(std::string(SKYSTACK_CONTENT_DIR) + "/levels/02-line-them-up.json");
    ASSERT_GE(solution.size(), 2U);
    swipe(game, solution[0]);
    const Json moved = game.waitFor("the first swipe", [&](const Json& s) {
        return resting(s) && s["buildings"] != started["buildings"];
    });

    ASSERT_EQ(::kill(game.pid(), SIGUSR1), 0);
    game.key("F5");  // any event wakes the waiting window at once
    swipe(game, solution[1]);
    game.waitFor("the win after the reset", [](const Json& s) { return viewIs(s, "WinView"); });
    game.key("q");
    EXPECT_EQ(game.waitForExit(), 0) << game.stderrText();
    EXPECT_NE(game.stderrText().find("\"graphicsResets\":1"), std::string::npos)
        << game.stderrText();
    EXPECT_EQ(moved["swipes"], 1);
}

TEST(WindowEndToEnd, DeadEndsShowTheLoseViewAndTheButtonsUndoRetryAndSkipByMouse) {
    const testing_support::TempFolder folder;
    const VirtualDisplay display(folder);
    folder.write("progress.json", R"({"Brevant_CurrentLevel": 14, "Brevant_TotalScore": 0})");
    // ALSA, which finds no sound card on a test machine, must not put lines of its own on
    // standard error: the game says once that it plays without sound.
    WindowedGame game(display, folder, "dead-ends.err", "alsa");
    clickButton(game, "StartButton");
    const Json start = game.waitFor("level 15 to start", [](const Json& s) {
        return viewIs(s, "InGameView") && !s["buildings"].empty() && !s["moving"].get<bool>();
    });
    EXPECT_EQ(start["level"], 15);
    EXPECT_EQ(buttonNamed(start, "UndoButton")["disabled"], true) << "nothing to undo yet";

    // The in-game buttons.
    clickButton(game, "HintButton");
    game.waitFor("the hint", [](const Json& s) { return s["hint"].is_string(); });
    swipeAlong(game, "U");
    clickButton(game, "UndoButton");
    game.waitFor("the undo button to take the swipe back",
                 [&](const Json& s) { return s["buildings"] == start["buildings"]; });
    swipeAlong(game, "U");
    clickButton(game, "RetryButton");
    game.waitFor("the retry button to play the level again", [&](const Json& s) {
        return viewIs(s, "InGameView") && s["buildings"] == start["buildings"];
    });
    swipeAlong(game, "U");
    game.key("BackSpace");
    game.waitFor("Backspace to undo",
                 [&](const Json& s) { return s["buildings"] == start["buildings"]; });

    // A dead end on each level that means its dead ends, reached by skipping to it.
    for (const auto& [number, file] : {std::pair{15, "15-thin-ice.json"},
                                       {19, "19-knife-edge.json"},
                                       {24, "24-house-of-cards.json"},
                                       {29, "29-last-light.json"}}) {
        SCOPED_TRACE(file);
        for (int level = game.waitFor("a level to play",
                                      [](const Json& s) {
                                          return viewIs(s, "InGameView") &&
                                                 !s["moving"].get<bool>();
                                      })["level"];
             level < number;) {
            game.key("n");  // skips to the next level, which starts at once
            level = game.waitFor("the next level", [&](const Json& s) {
                return s["level"] == level + 1 && viewIs(s, "InGameView");
            })["level"];
        }
        const Json first = game.waitFor("the level's start", [&](const Json& s) {
            return s["level"] == number && !s["buildings"].empty() && !s["moving"].get<bool>();
        });
        const std::string way =
            wayIntoDeadEnd(std::string(SKYSTACK_CONTENT_DIR) + "/levels/" + file);
        ASSERT_FALSE(way.empty());
        swipeAlong(game, way.substr(0, way.size() - 1));
        const Json beforeLast =
            game.waitFor("rest", [](const Json& s) { return !s["moving"].get<bool>(); });
        swipe(game, way.back());
        game.waitFor("the lose view of the dead end",
                     [&](const Json& s) { return viewIs(s, "LoseView") && s["level"] == number; });
        clickButton(game, "UndoButton");
        game.waitFor("the board before the last swipe", [&](const Json& s) {
            return viewIs(s, "InGameView") && s["buildings"] == beforeLast["buildings"] &&
                   !s["moving"].get<bool>();
        });
        swipe(game, way.back());
        game.waitFor("the dead end again", [](const Json& s) { return viewIs(s, "LoseView"); });
        clickButton(game, "TryAgainButton");
        game.waitFor("the level again from its start", [&](const Json& s) {
            return viewIs(s, "InGameView") && s["buildings"] == first["buildings"] &&
                   s["level"] == number;
        });
    }
    // Stuck for good: the lose view's last button skips to the next level.
    const std::string way =
        wayIntoDeadEnd(std::string(SKYSTACK_CONTENT_DIR) + "/levels/29-last-light.json");
    swipeAlong(game, way.substr(0, way.size() - 1));
    game.waitFor("rest", [](const Json& s) { return !s["moving"].get<bool>(); });
    swipe(game, way.back());
    game.waitFor("the dead end of level 29", [](const Json& s) { return viewIs(s, "LoseView"); });
    clickButton(game, "SkipButton");
    game.waitFor("the skip to level 30",
                 [](const Json& s) { return s["level"] == 30 && viewIs(s, "InGameView"); });
    game.key("Escape");
    EXPECT_EQ(game.waitForExit(), 0) << game.stderrText();
    EXPECT_EQ(game.stderrText().find("ALSA lib"), std::string::npos) << game.stderrText();
}

// The start view's Daily board and the win view's Share, by mouse: the day's board plays to
// its win, and Share puts the won board's link on the clipboard.
TEST(WindowEndToEnd, TheDailyBoardAndShareWorkByMouse) {
    const testing_support::TempFolder folder;
    const VirtualDisplay display(folder);
    const std::string dailyFile = (folder / "daily.json").string();
    testing_support::runToEnd({SKYSTACK_BINARY, "daily", "--out", dailyFile});
    const std::string solution = solutionOf(dailyFile);
    WindowedGame game(display, folder, "daily.err");

    clickButton(game, "DailyButton");
    const auto titled = [](const Json& s) {
        for (const Json& shown : s["texts"]) {
            if (shown["text"].get<std::string>().starts_with("Daily board \u00b7 ")) return true;
        }
        return false;
    };
    game.waitFor(
        "the daily board",
        [&](const Json& s) {
            return viewIs(s, "InGameView") && titled(s) && !s["buildings"].empty() &&
                   !s["moving"].get<bool>();
        },
        kStartDeadline);
    for (const char letter : solution) {
        if (letter == ' ') continue;
        const int before = game.waitFor(
            "the board at rest", [](const Json& s) { return !s["moving"].get<bool>(); })["swipes"];
        swipe(game, letter);
        game.waitFor("the swipe " + std::string(1, letter), [&](const Json& s) {
            return s["swipes"] == before + 1 || viewIs(s, "WinView");
        });
    }
    game.waitFor("the win", [](const Json& s) { return viewIs(s, "WinView"); });
    clickButton(game, "ShareButton");
    game.waitFor("the link copied", [](const Json& s) { return hasText(s, "Link copied"); });
    game.key("q");
    EXPECT_EQ(game.waitForExit(), 0) << game.stderrText();
}

}  // namespace
