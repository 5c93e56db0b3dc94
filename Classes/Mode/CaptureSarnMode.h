// Game mode 3: the teams carry cans to their bottles. Only its offline end check so far.
#pragma once

#include <vector>

class GameScene;

namespace Mode
{

class CaptureSarn
{
public:
    // Offline: as the bottle mode, with the can mode's end points.
    unsigned char ProcessGameStateOnOffline() const;
    // Round reset: no can carried by anyone.
    void Reset(GameScene* scene);
    void Release();

    // Each team's bottle fill by the fractions (a bottle at 0 is hidden once the models exist).
    void UpdateSarnInBottle(const std::vector<float>& fractions);
    float GetBottleFill(unsigned char team) const { return team < 2 ? m_fBottleFill[team] : 0.0f; }

private:
    float m_fBottleFill[2] = {};
};

} // namespace Mode
