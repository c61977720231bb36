// What the player sees of a move besides the buildings' own glide, on the virtual clock:
// the dust at each landing, the camera's shakes, the copies of a double stack dropping
// from 100 above, the "Do double stack!" line and event, the trails, the ease of a move and the
// notice's drift and shrink. T = 0.5 s (the fallback movement time), h = 0.8.

#include <gtest/gtest.h>

#include <cmath>
#include <iomanip>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "platform/Log.h"
#include "platform/VirtualCamera.h"
#include "platform/tween/Ease.h"
#include "presentation/Notifier.h"
#include "presentation/TowerStackCameraHandler.h"
#include "support/BoardHarness.h"

namespace {
using testing_support::BoardHarness;
using testing_support::kFrame;

// Effects are kept as text so that a whole timeline can be compared by plain string equality, with
// heights and names included.
struct Event {
    double time;  // seconds after the swipe
    std::string what;
};

// One decimal is enough to tell floors 0.8 apart and hides float noise, so a height summed in the
// test, such as 2.4f + 100, prints the same as the one read from the scene.
std::string at(const char* what, float y) {
    std::ostringstream text;
    text << what << " y " << std::fixed << std::setprecision(1) << y;
    return text.str();
}

// A board with a camera director, whose effects are written down frame by frame.
class EffectsStage : public platform::Trackable {
public:
    // Everything is wired up before the swipe: the director gets its camera, the two static events
    // get their listeners, and the trails are looked up while each tower is still in its starting
    // shape.
    explicit EffectsStage(const std::string& row) : h({row}) {
        platform::SceneObject& o = h.world.createObject("CameraDirector");
        director = &o.addComponent<Handlers::TowerStackCameraHandler>();
        platform::SceneObject& camera = h.world.createObject("GameCam", &o);
        camera.transform().setPosition({0, 12, -8});
        director->gameCamera = &camera.addComponent<platform::VirtualCamera>();
        director->gameCameraPosition = {0, 12, -8};
        Notifier::Notified.add(this, &EffectsStage::onNotice);
        Building::DoubleStacked.add(this, &EffectsStage::onDoubleStack);
        for (const auto& building : h.grid->Buildings()) {
            // Walks each tower from the bottom up along its links, so the trails of carried floors
            // are watched too. The starting name is the key, which is why the timelines go on
            // using the cell a building came from.
            for (const Building* b = building.get(); b; b = b->stackedBuilding.get()) {
                if (b->trail) trails_[b->object().name()] = {b->trail, false};
            }
        }
    }

    // Swipes and writes down every effect until the board rests and the dust has gone.
    std::vector<Event> play(Direction direction, double seconds = 3.0) {
        h.move(direction);
        // This call before the first frame catches what the swipe does at once, the events at 0.0,
        // and records which buildings existed from the start.
        noteFrame();
        // The default of 3 s reaches well past the latest expected event at 1.95 s, so stray
        // effects after it would show up as unexpected.
        for (int frame = 0; frame < static_cast<int>(seconds / kFrame); ++frame) {
            h.world.runFrame(kFrame);
            noteFrame();
        }
        return events_;
    }

    BoardHarness h;
    Handlers::TowerStackCameraHandler* director = nullptr;

private:
    double now() const { return h.world.time().time - start_; }
    void note(std::string what) { events_.push_back({now(), std::move(what)}); }

    void onNotice(platform::Vec3 position, const std::string& message) {
        note(at(("notice " + message).c_str(), position.y));
    }
    void onDoubleStack(std::int32_t copies) {
        note("double stack of " + std::to_string(copies) + " copies");
    }

