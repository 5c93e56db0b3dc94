// Game mode 12: the single-player shooting range. Only what the battle scene asks of it so far.
#pragma once

class GameScene;

namespace Mode
{

class SingleTraining
{
public:
    static constexpr unsigned char kMode = 12;

    // The battle runs the shooting range (the current mode is 12 and a battle scene is given).
    static bool IsIn(const GameScene* scene);
    // Opens (or toggles) the range's setup popup at a setup step while no round runs.
    static void OpenSettingUI(GameScene* scene, int step);
};

} // namespace Mode
