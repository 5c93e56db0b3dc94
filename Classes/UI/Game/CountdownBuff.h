// The buff countdown (scene child 135, from "5"); it counts down only on map type 29.
#pragma once

class GameScene;

namespace pf
{
class Label;
class SceneNode;
} // namespace pf

namespace UI
{

class CountdownBuff
{
public:
    static constexpr int kTagCountdownBuff = 135;
    static constexpr int kZCountdownBuff = 5100;
    static constexpr unsigned char kCountingMapType = 29;

    // The label for the buff value, added to the scene.
    static pf::Label* Create(GameScene& scene, int value);
    // One step: on map type 29 the next number, the label gone at 1; elsewhere nothing.
    static void GameBuffCallback(pf::SceneNode* label, int value);
};

} // namespace UI
