// One frame of a 10,000-node scene tree in which every node runs an action: the action step, the
// per-frame updates, the end-of-frame release and the draw pass (transforms of every node).
#include "pf/Actions.h"
#include "pf/Runtime.h"
#include "pf/Scene.h"
#include "pf/Stage.h"

#include <benchmark/benchmark.h>

namespace
{

// 100 groups of 100 make the 10,000 animated nodes; the groups and the root come on top and run no
// action.
constexpr int kGroups = 100;
constexpr int kPerGroup = 100;

// Rotates nothing itself: update is a single addition, so scheduling it adds mostly the cost of
// the dispatch. Both variants use this class, which keeps their trees alike.
class Spinner : public pf::SceneNode
{
public:
    void update(float dt) override { m_t += dt; }

private:
    float m_t = 0.0f;
};

pf::ScreenRoot* BuildScene(bool withUpdates)
{
    auto* screen = pf::ScreenRoot::create();
    for (int g = 0; g < kGroups; ++g)
    {
        auto* group = pf::SceneNode::create();
        // A grid of ten by ten cells, 96 by 54 each: group 37 sits at (672, 162). The children's
        // offsets reach 81 and 45, so they start inside their group's cell.
        group->setPosition(static_cast<float>(g % 10) * 96.0f, static_cast<float>(g / 10) * 54.0f);
        screen->addChild(group, g % 3);
        for (int i = 0; i < kPerGroup; ++i)
        {
            auto* n = pf::Create<Spinner>();
            n->setContentSize({8, 8});
            n->setAnchorPoint({0.5f, 0.5f});
            n->setPosition(static_cast<float>(i % 10) * 9.0f, static_cast<float>(i / 10) * 5.0f);
            // The z orders cycle through 0 to 4, so drawing order differs from insertion order.
            group->addChild(n, i % 5, i);
            pf::TimedAction* body = nullptr;
            // Each kind of action gets a quarter of the nodes. The moves cancel out, the turn is a
            // full circle and the scale returns to 1, so repeats do not drift.
            switch (i % 4)
            {
            case 0:
                body = pf::Sequence::create({pf::MoveBy::create(1.0f, pf::Float2{4, 0}),
                                             pf::MoveBy::create(1.0f, pf::Float2{-4, 0})});
                break;
            case 1:
                body = pf::Eased::create(pf::RotateBy::create(2.0f, 360.0f), pf::Ease::BackOut);
                break;
            case 2:
                body = pf::Sequence::create({pf::ScaleTo::create(0.5f, 2.0f), pf::ScaleTo::create(0.5f, 1.0f),
                                             pf::Delay::create(0.25f)});
                break;
            default:
                body = pf::Parallel::create(
                    {pf::FadeTo::create(0.75f, 0), pf::TintTo::create(0.75f, pf::Rgb8::GOLD)});
                break;
            }
            // Repeating keeps all 10,000 actions alive however many frames are timed; unrepeated,
            // the longest would end after 2 seconds, or 120 frames.
            n->runAction(pf::RepeatForever::create(body));
            if (withUpdates)
                n->scheduleUpdate();
        }
    }
    return screen;
}

void RunFrames(benchmark::State& state, bool withUpdates)
{
    pf::Runtime::ResetForTest();
    pf::Stage& stage = pf::Stage::Get();
    stage.runWithScene(BuildScene(withUpdates));
    // An untimed frame of zero length takes the one-off work of the first frame out of the
    // measurement.
    stage.runFrame(0.0f);
    for (auto _ : state)
        stage.runFrame(1.0f / 60.0f);
    // An item is one animated node in one frame, so a 5 ms frame reads as 2 million items per
    // second.
    state.SetItemsProcessed(state.iterations() * kGroups * kPerGroup);
    pf::Runtime::ResetForTest();
}

void BM_SceneFrame10kActions(benchmark::State& state)
{
    RunFrames(state, false);
}
void BM_SceneFrame10kActionsAndUpdates(benchmark::State& state)
{
    RunFrames(state, true);
}

} // namespace

BENCHMARK(BM_SceneFrame10kActions)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SceneFrame10kActionsAndUpdates)->Unit(benchmark::kMicrosecond);
