/*
 * Listens to SoundCues through a callback that collects each effect, and compares what was
 * collected with what the game events should sound like. One test feeds a table of timed events to
 * a bare world whose frames move the clock, and another plays the shipped game from its start
 * button to the first stack. The dust and notice events are raised without any object, so they
 * reach whichever SoundCues is alive at that moment, and the last test checks that a destroyed one
 * hears nothing.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/Input.h"
#include "host/SoundCues.h"
#include "platform/World.h"
#include "presentation/BuildingMotion.h"
#include "presentation/Notifier.h"
#include "support/ShippedGame.h"

namespace {

using audio::SoundEffect;

// Game events raised directly, at game times, and the sounds they must make.
struct CueCase {
    const char* name;
    // Times count from the start of the case and must not decrease, because the gap between two
    // neighbours becomes a frame length.
    std::vector<std::pair<double, std::string>> events;  // time, "dust" or a notice message
    std::vector<SoundEffect> sounds;
};

// A landing 0.02 s after another stays silent while one 0.1 s after sounds; the exact limit is
// left open.
const CueCase kCases[] = {
    {"APlusHundredNoticeChimes", {{0.0, "+100"}}, {SoundEffect::Notice}},
    {"TheTwoTimesNoticeIsTheDoubleStack", {{0.0, "2x"}}, {SoundEffect::DoubleStack}},
    {"AnyOtherNoticeChimesToo", {{0.0, "2X"}}, {SoundEffect::Notice}},
    {"EachLandingThuds",
     {{0.0, "dust"}, {0.1, "dust"}},
     {SoundEffect::Landing, SoundEffect::Landing}},
    {"LandingsInOneBurstThudOnce",
     {{0.0, "dust"}, {0.02, "dust"}, {0.04, "dust"}, {0.2, "dust"}},
     {SoundEffect::Landing, SoundEffect::Landing}},
    {"ANoticeIsNeverSwallowedByABurst",
     {{0.0, "dust"}, {0.01, "+100"}, {0.02, "dust"}},
     {SoundEffect::Landing, SoundEffect::Notice}},
};

class Cues : public ::testing::TestWithParam<CueCase> {};

TEST_P(Cues, TurnGameEventsIntoSounds) {
    platform::World world;
    std::vector<SoundEffect> played;
    // Declared after the vector its callback writes to, so it is destroyed first.
    const SoundCues cues(world, [&](SoundEffect effect) { played.push_back(effect); });
    double now = 0.0;
    for (const auto& [time, what] : GetParam().events) {
        // The clock must move before the event is raised. The burst case runs frames of 0, 0.02,
        // 0.02 and 0.16 s.
        world.runFrame(static_cast<float>(time - now));
        now = time;
        if (what == "dust") {
            BuildingMotion::DustRaised.raise({0, 0, 0});
        } else {
            Notifier::Notified.raise({0, 0, 0}, what);
        }
    }
    EXPECT_EQ(played, GetParam().sounds);
}

INSTANTIATE_TEST_SUITE_P(SoundCues, Cues, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<CueCase>& p) {
                             return std::string(p.param.name);
                         });

TEST(SoundCues, FollowTheRealGameFromTheStartButtonToTheFirstStack) {
    testing_support::ShippedGame shipped;
    platform::World& world = shipped.world();
    host::GameDriver& game = shipped.driver;
    std::vector<SoundEffect> played;
    const SoundCues cues(world, [&](SoundEffect effect) { played.push_back(effect); });
    game.runUntil([&] { return host::shownButton(world) != nullptr; }, "the start button");
    game.tapShownButton();
    EXPECT_EQ(played, std::vector<SoundEffect>{SoundEffect::ButtonTap});

    // Drops the tap, so that front() below is the first sound of the swipe.
    played.clear();
    const auto resting = [&] { return !world.needsFrames(); };
    game.runUntil(resting, "the game to need no frames");
    game.playSwipe(Direction::Right);  // the first level's winning swipe: red onto red
    game.runUntil(resting, "the game to need no frames");
    ASSERT_FALSE(played.empty());
    // Only the first sound and the presence of a notice are fixed; others may come between.
    EXPECT_EQ(played.front(), SoundEffect::Landing);
    EXPECT_NE(std::find(played.begin(), played.end(), SoundEffect::Notice), played.end());
}

TEST(SoundCues, StopListeningWhenGone) {
    platform::World world;
    int count = 0;
    {
        const SoundCues cues(world, [&](SoundEffect) { ++count; });
    }
    Notifier::Notified.raise({0, 0, 0}, "+100");
    EXPECT_EQ(count, 0);
}

}  // namespace
