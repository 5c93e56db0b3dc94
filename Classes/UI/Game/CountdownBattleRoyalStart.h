// The battle-royale start (scene child 1014, from "5"), then two notices and the start of the match;
// the chain stops once the mini-map has switched to the match.
#pragma once

class GameScene;

namespace pf
{
class SceneNode;
}

namespace UI
{

struct CountdownBattleRoyalStart
{
    static constexpr int kTag = 1014;
    static constexpr int kZOrder = 5100;

    static void Create(GameScene& scene);
};

// Language texts of the two notices.
constexpr int kTextBattleRoyalLastOne = 54;
constexpr int kTextBattleRoyalStartingPoint = 55;

// One step: the next number; at 1 the area map is built and the notices follow a second later.
void BattleRoyalStartCallback(pf::SceneNode* label);
void ScreenOnBattleRoyalLastOneNotify(pf::SceneNode* scene);
void ScreenOnBattleRoyalStartingPointNotify(pf::SceneNode* scene);
// The match starts: the alive counter and mini-map, the start user count, every user's motion 1 ended
// and the movement knob back on its pad.
void BattleRoyalStartCompleteCallback(pf::SceneNode* scene);
// Whether the mini-map has switched to the match.
bool IsCheckBattleRoyalStart(GameScene& scene);

} // namespace UI
