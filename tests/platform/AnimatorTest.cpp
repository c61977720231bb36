/*
 * Drives animators through small state machines and checks which state they are in, what they
 * announce and what they report about unsound content. The controllers are built in code for most
 * tests and read from JSON text in the last ones. The fixture puts an animator and a recorder on
 * one object: a trigger goes in, is taken at once or kept for a later frame, and a change of state
 * reaches the recorder as text. Time passes only when a test runs frames, so a check straight
 * after a trigger sees what the call itself did.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "platform/Animator.h"
#include "platform/AnimatorController.h"
#include "platform/Log.h"
#include "platform/World.h"
#include "platform/content/ContentReader.h"
#include "support/NoContent.h"

namespace {

using platform::Animator;
using platform::AnimatorController;
using platform::LogLevel;
using platform::World;

// A fixed step of a sixtieth of a second, so that state times come out the same on each run.
constexpr float kFrame = 1.0f / 60.0f;

// Start --OnStart/InGame/OnEnd (from any)--> the three camera states, plus a Game-only exit.
std::shared_ptr<AnimatorController> cameraController() {
    auto c = std::make_shared<AnimatorController>();
    c->setAssetName("Cameras");
    c->defaultState = "Start";
    // Each state is a name, a clip and the clip's length; these have no clip.
    c->states = {{"Start", "", 0.0f}, {"Game", "", 0.0f}, {"End", "", 0.0f}, {"Pause", "", 0.0f}};
    // Each entry reads from, trigger, to, and "any" matches whatever the current state is. The
    // order counts: the first match wins, and problems are reported by index, 0 to 3 here.
    c->transitions = {{"any", "OnStart", "Start"},
                      {"any", "InGame", "Game"},
                      {"any", "OnEnd", "End"},
                      {"Game", "Pause", "Pause"}};
    return c;
}

// Writes every state change as "from>to".
class ChangeRecorder : public platform::Component {
public:
    std::vector<std::string> changes;
    void onChanged(const std::string& from, const std::string& to) {
        changes.push_back(from + ">" + to);
    }
};

// The world owns the objects and their components, so the references and the recorder pointer that
// tests use hold as long as the fixture's world does.
class AnimatorTest : public ::testing::Test {
protected:
    void SetUp() override { world.setRethrowErrors(true); }

    // Adds an animator, gives it the controller and hooks up a recorder on the same object. A
    // second call in one test makes a second object, and recorder then points at the newer one.
    Animator& makeAnimator(std::shared_ptr<const AnimatorController> controller) {
        platform::SceneObject& o = world.createObject("Director");
        auto& a = o.addComponent<Animator>();
        a.controller = std::move(controller);
        recorder = &o.addComponent<ChangeRecorder>();
        a.onStateChanged.add(recorder, &ChangeRecorder::onChanged);
        return a;
    }

    World world;
    // Null until makeAnimator has run.
    ChangeRecorder* recorder = nullptr;
};

TEST(AnimatorHash, IsFnv1aOfTheNameAndUsableAtCompileTime) {
    // The hash is a signed 32-bit number, while the constants are written unsigned and lie above
    // its positive range, hence the casts.
    static_assert(Animator::StringToHash("") == static_cast<std::int32_t>(0x811c9dc5u));
    EXPECT_EQ(Animator::StringToHash("a"), static_cast<std::int32_t>(0xe40c292cu));
    EXPECT_EQ(Animator::StringToHash("foobar"), static_cast<std::int32_t>(0xbf9cf968u));
    // Upper and lower case count, so a trigger has to be spelt exactly as in the controller.
    EXPECT_NE(Animator::StringToHash("InGame"), Animator::StringToHash("ingame"));
}

TEST_F(AnimatorTest, StartsInTheDefaultStateOrTheFirstOne) {
    Animator& a = makeAnimator(cameraController());
    EXPECT_EQ(a.currentStateName(), "Start");

    auto noDefault = cameraController();
    noDefault->defaultState.clear();
    // The order is turned round, so that "the first one" and the usual "Start" are different
    // answers.
    noDefault->states = {{"Game", "", 0.0f}, {"Start", "", 0.0f}};
    // The transitions would otherwise lead to End and Pause, which this controller no longer has.
    noDefault->transitions.clear();
    EXPECT_EQ(makeAnimator(noDefault).currentStateName(), "Game");
}

TEST_F(AnimatorTest, ATriggerTakesItsTransitionAtOnceAndRaisesTheChange) {
    Animator& a = makeAnimator(cameraController());
    a.setTrigger(Animator::StringToHash("InGame"));
    EXPECT_EQ(a.currentStateName(), "Game");
    // Taking the transition uses the trigger up. No frame has run yet, so all of this happened
    // inside setTrigger.
    EXPECT_FALSE(a.isTriggerSet(Animator::StringToHash("InGame")));
    // Triggers may be given by name as well as by hash.
    a.setTrigger("OnEnd");
    EXPECT_EQ(a.currentStateName(), "End");
    EXPECT_EQ(recorder->changes, (std::vector<std::string>{"Start>Game", "Game>End"}));
}

TEST_F(AnimatorTest, ATransitionToTheCurrentStateRestartsItWithoutAChange) {
    Animator& a = makeAnimator(cameraController());
    world.runFor(0.5f, kFrame);
    // Thirty frames added up in floating point, hence a tolerance; after the restart below the
    // time is set to 0 and can be compared exactly.
    EXPECT_NEAR(a.currentStateTime(), 0.5f, 1e-4f);
    a.setTrigger("OnStart");
    EXPECT_EQ(a.currentStateName(), "Start");
    EXPECT_EQ(a.currentStateTime(), 0.0f);
    EXPECT_TRUE(recorder->changes.empty());
}

TEST_F(AnimatorTest, ATriggerWithoutATransitionFromHereWaitsUntilOneApplies) {
    Animator& a = makeAnimator(cameraController());
    a.setTrigger("Pause");  // only Game leaves on Pause
    EXPECT_EQ(a.currentStateName(), "Start");
    world.runFrame(kFrame);
    EXPECT_EQ(a.currentStateName(), "Start");
    EXPECT_TRUE(a.isTriggerSet(Animator::StringToHash("Pause")));

    a.setTrigger("InGame");
    // The call takes the transition for its own trigger and stops there: Pause now applies too but
    // waits for the next frame.
    EXPECT_EQ(a.currentStateName(), "Game");
    world.runFrame(kFrame);  // the waiting trigger is taken by the next step
    EXPECT_EQ(a.currentStateName(), "Pause");
    EXPECT_FALSE(a.isTriggerSet(Animator::StringToHash("Pause")));
}

TEST_F(AnimatorTest, ResetTriggerCancelsAWaitingTrigger) {
    Animator& a = makeAnimator(cameraController());
    a.setTrigger("Pause");
    // Without this the frame below would take the animator from Game on to Pause, as in the test
    // before.
    a.resetTrigger("Pause");
    a.setTrigger("InGame");
    world.runFrame(kFrame);
    EXPECT_EQ(a.currentStateName(), "Game");
}

TEST_F(AnimatorTest, ADisabledAnimatorKeepsTriggersForWhenItRunsAgain) {
    Animator& a = makeAnimator(cameraController());
    a.setEnabled(false);
    a.setTrigger("InGame");
    // While disabled the animator stores the trigger but leaves its state alone.
    EXPECT_EQ(a.currentStateName(), "Start");
    a.setEnabled(true);
    world.runFrame(kFrame);
    EXPECT_EQ(a.currentStateName(), "Game");
}

TEST_F(AnimatorTest, TheFirstMatchingTransitionInTheListWins) {
    auto c = cameraController();
    // From Start both this entry and the one from "any" match InGame. The place in the list
    // decides between them, so it has to go in at the front.
    c->transitions.insert(c->transitions.begin(), {"Start", "InGame", "End"});
    Animator& a = makeAnimator(c);
    a.setTrigger("InGame");
    EXPECT_EQ(a.currentStateName(), "End");
}

TEST_F(AnimatorTest, UnsoundContentIsReportedAndItsBrokenTransitionsNeverFire) {
    auto c = cameraController();
    // These follow the four existing transitions, which makes them 4 and 5 in the messages below.
    c->transitions.push_back({"Nowhere", "Go", "Game"});
    c->transitions.push_back({"any", "Lost", "Missing"});
    c->states.push_back({"Start", "", 0.0f});
    // Has to exist before the animator reads its controller, as that is when the problems are
    // logged.
    platform::LogCapture log;
    Animator& a = makeAnimator(c);
    // The trigger matches a transition from any state, but its target does not exist, so the
    // animator stays where it is.
    a.setTrigger("Lost");
    EXPECT_EQ(a.currentStateName(), "Start");
    const auto errors = log.messages(LogLevel::Error);
    // One message for each problem, with the doubled state ahead of the transitions although it
    // was added last.
    ASSERT_EQ(errors.size(), 3u);
    EXPECT_NE(errors[0].find("two states are named \"Start\""), std::string::npos) << errors[0];
    EXPECT_NE(errors[1].find("transition 4 leaves the unknown state \"Nowhere\""),
              std::string::npos);
    EXPECT_NE(errors[2].find("transition 5 goes to the unknown state \"Missing\""),
              std::string::npos);
    // The asset's name is part of the message, so that the log tells which controller to mend.
    EXPECT_NE(errors[0].find("\"Cameras\""), std::string::npos);
}

TEST_F(AnimatorTest, AnUnknownTriggerIsWarnedOnceAndChangesNothing) {
    platform::LogCapture log;
    Animator& a = makeAnimator(cameraController());
    a.setTrigger("Jump");
    // The second call must not add a second warning, or a trigger set in each frame would flood
    // the log.
    a.setTrigger("Jump");
    EXPECT_EQ(a.currentStateName(), "Start");
    const auto warnings = log.messages(LogLevel::Warning);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("\"Jump\""), std::string::npos) << warnings[0];
}

TEST_F(AnimatorTest, WithoutAControllerItHasNoStateAndDoesNotFail) {
    platform::LogCapture log;
    Animator& a = makeAnimator(nullptr);
    a.setTrigger("InGame");
    world.runFrame(kFrame);
    // An empty name stands for having no state at all.
    EXPECT_EQ(a.currentStateName(), "");
}

TEST_F(AnimatorTest, ReplacingTheControllerStartsOverInItsDefaultState) {
    Animator& a = makeAnimator(cameraController());
    a.setTrigger("InGame");
    auto other = cameraController();
    other->defaultState = "End";
    a.controller = other;
    // No frame has run since the new controller was set: the question itself already has to notice
    // the change, and the old state Game is forgotten.
    EXPECT_EQ(a.currentStateName(), "End");
    a.setTrigger("InGame");
    EXPECT_EQ(a.currentStateName(), "Game");
}

// --- layers, state descriptions, clips and parameters ------------------------------------

// The camera machine as base layer, and an arms layer that waves on its own trigger and
// also answers InGame.
std::shared_ptr<AnimatorController> layeredController() {
    auto c = cameraController();
    // Gives the same four states clips. Game and Pause share "idle" with the same length, so it
    // counts as one clip, and End has none.
    c->states = {{"Start", "intro", 2.0f},
                 {"Game", "idle", 1.5f},
                 {"End", "", 0.0f},
                 {"Pause", "idle", 1.5f}};
    platform::AnimatorLayer arms;
    arms.name = "Arms";
    // The default is the second state in the list, so a layer that wrongly started in its first
    // would show.
    arms.defaultState = "Rest";
    arms.states = {{"Wave", "wave", 0.75f}, {"Rest", "rest", 3.0f}, {"Cheer", "cheer", 1.0f}};
    arms.transitions = {{"Rest", "Wave", "Wave"}, {"any", "InGame", "Cheer"}};
    // The controller's own states form layer 0, so the entries of this list count from 1.
    c->layers = {arms};
    // Speed is used by no transition and InGame by both layers, which lets the tests tell declared
    // parameters from those found in transitions.
    c->parameters = {{"Speed", platform::AnimatorParameterKind::Float},
                     {"InGame", platform::AnimatorParameterKind::Trigger}};
    return c;
}

TEST_F(AnimatorTest, EachLayerRunsItsOwnMachineFromItsOwnDefaultState) {
    Animator& a = makeAnimator(layeredController());
    ASSERT_EQ(a.layerCount(), 2u);
    EXPECT_EQ(a.currentStateName(0), "Start");
    EXPECT_EQ(a.currentStateName(1), "Rest");

    a.setTrigger("Wave");  // the arms only
    EXPECT_EQ(a.currentStateName(0), "Start");
    EXPECT_EQ(a.currentStateName(1), "Wave");
    a.setTrigger("InGame");  // both layers
    EXPECT_EQ(a.currentStateName(0), "Game");
    EXPECT_EQ(a.currentStateName(1), "Cheer");
    // One trigger served both layers: it is cleared after all of them had their chance, not by the
    // first that takes it.
    EXPECT_FALSE(a.isTriggerSet(Animator::StringToHash("InGame")));
    // Only the base layer's changes are announced.
    EXPECT_EQ(recorder->changes, (std::vector<std::string>{"Start>Game"}));
}

TEST_F(AnimatorTest, AWaitingTriggerIsTakenByEveryLayerThatCanTakeItInTheSameStep) {
    Animator& a = makeAnimator(layeredController());
    // Disabled, the animator has to keep the trigger, so that both layers meet it in one frame
    // instead of inside setTrigger.
    a.setEnabled(false);
    a.setTrigger("InGame");
    a.setEnabled(true);
    world.runFrame(kFrame);
    EXPECT_EQ(a.currentStateName(0), "Game");
    EXPECT_EQ(a.currentStateName(1), "Cheer");
    EXPECT_FALSE(a.isTriggerSet(Animator::StringToHash("InGame")));
}

TEST_F(AnimatorTest, TheStateDescriptionNamesItsStateByNameHashOrFullPath) {
    Animator& a = makeAnimator(layeredController());
    a.setTrigger("Wave");
    // Stays below the clip's 0.75 seconds, so the time needs no thought about looping.
    world.runFor(0.25f, kFrame);
    const platform::AnimatorStateInfo arms = a.currentStateInfo(1);
    EXPECT_EQ(arms.layer, 1u);
    EXPECT_EQ(arms.name, "Wave");
    EXPECT_TRUE(arms.isName("Wave"));
    EXPECT_TRUE(arms.isName(Animator::StringToHash("Wave")));
    // The full path is the layer's name, a dot and the state's name; with another layer in front
    // it must not match.
    EXPECT_TRUE(arms.isName("Arms.Wave"));
    EXPECT_FALSE(arms.isName("Base Layer.Wave"));
    EXPECT_FALSE(arms.isName("wave"));  // the clip's name is not the state's
    EXPECT_FALSE(arms.isName("Rest"));
    EXPECT_EQ(arms.clip, "wave");
    EXPECT_EQ(arms.length, 0.75f);
    EXPECT_NEAR(arms.time, 0.25f, 1e-4f);

    const platform::AnimatorStateInfo base = a.currentStateInfo(0);
    // The base layer has no name in the controller and answers to "Base Layer".
    EXPECT_TRUE(base.isName("Base Layer.Start"));
    EXPECT_FALSE(base.isName("Arms.Start"));
    // With two layers the indices are 0 and 1; a wrong index throws rather than describing some
    // other layer.
    EXPECT_THROW(a.currentStateInfo(2), std::out_of_range);
}

TEST_F(AnimatorTest, WithoutAControllerTheBaseLayerIsThereAndNamesNothing) {
    Animator& a = makeAnimator(nullptr);
    // Callers may ask about layer 0 without first checking for a controller.
    ASSERT_EQ(a.layerCount(), 1u);
    const platform::AnimatorStateInfo info = a.currentStateInfo(0);
    EXPECT_FALSE(info.hasState);
    // Without a state neither the empty name nor a hash of 0 may match, though both look like
    // values a blank description would hold.
    EXPECT_FALSE(info.isName(""));
    EXPECT_FALSE(info.isName(0));
    EXPECT_TRUE(a.animationClips().empty());
    EXPECT_TRUE(a.parameters().empty());
}

TEST_F(AnimatorTest, BeforeItReadsItsControllerItDescribesTheStatesItWillStartIn) {
    platform::SceneObject& o = world.createObject("Template");
    o.setActive(false);  // no hooks: the controller is not read yet
    auto& a = o.addComponent<Animator>();
    a.controller = layeredController();
    EXPECT_EQ(a.layerCount(), 2u);
    // Answered from the controller itself, and with the layer's default state rather than its
    // first.
    EXPECT_TRUE(a.currentStateInfo(1).isName("Rest"));
    EXPECT_EQ(a.currentStateInfo(1).time, 0.0f);
}

TEST(AnimatorClipsAndParameters, ClipsAreListedOnceInLayerAndStateOrder) {
    const auto c = layeredController();
    // The base layer comes first: End has no clip and is left out, and the second "idle", from
    // Pause, is not repeated. The arms follow in the order of their states, not with the default
    // first.
    const std::vector<platform::AnimationClipInfo> expected{
        {"intro", 2.0f}, {"idle", 1.5f}, {"wave", 0.75f}, {"rest", 3.0f}, {"cheer", 1.0f}};
    EXPECT_EQ(c->animationClips(), expected);
}

TEST(AnimatorClipsAndParameters, DeclaredParametersComeFirstThenTheTriggersTransitionsUse) {
    const auto c = layeredController();
    using Kind = platform::AnimatorParameterKind;
    // Speed and InGame are declared. The transitions of the base layer then add OnStart, OnEnd and
    // Pause, and the arms add Wave; InGame turns up in both layers but is already listed.
    const std::vector<platform::AnimatorParameter> expected{
        {"Speed", Kind::Float},   {"InGame", Kind::Trigger}, {"OnStart", Kind::Trigger},
        {"OnEnd", Kind::Trigger}, {"Pause", Kind::Trigger},  {"Wave", Kind::Trigger}};
    EXPECT_EQ(c->allParameters(), expected);
    // Shows that the controller is sound as built, so the problems in the next test come from its
    // changes alone.
    EXPECT_TRUE(c->problems().empty());
}

TEST(AnimatorClipsAndParameters, InconsistentLayersParametersAndClipsAreReported) {
    auto c = layeredController();
    // A second "Arms" without states makes two problems at once, so five changes give six
    // messages.
    c->layers.push_back({"Arms", "", {}, {}});
    // The arms have two transitions already, so this one is reported as number 2.
    c->layers[0].transitions.push_back({"Rest", "Jump", "Nowhere"});
    c->parameters.push_back({"Speed", platform::AnimatorParameterKind::Int});
    // A transition uses Wave as a trigger, which clashes with declaring it as a Bool.
    c->parameters.push_back({"Wave", platform::AnimatorParameterKind::Bool});
    // The arms' "wave" lasts 0.75 seconds, so a clip of the same name with 9 contradicts it.
    c->states[2] = {"End", "wave", 9.0f};
    const std::vector<std::string> expected{
        "layer 1 (\"Arms\"): transition 2 goes to the unknown state \"Nowhere\"",
        "two layers are named \"Arms\"",
        "layer 2 (\"Arms\"): it has no states",
        "two parameters are named \"Speed\"",
        "the trigger \"Wave\" is declared as a parameter of another kind",
        "the clip \"wave\" is given two lengths",
    };
    EXPECT_EQ(c->problems(), expected);
}

// --- content ---------------------------------------------------------------------------

std::unique_ptr<platform::Asset> readController(const char* text) {
    // Must come before readAsset, which looks up the type named in the text.
    World world;  // registers the engine's types
    testing_support::NoContent loader;
    return platform::readAsset(platform::Json::parse(text), "assets/Cameras.json", loader);
}

TEST(AnimatorControllerContent, ReadsStatesAndTransitions) {
    const auto asset = readController(R"({"type": "AnimatorController", "defaultState": "Start",
        "states": [{"name": "Start"}, {"name": "Game", "clip": "idle", "length": 1.5}],
        "transitions": [{"trigger": "InGame", "to": "Game"},
                        {"from": "Game", "trigger": "OnStart", "to": "Start"}]})");
    // The reader returns the general asset type. The pointer looks into the object that asset
    // owns, so asset has to stay alive while it is used.
    const auto* c = dynamic_cast<const AnimatorController*>(asset.get());
    ASSERT_NE(c, nullptr);
    ASSERT_EQ(c->states.size(), 2u);
    EXPECT_EQ(c->states[1].clip, "idle");
    EXPECT_EQ(c->states[1].length, 1.5f);
    ASSERT_EQ(c->transitions.size(), 2u);
    // The first transition gives no "from", which means any state.
    EXPECT_EQ(c->transitions[0].from, "any");
    EXPECT_EQ(c->transitions[1].from, "Game");
    EXPECT_TRUE(c->problems().empty());
}

TEST(AnimatorControllerContent, ReadsLayersAndParameters) {
    const auto asset = readController(R"({"type": "AnimatorController",
        "states": [{"name": "Start"}],
        "layers": [{"name": "Arms", "defaultState": "Rest",
                    "states": [{"name": "Wave", "clip": "wave", "length": 2}, {"name": "Rest"}],
                    "transitions": [{"trigger": "Wave", "to": "Wave"}]}],
        "parameters": [{"name": "Wave"}, {"name": "Speed", "kind": "Float"},
                       {"name": "Grounded", "kind": "Bool"}, {"name": "Lives", "kind": "Int"}]})");
    const auto* c = dynamic_cast<const AnimatorController*>(asset.get());
    ASSERT_NE(c, nullptr);
    ASSERT_EQ(c->layerCount(), 2u);
    EXPECT_EQ(c->layer(1).name, "Arms");
    // Rest is the second state of the layer, so its index is 1 and not the 0 a missing default
    // would give.
    EXPECT_EQ(c->layer(1).defaultStateIndex(), 1u);
    EXPECT_EQ(c->layer(1).transitions[0].from, "any");
    ASSERT_EQ(c->parameters.size(), 4u);
    // A parameter without a "kind" is a trigger.
    EXPECT_EQ(c->parameters[0].kind, platform::AnimatorParameterKind::Trigger);
    EXPECT_EQ(c->parameters[1].kind, platform::AnimatorParameterKind::Float);
    EXPECT_EQ(c->parameters[2].kind, platform::AnimatorParameterKind::Bool);
    EXPECT_EQ(c->parameters[3].kind, platform::AnimatorParameterKind::Int);
    EXPECT_TRUE(c->problems().empty());
}

TEST(AnimatorControllerContent, RefusesRecordsWithMissingOrUnknownKeys) {
    // Each text has one thing wrong, paired with a part of the message it must cause. The misspelt
    // "lenght" is deliberate: an unknown key is refused, not skipped.
    const std::pair<const char*, const char*> cases[] = {
        {R"({"type": "AnimatorController", "states": [{"clip": "x"}]})",
         "missing the key \"name\""},
        {R"({"type": "AnimatorController", "states": [{"name": "A", "lenght": 1}]})",
         "unknown key \"lenght\""},
        {R"({"type": "AnimatorController", "transitions": [{"trigger": "T"}]})",
         "missing the key \"to\""},
        {R"({"type": "AnimatorController", "states": ["Start"]})",
         "an object with the keys name, clip and length"},
        {R"({"type": "AnimatorController", "layers": [{"states": []}]})",
         "missing the key \"name\""},
        {R"({"type": "AnimatorController", "parameters": [{"name": "P", "kind": "Vector"}]})",
         "unknown value \"Vector\""},
    };
    for (const auto& [text, expected] : cases) {
        try {
            readController(text);
            // Reached only when nothing was thrown. It records the failure without leaving the
            // loop, so the remaining cases still run.
            ADD_FAILURE() << "accepted " << text;
        } catch (const platform::ContentError& e) {
            const std::string message = e.what();
            EXPECT_NE(message.find(expected), std::string::npos) << message;
            // The message has to name the file as well as the mistake, since the text alone does
            // not tell where it came from.
            EXPECT_NE(message.find("assets/Cameras.json"), std::string::npos) << message;
        }
    }
}

}  // namespace
