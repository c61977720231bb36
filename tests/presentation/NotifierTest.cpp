/*
 * Drives Notifier::Notify in a simulated world and checks its two kinds of effect: the score,
 * which changes inside the call, and the label and notice, which change over the frames that
 * follow. A test sets up a Stage, calls Notify, steps the virtual clock and then reads the
 * results. A destroyed notice can no longer be asked where or when it ended, so the fixture's
 * template carries a recorder that writes both down, reaching the running test through a file-wide
 * pointer.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "platform/Log.h"
#include "platform/Reflection.h"
#include "platform/TextLabel.h"
#include "presentation/Notifier.h"
#include "presentation/PresentationStage.h"

namespace {

using platform::LogLevel;
using platform::Vec3;
using presentation_test::kFrame;
using presentation_test::Stage;
using presentation_test::StageOptions;

struct Farewell {
    Vec3 position;
    double time = -1.0;
};
// Null except while a fixture is alive. The recorder is added without constructor arguments, so it
// finds the current test's list here.
std::vector<Farewell>* gFarewells = nullptr;

// Notes where and when the notice it stands on is destroyed.
class FarewellRecorder : public platform::Component {
protected:
    void onDestroy() override {
        // The position has to be read now, while the object still has its transform. The time is
        // the world's virtual clock, so it can be compared with the simulated seconds a test has
        // run.
        if (gFarewells) gFarewells->push_back({transform().position(), world()->time().time});
    }
};

class NotifierTest : public ::testing::Test {
protected:
    NotifierTest() {
        platform::TypeRegistry::global().component<FarewellRecorder>("FarewellRecorder");
        gFarewells = &farewells;
    }
    // A destructor's body runs before the members are destroyed, so the pointer is cleared while
    // the list still exists. A recorder destroyed later writes nothing.
    ~NotifierTest() override { gFarewells = nullptr; }

    // The notice template with a recorder on its root.
    static std::shared_ptr<const platform::Template> recordedNotice() {
        // Tests find the notice by this name and read its text from child 0, so both the name and
        // the place of the label matter.
        auto made = std::make_shared<platform::Template>("Notice");
        made->root().addComponent<FarewellRecorder>();
        auto text = platform::SceneObject::createDetached("Text");
        text->addComponent<platform::TextLabel>();
        made->root().adoptChild(std::move(text));
        return made;
    }

    // Runs until the score label has stopped changing for a while.
    void settleLabel(Stage& s) { s.world.runFor(1.0f, kFrame); }

    std::vector<Farewell> farewells;
};

TEST_F(NotifierTest, PlusHundredLogsJumpsAtOnceAndCountsTheLabelUpOverHalfASecond) {
    Stage s;
    s.score->scoreValue = 250;
    platform::LogCapture log;
    Notifier::Notify({0, 1, 0}, "+100");
    EXPECT_EQ(log.messages(LogLevel::Info), (std::vector<std::string>{"Add 100 points"}));
    EXPECT_EQ(s.score->scoreValue, 350);

    std::vector<int> shown;
    // 36 frames are 0.6 s, six more than the 30 a half-second count takes, so the last entry shows
    // the settled value. Entry n is read after n + 1 frames.
    for (int frame = 0; frame < 36; ++frame) {
        s.world.runFrame(kFrame);
        shown.push_back(std::stoi(s.scoreLabel->text));
    }
    // The label read "0" before the call, so a first value above 250 shows that the count starts
    // from the old score and not from the label's text.
    EXPECT_GT(shown.front(), 250);
    EXPECT_LT(shown.front(), 350);
    EXPECT_TRUE(std::is_sorted(shown.begin(), shown.end()));
    EXPECT_GT(shown[14], 250);  // 0.25 s: half way through, still counting
    EXPECT_LT(shown[14], 350);
    // The count reaches the target near the end of its half second, not before.
    const auto reached = std::find(shown.begin(), shown.end(), 350) - shown.begin();
    // Index 24 is 25 frames, about 0.42 s, and index 30 is 31 frames, about 0.52 s. If 350 never
    // appeared, the search would give 36 and the upper limit would fail.
    EXPECT_GE(reached, 24);
    EXPECT_LE(reached, 30);
    EXPECT_EQ(shown.back(), 350);
}

TEST_F(NotifierTest, TwoXDoublesTheScore) {
    struct Case {
        int before;
        int after;
    };
    // Zero stays zero, and a negative score moves further down: -20 becomes -40.
    for (const Case c : {Case{350, 700}, Case{0, 0}, Case{-20, -40}}) {
        Stage s;
        s.score->scoreValue = c.before;
        Notifier::Notify({0, 1, 0}, "2x");
        EXPECT_EQ(s.score->scoreValue, c.after) << c.before;
        settleLabel(s);
        EXPECT_EQ(s.scoreLabel->text, std::to_string(c.after)) << c.before;
    }
}

TEST_F(NotifierTest, TwoXDuringACountUpDoublesThePointsStillBeingCounted) {
    Stage s;
    s.score->scoreValue = 250;
    Notifier::Notify({0, 1, 0}, "+100");
    s.world.runFrame(kFrame);
    s.world.runFrame(kFrame);
    s.world.runFrame(kFrame);
    EXPECT_LT(std::stoi(s.scoreLabel->text), 350);
    // The score is already 350 although the label still shows less. Doubling works on the score,
    // so the result is 700 whatever the label has reached.
    Notifier::Notify({0, 1, 0}, "2x");
    EXPECT_EQ(s.score->scoreValue, 700);
    settleLabel(s);
    EXPECT_EQ(s.scoreLabel->text, "700");
}

TEST_F(NotifierTest, TwoOverlappingCountUpsEndOnTheFinalValue) {
    Stage s;
    s.score->scoreValue = 250;
    Notifier::Notify({0, 1, 0}, "+100");
    // The first count runs from 0 to 0.5 s and the second from 0.2 to 0.7 s. The checks fall at
    // 0.55 s, between the two ends, and at 0.75 s, after both.
    s.world.runFor(0.2f, kFrame);
    Notifier::Notify({0, 1, 0}, "+100");
    EXPECT_EQ(s.score->scoreValue, 450);
    // The first count-up ends first and writes its own end value; the second goes on.
    s.world.runFor(0.35f, kFrame);
    EXPECT_LT(std::stoi(s.scoreLabel->text), 450);
    s.world.runFor(0.2f, kFrame);
    EXPECT_EQ(s.scoreLabel->text, "450");
}

TEST_F(NotifierTest, OtherMessagesShowANoticeAndLeaveTheScore) {
    // Only the exact texts "+100" and "2x" score. A capital X, a trailing space or swapped
    // characters make a message plain text, which is shown as it is and logs nothing.
    for (const char* message : {"2X", "+50", "", "+100 ", "x2"}) {
        Stage s;
        s.score->scoreValue = 250;
        platform::LogCapture log;
        Notifier::Notify({0, 1, 0}, message);
        EXPECT_EQ(s.score->scoreValue, 250) << message;
        EXPECT_TRUE(log.entries().empty()) << message;
        platform::SceneObject* notice = s.world.findObject("Notice");
        ASSERT_NE(notice, nullptr) << message;
        EXPECT_EQ(notice->child(0).getComponent<platform::TextLabel>()->text, message);
        settleLabel(s);
        EXPECT_EQ(s.scoreLabel->text, "0") << message;  // never counted
    }
}

TEST_F(NotifierTest, ANoticePopsFacingTheCameraDriftsTenUpAndIsGoneAfter2_15Seconds) {
    Stage s;
    s.values->notifier = recordedNotice();
    const Vec3 spawn{3, 1.6f, -2};
    Notifier::Notify(spawn, "+100");
    platform::SceneObject* notice = s.world.findObject("Notice");
    ASSERT_NE(notice, nullptr);
    // No frame has run yet: the notice already has its text and its facing, but its size is still
    // zero until the pop starts.
    EXPECT_EQ(notice->transform().localScale(), Vec3::zero());
    EXPECT_EQ(notice->child(0).getComponent<platform::TextLabel>()->text, "+100");
    const Vec3 toCamera = platform::normalized(s.gameCam->transform().position() - spawn);
    EXPECT_NEAR(platform::dot(notice->transform().forward(), toCamera), 1.0f, 1e-4f);

    s.world.runFor(0.15f, kFrame);
    EXPECT_NEAR(notice->transform().localScale().x, 1.0f, 1e-3f);
    EXPECT_NEAR(notice->transform().position().y, 1.6f, 1e-3f);

    // Together with the 0.15 s pop this makes 2.25 s, past the notice's end at 2.15 s. The
    // recorder then holds its last height, 1.6 + 10 = 11.6, with x and z unchanged.
    s.world.runFor(2.1f, kFrame);
    ASSERT_EQ(farewells.size(), 1u);
    EXPECT_NEAR(farewells[0].position.x, 3.0f, 1e-4f);
    EXPECT_NEAR(farewells[0].position.y, 11.6f, 1e-4f);
    EXPECT_NEAR(farewells[0].position.z, -2.0f, 1e-4f);
    // Destruction happens on a frame, so the time may be off by up to one frame.
    EXPECT_NEAR(farewells[0].time, 2.15, kFrame + 1e-4);
    EXPECT_EQ(s.world.findObject("Notice"), nullptr);
}

TEST_F(NotifierTest, WithoutAScoreTheNoticeStillPlaysAndTheGapIsWarnedOnce) {
    Stage s(StageOptions{.score = false});
    s.values->notifier = recordedNotice();
    platform::LogCapture log;
    Notifier::Notify({0, 1, 0}, "+100");
    Notifier::Notify({0, 1, 0}, "2x");
    // Both messages need the missing score, yet the second adds no further warning. Each still
    // gets its own notice, hence two farewells.
    EXPECT_EQ(log.messages(LogLevel::Warning).size(), 1u);
    EXPECT_TRUE(log.messages(LogLevel::Info).empty());
    s.world.runFor(2.2f, kFrame);
    EXPECT_EQ(farewells.size(), 2u);
}

TEST_F(NotifierTest, MissingPiecesOfTheNoticeAreWarnedOnceAndThePointsStillCount) {
    struct Case {
        const char* what;
        std::shared_ptr<const platform::Template> notice;
        bool director;
        // How many recorded notices two calls should leave behind: none without a template,
        // otherwise one per call, even when the text or the camera is missing.
        std::size_t notices;
    };
    auto childless = std::make_shared<platform::Template>("Notice");
    childless->root().addComponent<FarewellRecorder>();
    auto unlabelled = std::make_shared<platform::Template>("Notice");
    unlabelled->root().addComponent<FarewellRecorder>();
    unlabelled->root().adoptChild(platform::SceneObject::createDetached("Text"));
    const Case cases[] = {
        {"no template", nullptr, true, 0},
        {"a template without a child", childless, true, 2},
        {"a template without a label", unlabelled, true, 2},
        {"no camera director", recordedNotice(), false, 2},
    };
    for (const Case& c : cases) {
        // Drops what the previous case recorded, so the count below belongs to this case alone.
        farewells.clear();
        Stage s(StageOptions{.director = c.director});
        s.values->notifier = c.notice;
        platform::LogCapture log;
        Notifier::Notify({0, 1, 0}, "+100");
        Notifier::Notify({0, 1, 0}, "+100");
        EXPECT_EQ(log.messages(LogLevel::Warning).size(), 1u) << c.what;
        // The stage's score starts at zero, so two "+100" messages give 200 whichever piece of the
        // notice is missing.
        EXPECT_EQ(s.score->scoreValue, 200) << c.what;
        s.world.runFor(2.2f, kFrame);
        EXPECT_EQ(farewells.size(), c.notices) << c.what;
    }
}

TEST_F(NotifierTest, TwoXTakesTheDoubleNoticesLookWhenThereIsOne) {
    struct Case {
        const char* name;
        bool doubleLook;
        const char* message;
        const char* shown;  // the template the notice was made from
    };
    const Case cases[] = {
        {"2x with a look of its own", true, "2x", "DoubleNotice"},
        {"+100 keeps the usual look", true, "+100", "Notice"},
        {"2x without a look of its own", false, "2x", "Notice"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Stage s;
        s.values->notifier = recordedNotice();
        if (c.doubleLook) {
            auto made = std::make_shared<platform::Template>("DoubleNotice");
            auto text = platform::SceneObject::createDetached("Text");
            text->addComponent<platform::TextLabel>().fontSize = 96;
            made->root().adoptChild(std::move(text));
            s.values->doubleNotifier = std::shared_ptr<const platform::Template>(made);
        }
        Notifier::Notify({0, 1, 0}, c.message);
        // The two templates differ in name, so finding an object by name tells which one the
        // notice was made from. Without a double look, "2x" falls back to the usual template.
        const platform::SceneObject* notice = s.world.findObject(c.shown);
        ASSERT_NE(notice, nullptr);
        EXPECT_EQ(notice->child(0).getComponent<platform::TextLabel>()->text, c.message);
    }
}

}  // namespace
