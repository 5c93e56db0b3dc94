// Game mode 3: the teams carry cans to their bottles. Only its offline end check so far.
#pragma once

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
};

} // namespace Mode
