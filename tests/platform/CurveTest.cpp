/*
 * Checks a keyframed curve from two sides: the values it gives over time, and how keys get in,
 * through addKey, a whole vector or JSON. Each Keyframe literal lists time, value, inTangent and
 * outTangent, in that order. The content tests run the curve's codec against a small reader, which
 * turns a failure into a ContentError prefixed with the path it tracks, and a small writer. What
 * comes back is compared with keys and curves built by hand.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/Curve.h"

namespace {

using platform::Curve;
using platform::Keyframe;

constexpr float kInf = std::numeric_limits<float>::infinity();

TEST(CurveEvaluation, FlatTangentsEaseInAndOutBetweenTheKeys) {
    // With both tangents zero only the end values count. At 0.25 that gives 3 * 0.0625 - 2 *
    // 0.015625 = 0.15625, and 0.75 mirrors it as 1 - 0.15625 = 0.84375.
    const std::vector<Keyframe> keys{{0.0f, 0.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 0.0f, 0.0f}};
    const Curve curve(keys);
    EXPECT_FLOAT_EQ(curve.evaluate(0.25f), 0.15625f);  // 3s^2 - 2s^3
    EXPECT_FLOAT_EQ(curve.evaluate(0.5f), 0.5f);
    EXPECT_FLOAT_EQ(curve.evaluate(0.75f), 0.84375f);
}

TEST(CurveEvaluation, TangentsAreSlopesPerSecondOverSegmentsOfAnyLength) {
    // Slope 2 at both ends of a segment two seconds long: the line v = 2t + 1.
    const std::vector<Keyframe> keys{{0.0f, 1.0f, 0.0f, 2.0f}, {2.0f, 5.0f, 2.0f, 0.0f}};
    const Curve curve(keys);
    for (const float t : {0.25f, 0.5f, 1.0f, 1.5f, 1.9f}) {
        // Tangents have to be scaled by the segment length. At t = 0.5, s is 0.25 and the sum is
        // 0.84375 * 1 + 0.140625 * 4 + 0.15625 * 5 - 0.046875 * 4 = 2, on the line; left unscaled,
        // the slopes would give 1.8125.
        EXPECT_NEAR(curve.evaluate(t), 2.0f * t + 1.0f, 1e-5f) << "at " << t;
    }
}

TEST(CurveEvaluation, UsesTheLeftKeysOutTangentAndTheRightKeysInTangent) {
    // The tangents that do not face the segment must not matter.
    const std::vector<Keyframe> keys{{0.0f, 0.0f, 50.0f, 1.0f}, {1.0f, 1.0f, 1.0f, -50.0f}};
    const Curve curve(keys);
    EXPECT_NEAR(curve.evaluate(0.3f), 0.3f, 1e-6f);
}

TEST(CurveEvaluation, HoldsTheEndValuesOutsideTheKeysAndHitsEveryKey) {
    const std::vector<Keyframe> keys{
        {1.0f, 3.0f, 0.0f, 4.0f}, {2.0f, -1.0f, 7.0f, 2.0f}, {4.0f, 6.0f, -3.0f, 9.0f}};
    const Curve curve(keys);
    EXPECT_EQ(curve.evaluate(-100.0f), 3.0f);
    EXPECT_EQ(curve.evaluate(0.999f), 3.0f);
    EXPECT_EQ(curve.evaluate(1.0f), 3.0f);
    EXPECT_FLOAT_EQ(curve.evaluate(2.0f), -1.0f);
    EXPECT_EQ(curve.evaluate(4.0f), 6.0f);
    EXPECT_EQ(curve.evaluate(4.001f), 6.0f);
    EXPECT_EQ(curve.evaluate(kInf), 6.0f);
    EXPECT_EQ(curve.evaluate(-kInf), 3.0f);
    // NaN passes through instead of being held at an end value, and needs isnan because it
    // compares unequal even to itself.
    EXPECT_TRUE(std::isnan(curve.evaluate(std::nanf(""))));
}

TEST(CurveEvaluation, AnEmptyCurveReadsZeroAndASingleKeyItsValue) {
    EXPECT_EQ(Curve().evaluate(3.0f), 0.0f);
    Curve one;
    one.addKey(2.0f, 7.5f, 1.0f, 1.0f);
    EXPECT_EQ(one.evaluate(-1.0f), 7.5f);
    EXPECT_EQ(one.evaluate(2.0f), 7.5f);
    EXPECT_EQ(one.evaluate(9.0f), 7.5f);
}

TEST(CurveEvaluation, AnInfiniteTangentMakesTheSegmentAStep) {
    Curve curve;
    // One infinite tangent facing the segment is enough: here the left key's outTangent, in the
    // second segment the right key's inTangent, with either sign. The left value then holds up to,
    // but not including, the next key's time.
    curve.addKey(0.0f, 1.0f, 0.0f, kInf);
    curve.addKey(1.0f, 5.0f, 0.0f, 0.0f);
    curve.addKey(2.0f, 9.0f, -kInf, 0.0f);
    EXPECT_EQ(curve.evaluate(0.99f), 1.0f);
    EXPECT_EQ(curve.evaluate(1.0f), 5.0f);
    EXPECT_EQ(curve.evaluate(1.5f), 5.0f);
    EXPECT_EQ(curve.evaluate(2.0f), 9.0f);
}

TEST(CurveKeys, AreKeptInTimeOrderWhateverTheOrderTheyAreAddedIn) {
    Curve curve;
    EXPECT_EQ(curve.addKey(2.0f, 20.0f, 0.0f, 0.0f), 0u);
    // The result is the index the key lands at: time 0 goes in front and moves time 2 to index 1,
    // so time 1 then lands at 1, between them.
    EXPECT_EQ(curve.addKey(0.0f, 0.0f, 0.0f, 0.0f), 0u);
    EXPECT_EQ(curve.addKey(1.0f, 10.0f, 0.5f, 0.25f), 1u);
    EXPECT_EQ(curve.addKey(3.0f, 30.0f, 0.0f, 0.0f), 3u);
    ASSERT_EQ(curve.keyCount(), 4u);
    EXPECT_EQ(curve.key(1), (Keyframe{1.0f, 10.0f, 0.5f, 0.25f}));
    EXPECT_EQ(curve.key(3).time, 3.0f);
    EXPECT_THROW(curve.key(4), std::out_of_range);
}

TEST(CurveKeys, ASecondKeyAtATimeIsRefusedAndChangesNothing) {
    Curve curve;
    curve.addKey(1.0f, 10.0f, 0.0f, 0.0f);
    EXPECT_EQ(curve.addKey(1.0f, 99.0f, 0.0f, 0.0f), std::nullopt);
    ASSERT_EQ(curve.keyCount(), 1u);
    EXPECT_EQ(curve.key(0).value, 10.0f);

    const std::vector<Keyframe> twins{{1.0f, 1.0f, 0.0f, 0.0f}, {1.0f, 2.0f, 0.0f, 0.0f}};
    // The constructor throws on twin times, where addKey reports them with an empty optional.
    EXPECT_THROW(Curve{twins}, std::invalid_argument);
}

TEST(CurveKeys, AKeyNeedsAFiniteTime) {
    Curve curve;
    // A NaN time has no place in a sorted list, as ordering comparisons with it are false.
    EXPECT_THROW(curve.addKey(std::nanf(""), 1.0f, 0.0f, 0.0f), std::invalid_argument);
    EXPECT_THROW(curve.addKey(kInf, 1.0f, 0.0f, 0.0f), std::invalid_argument);
    EXPECT_TRUE(curve.empty());
}

// --- content form --------------------------------------------------------------------------

// Reads one field value outside any file: the codec's own checks are what is tested.
class FieldReader final : public platform::ReadContext {
public:
    void resolveObject(const std::string&, std::function<void(platform::SceneObject&)>) override {}
    std::shared_ptr<const platform::Template> loadTemplate(const std::string&) override {
        return nullptr;
    }
    std::shared_ptr<const platform::Asset> loadAsset(const std::string&) override {
        return nullptr;
    }
    [[noreturn]] void fail(const std::string& message) override {
        throw platform::ContentError(path_ + ": " + message);
    }
    void enter(const std::string& key) override { path_ += "." + key; }
    void enter(std::size_t index) override { path_ += "[" + std::to_string(index) + "]"; }
    // Undoes the latest enter by cutting at the last '.' or '[': curve[1].time becomes curve[1],
    // then curve. Calls must pair up, and keys must contain neither character.
    void leave() override { path_ = path_.substr(0, path_.find_last_of(".[")); }

private:
    std::string path_ = "curve";
};

class FieldWriter final : public platform::WriteContext {
public:
    platform::Json objectId(const platform::SceneObject&) override { return nullptr; }
};

Curve readCurve(const char* text) {
    FieldReader reader;
    Curve curve;
    platform::FieldCodec<Curve>::read(platform::Json::parse(text), curve, reader);
    return curve;
}

TEST(CurveContent, ReadsKeysWithOptionalTangentsInAnyOrder) {
    const Curve curve = readCurve(R"([{"time": 1, "value": 2, "inTangent": 0.5},
                                      {"time": 0, "value": -1, "outTangent": 3}])");
    ASSERT_EQ(curve.keyCount(), 2u);
    // Second in the text but earlier in time, so it comes out at index 0; its absent inTangent
    // reads as 0.
    EXPECT_EQ(curve.key(0), (Keyframe{0.0f, -1.0f, 0.0f, 3.0f}));
    EXPECT_EQ(curve.key(1), (Keyframe{1.0f, 2.0f, 0.5f, 0.0f}));
}

TEST(CurveContent, WritesWhatItReads) {
    Curve curve;
    curve.addKey(0.0f, 0.1f, 0.0f, 2.5f);
    curve.addKey(1.5f, 1.0f, -0.25f, 0.0f);
    FieldWriter writer;
    const platform::Json written = platform::FieldCodec<Curve>::write(curve, writer);
    EXPECT_EQ(readCurve(written.dump().c_str()), curve);
    // Printing the float widened to a double would give 0.10000000149011612, so the codec has to
    // write the short form.
    EXPECT_EQ(written[0]["value"].dump(), "0.1");
}

TEST(CurveContent, RefusesKeysItCannotUse) {
    const std::pair<const char*, const char*> cases[] = {
        {R"({"time": 0, "value": 1})", "curve: expected an array"},
        {R"([{"time": 0}])", "curve[0]: missing the key \"value\""},
        {R"([{"time": 0, "value": 1, "slope": 2}])", "curve[0]: unknown key \"slope\""},
        {R"([{"time": 0, "value": 1}, {"time": 0, "value": 2}])",
         "curve[1]: a second key at the time 0"},
    };
    for (const auto& [text, expected] : cases) {
        try {
            readCurve(text);
            ADD_FAILURE() << "accepted " << text;
        } catch (const platform::ContentError& e) {
            // The path is part of what is matched: a duplicate time is charged to the later
            // element, curve[1].
            EXPECT_NE(std::string(e.what()).find(expected), std::string::npos) << e.what();
        }
    }
}

}  // namespace