    void noteFrame() {
        // Finds effects by comparing this frame's scene with what the last call remembered, so an
        // event is dated to the frame on which it first shows. All remembered state has to be
        // updated once per call, after the comparison that uses it.
        std::set<const platform::SceneObject*> dustNow;
        std::vector<const platform::SceneObject*> all;
        for (const auto& root : h.world.roots())
            all.push_back(root.get());
        // Visits the whole scene, children included. The list grows while it is walked, so it goes
        // by index; an iterator would be invalidated by push_back.
        for (std::size_t i = 0; i < all.size(); ++i) {
            const platform::SceneObject* o = all[i];
            for (const auto& child : o->children())
                all.push_back(child.get());
            if (o->name() == "Dust") {
                dustNow.insert(o);
                if (!dust_.contains(o)) note(at("dust", o->transform().position().y));
            }
            // On the first call every building is new and none is a copy, so reporting starts with
            // the second call. A copy is therefore any later object whose name begins with
            // Building and that was not there before.
            if (!firstFrame_ && o->name().rfind("Building", 0) == 0 && !seen_.contains(o))
                note(at("copy appears", o->transform().position().y));
            seen_.insert(o);
        }
        firstFrame_ = false;
        // These pointers may belong to objects already destroyed. They are only compared with the
        // current set and must not be dereferenced.
        for (const auto* gone : dust_) {
            if (!dustNow.contains(gone)) note("dust gone");
        }
        dust_ = dustNow;
        for (auto& [name, trail] : trails_) {
            const platform::ParticleEffect* effect = trail.effect.get();
            const bool playing = effect && effect->isPlaying();
            // A destroyed trail is reported once, which the flag ensures, and a trail that was
            // playing when it went gives no separate stop line, because the second branch needs a
            // living effect.
            if (!effect && !trail.destroyed) {
                trail.destroyed = true;
                note("trail of " + name + " destroyed");
            } else if (effect && playing != trail.playing) {
                note("trail of " + name + (playing ? " plays" : " stops"));
            }
            trail.playing = playing;
        }
        // Only the change from still to shaking counts. A landing during a running shake adds no
        // line, which is why some landings in the timelines have dust but no shake.
        if (director->tweening && !shaking_) note("shake");
        shaking_ = director->tweening;
        // The position in the log is kept between calls, so each entry is looked at once and gets
        // the time of the frame that produced it.
        for (; logged_ < log_.entries().size(); ++logged_) {
            if (log_.entries()[logged_].message == "Do double stack!") note("log Do double stack!");
        }
    }

    struct Trail {
        platform::Handle<platform::ParticleEffect> effect;
        bool destroyed = false;
        bool playing = false;
    };

