// One tween-system update with 1,000 running tweens.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "platform/World.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenSystem.h"

namespace {

using platform::Ease;
using platform::SceneObject;
using platform::Sequence;
using platform::Vec3;
using platform::World;
namespace tweens = platform::tweens;

// Times the tween system on 1,000 objects in three loads: independent moves, tweens grouped in
// sequences, and short sequences from creation to completion. The first two start their tweens
// before the loop and time single updates, so those tweens must outlast the run; the third creates
// and drains its own on every pass.
constexpr int kTweens = 1000;
// Long enough that nothing ends while the benchmark runs.
constexpr float kLong = 1.0e5f;
constexpr float kStep = 1.0f / 60.0f;

// The pointers refer to objects created in the given world, so they must not be used after it is
// gone.
std::vector<SceneObject*> makeObjects(World& world, int count) {
    std::vector<SceneObject*> objects;
    objects.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        objects.push_back(&world.createObject("o" + std::to_string(i)));
    }
    return objects;
}

void BM_TweenUpdate_1000Moves(benchmark::State& state) {
    World world;
    for (SceneObject* o : makeObjects(world, kTweens)) {
        tweens::move(*o, {10, 5, 3}, kLong).setEase(Ease::InOutQuad);
    }
    for (auto _ : state)
        world.tweens().update(kStep);
    state.SetItemsProcessed(state.iterations() * kTweens);
}
BENCHMARK(BM_TweenUpdate_1000Moves);

// 250 sequences, each playing a move, a rotation, a scale and a position shake side by side.
void BM_TweenUpdate_1000InSequences(benchmark::State& state) {
    World world;
    const auto objects = makeObjects(world, kTweens);
    std::vector<Sequence> sequences;
    // Each pass takes four neighbouring objects, i to i + 3, so kTweens must stay a multiple of 4
    // or the last group would index past the end.
    for (int i = 0; i < kTweens; i += 4) {
        Sequence s = Sequence::create(world);
        s.append(tweens::move(*objects[i], {1, 2, 3}, kLong))
            .join(tweens::rotate(*objects[i + 1], {0, 90, 0}, kLong))
            .join(tweens::scale(*objects[i + 2], {2, 2, 2}, kLong).setEase(Ease::InOutBounce))
            .join(tweens::shakePosition(*objects[i + 3], 100.0f, 0.5f, 10, 90.0f));
        s.onComplete([] {});
        sequences.push_back(s);
    }
    // The step is far below kStep because the shake is given 100 rather than kLong: 100 / 1e-4 is
    // 1,000,000 updates, against 6,000 at 1/60.
    for (auto _ : state)
        world.tweens().update(1e-4f);
    state.SetItemsProcessed(state.iterations() * kTweens);
}
BENCHMARK(BM_TweenUpdate_1000InSequences);

// Making 1,000 short sequences (move then scale, with callbacks) and playing them out:
// creation, the updates and the completions together.
void BM_Tween_1000SequencesLifetime(benchmark::State& state) {
    World world;
    const auto objects = makeObjects(world, kTweens);
    // The callbacks hold this by reference, so it must outlive the tweens; draining them on each
    // pass ensures that. A full pass adds 2,000, two per sequence.
    int completed = 0;
    for (auto _ : state) {
        for (SceneObject* o : objects) {
            Sequence::create(world)
                .append(
                    tweens::move(*o, {1, 0, 0}, 0.05f).onComplete([&completed] { ++completed; }))
                .append(tweens::scale(*o, {2, 2, 2}, 0.05f))
                .onComplete([&completed] { ++completed; });
        }
        // Two tweens of 0.05 in a row take about six steps of 1/60. The next pass starts with
        // nothing playing.
        while (world.tweens().anyPlaying())
            world.tweens().update(kStep);
    }
    benchmark::DoNotOptimize(completed);
    // An item here is one sequence's whole life, not one tween update as in the other two.
    state.SetItemsProcessed(state.iterations() * kTweens);
}
BENCHMARK(BM_Tween_1000SequencesLifetime);

}  // namespace
