// Hot paths of the engine core. Targets on the development machine: one physics step with 200
// colliders under 50 us, a frame with 1,000 running tweens under 100 us, a frame in which 1,000
// delayed calls fall due under 50 us.
#include <benchmark/benchmark.h>

#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/services/Random.h"
#include "engine/tween/Tween.h"
#include "platform/null/NullServices.h"

namespace {

struct Bench {
    platform::NullServices null;
    engine::World world{null.services()};
};

// 200 colliders spread over the screen, 20 of them tools, a few in contact at any time.
void BM_ContactsStep200(benchmark::State& state) {
    Bench b;
    engine::Random random(7);
    for (int i = 0; i < 200; ++i) {
        auto& node = b.world.CreateNode(std::string("c").append(std::to_string(i)));
        node.localPosition = {random.Range(-1.7f, 1.7f), random.Range(-1.0f, 1.0f), 0};
        node.SetLocalEulerAngles({0, 0, random.Range(0.0f, 90.0f)});
        auto& c = node.AddComponent<engine::BoxCollider>();
        c.size = {random.Range(0.05f, 0.2f), random.Range(0.05f, 0.2f), 0};
        c.isTool = i % 10 == 0;
    }
    b.world.Step(1.0 / 60);
    for (auto _ : state) {
        b.world.physics().Step();
    }
    state.counters["contacts"] = static_cast<double>(b.world.physics().contactCount());
}
BENCHMARK(BM_ContactsStep200)->Unit(benchmark::kMicrosecond);

void BM_Frame1000Tweens(benchmark::State& state) {
    Bench b;
    for (int i = 0; i < 1000; ++i) {
        auto& node = b.world.CreateNode(std::string("t").append(std::to_string(i)));
        auto& tween = node.AddComponent<engine::TweenPosition>();
        tween.from = {0, 0, 0};
        tween.to = {1, static_cast<float>(i) * 0.001f, 0};
        tween.duration = 2;
        tween.style = engine::TweenStyle::PingPong;
    }
    b.world.Step(1.0 / 60);
    for (auto _ : state) b.world.Step(1.0 / 60);
}
BENCHMARK(BM_Frame1000Tweens)->Unit(benchmark::kMicrosecond);

// Every frame, 1,000 calls fall due; each schedules itself again for the next frame.
struct Ticker : engine::Component {
    std::string_view TypeName() const override { return "Ticker"; }
    int ticks = 0;
    void Tick() {
        ++ticks;
        Invoke<&Ticker::Tick>(0);
    }
    template <class D>
    static constexpr void DescribeMethods(D& d) {
        d.Method("Tick", engine::Fn<&Ticker::Tick>);
    }

protected:
    void Describe(engine::Describer& d) override { DescribeMethods(d); }
};

void BM_Frame1000DueDelayedCalls(benchmark::State& state) {
    Bench b;
    auto& node = b.world.CreateNode("tickers");
    for (int i = 0; i < 1000; ++i) node.AddComponent<Ticker>().Invoke<&Ticker::Tick>(0);
    b.world.Step(1.0 / 60);
    for (auto _ : state) b.world.Step(1.0 / 60);
    state.counters["pending"] = static_cast<double>(b.world.scheduler().pendingCount());
}
BENCHMARK(BM_Frame1000DueDelayedCalls)->Unit(benchmark::kMicrosecond);

// 1,000 calls pending further ahead: a frame only looks at the earliest.
void BM_Frame1000PendingDelayedCalls(benchmark::State& state) {
    Bench b;
    auto& node = b.world.CreateNode("tickers");
    for (int i = 0; i < 1000; ++i) node.AddComponent<Ticker>().Invoke<&Ticker::Tick>(1e6f + i);
    b.world.Step(1.0 / 60);
    for (auto _ : state) b.world.Step(1.0 / 60);
}
BENCHMARK(BM_Frame1000PendingDelayedCalls)->Unit(benchmark::kMicrosecond);

}  // namespace