    platform::LogCapture log_;
    std::size_t logged_ = 0;
    // Nothing in this class changes this, so the times are plain world times. They equal the time
    // since the swipe only if play is called once on a fresh stage whose clock still stands at 0.
    double start_ = 0;
    std::vector<Event> events_;
    std::set<const platform::SceneObject*> dust_;
    std::set<const platform::SceneObject*> seen_{};
    std::map<std::string, Trail> trails_;
    bool shaking_ = false;
    bool firstFrame_ = true;
};

// Every expected event happened on the first frame at or after its time, and nothing else.
void expectTimeline(std::vector<Event> seen, const std::vector<Event>& expected) {
    // Each match is removed from the list, so repeated events need one sighting each: three dust
    // gone lines expected at 1.4, 1.4 and 1.5 are not met by a single one. The list is taken by
    // value for that reason.
    for (const Event& e : expected) {
        const auto found = std::find_if(seen.begin(), seen.end(), [&](const Event& s) {
            return s.what == e.what && s.time >= e.time - 1e-4 && s.time < e.time + kFrame + 1e-4;
        });
        if (found == seen.end()) {
            ADD_FAILURE() << "missing at " << e.time << ": " << e.what;
        } else {
            seen.erase(found);
        }
    }
    // Whatever is left matched no expectation, so an extra effect fails the test just as a missing
    // one does.
    for (const Event& s : seen)
        ADD_FAILURE() << "unexpected at " << s.time << ": " << s.what;
}

struct EffectsCase {
    const char* name;
    std::string row;
    std::vector<Event> timeline;
};

TEST(MotionEffects, EachMoveShowsItsEffectsAtTheirTimes) {
    // The times follow from T = 0.5: a building lands at T + 0.4 = 0.9 and its dust lasts 0.5 s,
    // until 1.4. Heights are multiples of 0.8, with notices 1.6 above the landing. In each
    // stacking the arriving building loses its trail at the swipe, while the one it lands on plays
    // its own for T, even when that one does not change its cell.
    const std::vector<EffectsCase> cases{
        {"a lone stacking: dust, a shake and +100 where it lands, two floor heights up",
         "r1 . r1",
         {{0.0, "trail of Building r1 [0, 0] destroyed"},
          {0.0, "trail of Building r1 [0, 2] plays"},
          {0.5, "trail of Building r1 [0, 2] stops"},
          {0.9, at("dust", 0.8f)},
          {0.9, "shake"},
          {0.9, at("notice +100", 0.8f + 1.6f)},
          {1.4, "dust gone"}}},
        {"carried floors: dust at the top floor's landing for each, a shake only when free",
         "r1+b1+g1 r2",
         {{0.0, "trail of Building r1 [0, 0] destroyed"},
          {0.0, "trail of Building r2 [0, 1] plays"},
          {0.5, "trail of Building r2 [0, 1] stops"},
          {0.9, at("dust", 0.8f)},  // the bottom building lands: T + 0.4
          {0.9, "shake"},
          {0.9, at("dust", 2.4f)},  // floor 0 lands at 1.2 T + 0.3, dust at the top's point
          {1.0, at("dust", 2.4f)},  // floor 1 at 1.4 T + 0.3; its shake meets the running one
          {1.0, at("notice +100", 2.4f + 1.6f)},
          {1.4, "dust gone"},
          {1.4, "dust gone"},
          {1.5, "dust gone"}}},
        {"a double stack: the line, copies from 100 above, a shake per copy, then 2x",
         "r2+b1 r2",
         {{0.0, "trail of Building r2 [0, 0] destroyed"},
          {0.0, "trail of Building r2 [0, 1] plays"},
          {0.5, "trail of Building r2 [0, 1] stops"},
          {0.9, at("dust", 0.8f)},
          {0.9, "shake"},
          {0.9, at("dust", 1.6f)},
          {1.0, "log Do double stack!"},  // the floor settles: 1.2 T + 0.4
          {1.0, "double stack of 2 copies"},
          {1.0, at("copy appears", 2.4f + 100)},
          {1.0, at("copy appears", 3.2f + 100)},
          {1.4, at("dust", 3.2f)},  // copy 0 drops for 2 x 0.1 T + 0.3
          {1.4, "shake"},
          {1.4, "dust gone"},
          {1.4, "dust gone"},
          {1.45, at("dust", 3.2f)},  // copy 1: 3 x 0.1 T + 0.3; the camera is still shaking
          {1.45, at("notice 2x", 3.2f + 1.6f)},
          {1.9, "dust gone"},
          {1.95, "dust gone"}}},
        {"a plain move: the trail plays while it glides, nothing lands",
         "r1 . b1 .",
         {{0.0, "trail of Building r1 [0, 0] plays"},
          {0.0, "trail of Building b1 [0, 2] plays"},
          {0.5, "trail of Building r1 [0, 0] stops"},
          {0.5, "trail of Building b1 [0, 2] stops"}}},
    };
    for (const EffectsCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A new stage for each case brings the clock back to 0 and starts with empty records,
        // which the times in the table rely on.
        EffectsStage stage(c.row);
        expectTimeline(stage.play(Direction::Right), c.timeline);
    }
}

// Sampled on every frame, not at a few chosen moments.
TEST(MotionEffects, AMoveEasesInAndOutOverTheMovementTime) {
    BoardHarness h({"r1 . ."});
    // The reference is taken before the move, since the building leaves this cell but remains the
    // same object.
    const Building& r = *h.buildingAt({0, 0});
    const float from = r.transform().position().x;
    const float to = h.grid->GetPositionBasedOnIndex({0, 2}).x;
    h.move(Direction::Right);
    const double start = h.world.time().time;
    for (int frame = 1; frame <= 30; ++frame) {
        h.world.runFrame(kFrame);
        // The share is worked out from the world's clock and not from the frame number, and is
        // capped at 1 because rounding may carry the last frame slightly past the end. At a
        // quarter of the time InOutQuad has covered 2 x 0.25 x 0.25 = 0.125 of the way, where a
        // linear glide would show 0.25.
        const auto t = static_cast<float>((h.world.time().time - start) / 0.5);
        const float expected =
            from + (to - from) * platform::evaluate(platform::Ease::InOutQuad, std::min(t, 1.0f));
        EXPECT_NEAR(r.transform().position().x, expected, 1e-3) << "frame " << frame;
    }
    // The end is held to a tighter limit than the way there, because the building must stop on its
    // cell and not merely near it.
    EXPECT_NEAR(r.transform().position().x, to, 1e-5);
}

// After a pop of 0.15 s the drift and the shrink start together, but the shrink takes 1 s and the
// drift 2 s. From 1.15 s the notice is therefore at scale 0 while it still rises, and it is
// destroyed at 0.15 + 2 = 2.15 s.
TEST(MotionEffects, ANoticePopsDriftsTenUpInTwoSecondsAndShrinksAwayInOne) {
    BoardHarness h({"r1 . r1"});
    platform::Handle<platform::SceneObject> notice;
    bool came = false;
    double spawned = 0;
    float y0 = 0;
    h.move(Direction::Right);
    for (int frame = 0; frame < 60 * 4; ++frame) {
        h.world.runFrame(kFrame);
        const double now = h.world.time().time;
        // Until the notice turns up, each frame only searches the root objects. The frame that
        // finds it fixes the time and height from which the rest is measured.
        if (!came) {
            for (const auto& root : h.world.roots()) {
                if (root->name() == "Notice") {
                    notice = root.get();
                    came = true;
                    spawned = now;
                    y0 = root->transform().position().y;
                }
            }
            continue;
        }
        const double t = now - spawned;
        // The end is tested before the notice is touched, since from here on the handle no longer
        // leads to a living object.
        if (t >= 2.15 - 1e-4) {
            EXPECT_FALSE(notice.live()) << "gone 2.15 s after it came, at " << t;
            break;
        }
        ASSERT_TRUE(notice.live()) << "gone too early, at " << t;
        const platform::Transform& place = notice->transform();
        if (t < 0.15) continue;  // the pop's bounce
        // At t = 1.15, for example, the drift is 0.5, so the notice is 5 units up, and the shrink
        // is 1, so its scale is 0.
        const auto drift = static_cast<float>(std::min((t - 0.15) / 2.0, 1.0));
        const auto shrink = static_cast<float>(std::min((t - 0.15) / 1.0, 1.0));
        EXPECT_NEAR(place.position().y, y0 + 10.0f * drift, 1e-3) << "at " << t;
        EXPECT_NEAR(place.localScale().x,
                    1.0f - platform::evaluate(platform::Ease::InOutQuad, shrink), 1e-3)
            << "at " << t;
    }
    // Without this the test would pass with nothing checked if no notice ever appeared.
    EXPECT_TRUE(came) << "no notice came";
}

// Levels double with every equal stack; one copy per level would soon fill the memory.
TEST(DoubleStackCopies, AreBoundedWhileTheTowerKeepsTheWholeLevel) {
    // The carried b1 makes this a double stack, and the level of 999 is what would ask for far too
    // many copies; the pair of level 2 above makes two.
    BoardHarness h({"r999+b1 r999"});
    std::vector<std::string> notices;
    struct Listener : platform::Trackable {
        std::vector<std::string>* notices;
        void heard(platform::Vec3, const std::string& message) { notices->push_back(message); }
    } listener;
    // The listeners write through pointers into the test's own vectors, so these have to be set
    // before the move raises the first event.
    listener.notices = &notices;
    Notifier::Notified.add(&listener, &Listener::heard);
    std::vector<std::int32_t> copies;
    struct Counter : platform::Trackable {
        std::vector<std::int32_t>* copies;
        void heard(std::int32_t made) { copies->push_back(made); }
    } counter;
    counter.copies = &copies;
    Building::DoubleStacked.add(&counter, &Counter::heard);

    h.move(Direction::Right);
    h.settle();
    const Building* bottom = h.buildingAt({0, 1});
    ASSERT_NE(bottom, nullptr);
    // The level grows by the full factor of four, 999 x 4 = 3996, just as 2 became 8 in the small
    // case; the limit holds back only the number of copies.
    EXPECT_EQ(bottom->level, 999 * 4);
    std::string tower = "r3996+r999+b1";
    // Above the grown bottom come the r999 that was landed on it and its b1, then one r999 for
    // each copy made. The copies keep the level the pair had before and do not take the new one.
    for (std::int32_t i = 0; i < Building::kMaxDoubleStackCopies; ++i)
        tower += "+r999";
    EXPECT_EQ(h.board(), (std::vector<std::string>{". " + tower}));
    EXPECT_EQ(notices, std::vector<std::string>{"2x"}) << "the last copy shows it";
    // The event is raised once for the whole stack and carries the number of copies really made,
    // not the number the level would call for.
    EXPECT_EQ(copies, std::vector<std::int32_t>{Building::kMaxDoubleStackCopies});
}

}  // namespace
