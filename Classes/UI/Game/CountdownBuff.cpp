/*
 * Counts a buff down from 5 on a label in the battle scene, one number a second. Every step checks
 * the map type again, so the count stops advancing if the type changes midway.
 */
#include "UI/Game/CountdownBuff.h"

#include "Battle/GameScene.h"
#include "Cloud/MapData.h"
#include "UI/Game/Countdown.h"

#include "pf/Visual2D.h"

namespace UI
{
namespace
{

std::function<void(pf::SceneNode*)> StepOf(int value)
{
    // The shared step passes just the label to its callback, so the buff value is bound here and
    // handed on from step to step.
    return [value](pf::SceneNode* label) { CountdownBuff::GameBuffCallback(label, value); };
}

} // namespace

pf::Label* CountdownBuff::Create(GameScene& scene, int value)
{
    pf::Label* label = CreateCountdownLabel("5", kTagCountdownBuff);
    ReplaceCountdownLabel(scene, label, kTagCountdownBuff);
    RunCountdownStep(label, StepOf(value));
    PlayCountdownBeat();
    return label;
}

void CountdownBuff::GameBuffCallback(pf::SceneNode* label, int value)
{
    if (label == nullptr || Cloud::MapData::GetMapType() != kCountingMapType)
        return;
    const int number = CountdownNumber(label);
    if (number <= 1)
    {
        label->removeFromParent();
        return;
    }
    CountOn(label, number - 1, StepOf(value));
}

} // namespace UI
