// Game mode 12, the single-player shooting range.
#pragma once

class GameScene;

namespace Mode
{

class SingleTraining
{
public:
    static constexpr unsigned char kMode = 12;

    // Whether the battle runs the shooting range.
    static bool IsIn(const GameScene* scene);
    // Per frame: remaining time, the round's end, the next wave.
    void Update(float dt, GameScene& scene);
    // In the range: the chat and unused HUD parts hidden, the range's own parts shown.
    static void ResetUI(GameScene* scene, GameScene* owner);
    // Opens, or toggles, the range's setup popup while no round runs.
    void OpenSettingUI(GameScene& scene);
    // The range player's hero changed at once (the rebuild comes with the range's hero change); the
    // last hero asked for is kept.
    void CharacterChange(GameScene& scene, unsigned char hero);
    unsigned char GetChangedHero() const { return m_btChangedHero; }
    // Whether a range round runs; the rounds set it.
    bool IsPlayingGame(const GameScene* scene) const { return scene != nullptr && m_bPlayingGame; }
    void SetPlayingGame(bool playing) { m_bPlayingGame = playing; }

private:
    unsigned char m_btChangedHero = 0;
    bool m_bPlayingGame = false;
};

} // namespace Mode
