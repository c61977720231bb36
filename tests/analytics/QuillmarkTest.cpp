/*
 * Checks the SDK's calls on their three ways out: as JSON text, to listeners, and into a file. A
 * call is told to the listeners at once, while its line waits in a queue until a frame step, an
 * explicit flush, a change of path, switching the file off or the end of an SDK object writes it.
 * Queue, path and switch are static and shared by all tests, so the file fixture sets them up and
 * puts them back around each test.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "analytics/Quillmark.h"
#include "analytics/QuillmarkCall.h"
#include "platform/Log.h"
#include "platform/SceneObject.h"
#include "platform/World.h"
#include "support/TempFolder.h"

namespace {

using Brevant::Analytics::Scripts::Quillmark;
using Brevant::Analytics::Scripts::QuillmarkCall;
using Brevant::Analytics::Scripts::QuillmarkCallKind;
using Lines = std::vector<std::string>;

// No test writes into the user's data folder: the file is off for the whole test program,
// and the tests that look at it switch it on for a temporary folder.
[[maybe_unused]] const bool kNoAnalyticsFileInTests = [] {
    Quillmark::SetFileOutputEnabled(false);
    return true;
}();

// A file that cannot be opened gives an empty list, so comparing with expected lines also proves
// that the file exists.
Lines readLines(const std::filesystem::path& path) {
    Lines lines;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// Keeps every call it hears, in order.
class CallRecorder : public platform::Trackable {
public:
    CallRecorder() { Quillmark::OnCall.add(this, &CallRecorder::hear); }
    ~CallRecorder() override { Quillmark::OnCall.remove(this, &CallRecorder::hear); }
    CallRecorder(const CallRecorder&) = delete;
    CallRecorder& operator=(const CallRecorder&) = delete;

    std::vector<QuillmarkCall> calls;

private:
    // Stores a copy, so the fields can be examined after the call has returned.
    void hear(const QuillmarkCall& call) { calls.push_back(call); }
};

TEST(QuillmarkCallJson, EachCallIsOneObjectWithItsArgumentsInOrder) {
    // The kind is left unset: a fresh QuillmarkCall is a gameStarted. The finished call below
    // likewise relies on a default score of 0.
    QuillmarkCall started;
    started.level = "0";
    QuillmarkCall finished;
    finished.call = QuillmarkCallKind::GameFinished;
    finished.levelComplete = true;
    finished.level = "12";
    QuillmarkCall custom;
    custom.call = QuillmarkCallKind::CustomEvent;
    custom.eventName = "guiClick:retry:4";
    EXPECT_EQ(started.toJson(), R"({"call":"gameStarted","level":"0"})");
    EXPECT_EQ(finished.toJson(),
              R"({"call":"gameFinished","levelComplete":true,"score":0,"level":"12"})");
    EXPECT_EQ(custom.toJson(), R"({"call":"customEvent","name":"guiClick:retry:4"})");
}

TEST(QuillmarkCallJson, ScoresReadAsWrittenAndGivenOptionsAppear) {
    QuillmarkCall finished;
    finished.call = QuillmarkCallKind::GameFinished;
    const std::pair<float, const char*> scores[] = {
        {100.0f, "100"}, {-3.0f, "-3"}, {1.5f, "1.5"}, {0.1f, "0.1"}};
    for (const auto& [score, text] : scores) {
        finished.score = score;
        // The comma after the number makes the match exact: 100.0 or 0.10000000149 would not be
        // found, though both begin with the right digits.
        EXPECT_NE(finished.toJson().find(std::string("\"score\":") + text + ","), std::string::npos)
            << finished.toJson();
    }
    QuillmarkCall custom;
    custom.call = QuillmarkCallKind::CustomEvent;
    custom.eventName = "shop \"open\"";
    // The three optional parts appear only when given, in the order properties, type, providers;
    // eventType is written under the key "type".
    custom.properties = {{{"item", "hat"}}};
    custom.eventType = "design";
    custom.providers = {{"first", "second"}};
    EXPECT_EQ(custom.toJson(),
              R"({"call":"customEvent","name":"shop \"open\"","properties":{"item":"hat"},)"
              R"("type":"design","providers":["first","second"]})");
}

// No SDK object exists here: the static calls reach listeners without one.
TEST(QuillmarkListeners, HearEveryCallInOrderWithItsArguments) {
    CallRecorder recorder;
    Quillmark::GameStarted("3");
    Quillmark::CustomEvent("guiClick:retry:3");
    Quillmark::GameFinished(false, 0.0f, "3");
    ASSERT_EQ(recorder.calls.size(), 3u);
    EXPECT_EQ(recorder.calls[0].call, QuillmarkCallKind::GameStarted);
    EXPECT_EQ(recorder.calls[0].level, "3");
    EXPECT_EQ(recorder.calls[1].eventName, "guiClick:retry:3");
    // Options that were not passed stay empty rather than becoming empty lists, which is what
    // keeps their keys out of the JSON.
    EXPECT_EQ(recorder.calls[1].properties, std::nullopt);
    EXPECT_EQ(recorder.calls[1].eventType, std::nullopt);
    EXPECT_EQ(recorder.calls[1].providers, std::nullopt);
    EXPECT_EQ(recorder.calls[2].call, QuillmarkCallKind::GameFinished);
    EXPECT_FALSE(recorder.calls[2].levelComplete);
    EXPECT_EQ(recorder.calls[2].level, "3");
}

// --- the file --------------------------------------------------------------------------

class QuillmarkFile : public ::testing::Test {
protected:
    void SetUp() override {
        Quillmark::SetOutputPath(file);
        Quillmark::SetFileOutputEnabled(true);
        // An error inside a component then fails the test instead of only being logged.
        world.setRethrowErrors(true);
    }
    void TearDown() override {
        // Switching off writes any waiting lines, so it must happen while the path still points
        // into the temporary folder. After that the default path can be restored without anything
        // being written there.
        Quillmark::SetFileOutputEnabled(false);
        Quillmark::SetOutputPath(Quillmark::DefaultOutputPath());
    }
    Quillmark& addSdk() { return world.createObject("Quillmark").addComponent<Quillmark>(); }

    testing_support::TempFolder folder;
    // Built from folder, so it has to be declared after it. No test creates the "data" folder; the
    // write has to do so.
    const std::filesystem::path file = folder / "data" / "analytics.jsonl";
    // Declared last and so destroyed first, while the temporary folder still exists.
    platform::World world;
};

TEST_F(QuillmarkFile, CallsWaitForTheFramesStepAndAreAppendedOneLineEach) {
    addSdk();
    Quillmark::GameStarted("0");
    Quillmark::GameFinished(true, 0.0f, "0");
    EXPECT_FALSE(std::filesystem::exists(file));
    EXPECT_EQ(Quillmark::PendingLineCount(), 2u);

    world.runFrame(1.0f / 60.0f);
    EXPECT_EQ(readLines(file),
              (Lines{R"({"call":"gameStarted","level":"0"})",
                     R"({"call":"gameFinished","levelComplete":true,"score":0,"level":"0"})"}));
    EXPECT_EQ(Quillmark::PendingLineCount(), 0u);

    // A second frame adds to the file instead of replacing it: two lines become three.
    Quillmark::GameStarted("1");
    world.runFrame(1.0f / 60.0f);
    EXPECT_EQ(readLines(file).size(), 3u);
    EXPECT_EQ(readLines(file).back(), R"({"call":"gameStarted","level":"1"})");
}

// Makes a call in its own per-frame step.
class Caller : public platform::Component {
public:
    int made = 0;

protected:
    // The first frame sends level "0", the second "1".
    void onUpdate(float) override { Quillmark::GameStarted(std::to_string(made++)); }
};

// In frame one the first SDK finds nothing waiting, the caller then queues "0", and the second SDK
// steps after it but must not write. In frame two the first SDK writes "0" and the caller queues
// "1", so one line is waiting after each frame.
TEST_F(QuillmarkFile, TheFileIsWrittenAtMostOncePerFrameWhateverTheNumberOfSdks) {
    addSdk();
    world.createObject("Caller").addComponent<Caller>();
    addSdk();  // steps after the caller
    world.runFrame(1.0f / 60.0f);
    EXPECT_FALSE(std::filesystem::exists(file));
    EXPECT_EQ(Quillmark::PendingLineCount(), 1u);
    world.runFrame(1.0f / 60.0f);
    EXPECT_EQ(readLines(file), Lines{R"({"call":"gameStarted","level":"0"})"});
    EXPECT_EQ(Quillmark::PendingLineCount(), 1u);
}

TEST_F(QuillmarkFile, WaitingLinesAreWrittenWhenTheSdkGoesAway) {
    Quillmark& sdk = addSdk();
    Quillmark::GameStarted("7");
    // No frame runs in this test, so only the SDK's destruction can have written the line.
    world.destroyImmediate(sdk.object());
    EXPECT_EQ(readLines(file), Lines{R"({"call":"gameStarted","level":"7"})"});

    {
        platform::World shortLived;
        shortLived.createObject("Quillmark").addComponent<Quillmark>();
        Quillmark::GameStarted("8");
    }  // a clean shutdown destroys every object
    EXPECT_EQ(readLines(file).back(), R"({"call":"gameStarted","level":"8"})");
}

TEST_F(QuillmarkFile, SwitchedOffNoLineIsKeptButListenersStillHear) {
    addSdk();
    Quillmark::GameStarted("1");
    // From here on a call leaves nothing in the queue, so the frame below has nothing to add and
    // the file stays at one line.
    Quillmark::SetFileOutputEnabled(false);  // the waiting line is written first
    EXPECT_EQ(readLines(file).size(), 1u);
    CallRecorder recorder;
    Quillmark::GameStarted("2");
    world.runFrame(1.0f / 60.0f);
    EXPECT_EQ(recorder.calls.size(), 1u);
    EXPECT_EQ(Quillmark::PendingLineCount(), 0u);
    EXPECT_EQ(readLines(file).size(), 1u);
}

TEST_F(QuillmarkFile, ALineSurvivesAFailingWriteAndAFailingListener) {
    platform::LogCapture log;
    Quillmark::SetOutputPath(folder.path());  // a folder: cannot be appended to
    struct Throws {
        static void hear(const QuillmarkCall&) { throw std::runtime_error("listener broke"); }
    };
    // The listener's exception must not reach the caller of GameStarted, nor keep the line from
    // being queued. It is removed straight afterwards because OnCall outlives the test.
    Quillmark::OnCall.add(&Throws::hear);
    Quillmark::GameStarted("5");
    Quillmark::OnCall.remove(&Throws::hear);
    EXPECT_TRUE(
        log.contains(platform::LogLevel::Error, "an analytics listener failed: listener broke"));

    EXPECT_FALSE(Quillmark::Flush());
    // The second failure returns false as well but adds no second warning, and the line stays
    // queued for a later try.
    EXPECT_FALSE(Quillmark::Flush());
    EXPECT_EQ(log.messages(platform::LogLevel::Warning).size(), 1u);  // reported once
    EXPECT_EQ(Quillmark::PendingLineCount(), 1u);

    Quillmark::SetOutputPath(file);
    EXPECT_TRUE(Quillmark::Flush());
    EXPECT_EQ(readLines(file), Lines{R"({"call":"gameStarted","level":"5"})"});
}

// No SDK and no frame are involved: SetOutputPath itself writes "1" to the old file, and Flush
// then writes "2" to the new one.
TEST_F(QuillmarkFile, ANewPathTakesTheLinesAfterTheWaitingOnesWentToTheOldOne) {
    Quillmark::GameStarted("1");
    const std::filesystem::path other = folder / "other.jsonl";
    Quillmark::SetOutputPath(other);
    Quillmark::GameStarted("2");
    EXPECT_TRUE(Quillmark::Flush());
    EXPECT_EQ(readLines(file), Lines{R"({"call":"gameStarted","level":"1"})"});
    EXPECT_EQ(readLines(other), Lines{R"({"call":"gameStarted","level":"2"})"});
}

}  // namespace
