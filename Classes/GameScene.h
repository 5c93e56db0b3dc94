// The battle screen layer (its match, HUD and windows come with the battle itself).
#pragma once

#include "CommonScene.h"

class UIMediatorGame;

class GameScene : public CommonScene
{
public:
    // The registry of the running battle; made by init.
    static UIMediatorGame* mediator;

    ~GameScene() override;
    // After the screen's own set-up: a new registry for this battle in place of any previous one.
    bool init() override;
    eSceneType GetSceneType() const override { return SCENE_GAME; }
};
