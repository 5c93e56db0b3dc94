// The title screen layer: the first receiver of every message (filled in with the title screen).
#pragma once

#include "CommonScene.h"

class LobbyScene : public CommonScene
{
public:
    eSceneType GetSceneType() const override { return SCENE_LOBBY; }

    // Prepares an offline single-player battle and starts it without a loading screen.
    void StartGame_Offline();
};
