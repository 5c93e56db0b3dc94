// A tap (began and ended) routed through a screen of many buttons under a touch-enabled layer:
// the router orders the scene-graph listeners by walking the running scene for every event.
#include "pf/Input.h"
#include "pf/Runtime.h"
#include "pf/Scene.h"
#include "pf/Stage.h"
#include "pf/Widgets.h"

#include <benchmark/benchmark.h>

namespace
{

void BM_TapThroughButtons(benchmark::State& state)
{
    const int buttons = static_cast<int>(state.range(0));
    pf::Runtime::ResetForTest();
    pf::Stage& stage = pf::Stage::Get();
    auto* scene = pf::ScreenRoot::create();
    stage.runWithScene(scene);
    stage.runFrame(0.0f);
    auto* layer = pf::LayerNode::create();
    layer->setTouchEnabled(true);
    scene->addChild(layer);
    int clicks = 0;
    for (int i = 0; i < buttons; ++i)
    {
        pf::Button* b = pf::Button::create();
        b->setContentSize({8, 8});
        b->setPosition(static_cast<float>(i % 100) * 9.0f + 4.0f, static_cast<float>(i / 100) * 9.0f + 4.0f);
        b->addClickEventListener([&clicks](pf::SceneNode*) { ++clicks; });
        layer->addChild(b);
    }
    stage.runFrame(0.0f);
    pf::EventRouter& router = pf::EventRouter::Get();
    for (auto _ : state)
    {
        router.handleTouches(pf::TouchPhase::Began, {{0, {4, 4}}});
        router.handleTouches(pf::TouchPhase::Ended, {{0, {4, 4}}});
    }
    benchmark::DoNotOptimize(clicks);
    state.SetItemsProcessed(state.iterations());
    pf::Runtime::ResetForTest();
}

} // namespace

BENCHMARK(BM_TapThroughButtons)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);
