// The town screen layer (its scene, players and windows come with the town itself).
#pragma once

#include "CommonScene.h"

class TownScene : public CommonScene
{
public:
    eSceneType GetSceneType() const override { return SCENE_TOWN; }
};
