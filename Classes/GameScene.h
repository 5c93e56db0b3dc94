// The battle screen layer (its match, HUD and windows come with the battle itself).
#pragma once

#include "CommonScene.h"

class GameScene : public CommonScene
{
public:
    eSceneType GetSceneType() const override { return SCENE_GAME; }
};
