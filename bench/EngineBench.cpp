// Engine costs that every frame pays: the per-frame step of many components, and raising
// an event to its listeners.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/SceneObject.h"
#include "platform/World.h"

namespace {

// A component with a per-frame step of its own, as every animated thing in the game has.
class Spinner : public platform::Component {
public:
    float angle = 0.0f;

protected:
    void onUpdate(float deltaTime) override {
        angle += 90.0f * deltaTime;
        if (angle >= 360.0f) angle -= 360.0f;
    }
};

void BM_RunFrameWithSteppingComponents(benchmark::State& state) {
    platform::World world;
    const auto count = static_cast<int>(state.range(0));
    std::vector<Spinner*> spinners;
    for (int i = 0; i < count; ++i) {
        spinners.push_back(
            &world.createObject("spinner " + std::to_string(i)).addComponent<Spinner>());
    }
    world.runFrame(1.0f / 60.0f);  // the start-up frame

    for (auto _ : state) {
        world.runFrame(1.0f / 60.0f);
        benchmark::DoNotOptimize(spinners.back()->angle);
    }
    state.SetItemsProcessed(state.iterations() * count);
    state.counters["components"] = static_cast<double>(count);
}
BENCHMARK(BM_RunFrameWithSteppingComponents)->Arg(1000)->Unit(benchmark::kMicrosecond);

// A listener on a component: the event checks that the component is still alive.
class ScoreListener : public platform::Component {
public:
    std::int64_t total = 0;
    void onScore(int points) { total += points; }
};

void BM_RaiseEventWithListeners(benchmark::State& state) {
    platform::World world;
    platform::Event<int> scored;
    const auto count = static_cast<int>(state.range(0));
    std::vector<ScoreListener*> listeners;
    for (int i = 0; i < count; ++i) {
        auto& listener = world.createObject("listener").addComponent<ScoreListener>();
        scored.add(&listener, &ScoreListener::onScore);
        listeners.push_back(&listener);
    }

    for (auto _ : state) {
        scored.raise(100);
        benchmark::DoNotOptimize(listeners.front()->total);
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_RaiseEventWithListeners)->Arg(10);

}  // namespace
