#include "GameScene.h"

#include "UI/Foundation/UIMediatorGame.h"

UIMediatorGame* GameScene::mediator = nullptr;

GameScene::~GameScene()
{
    // The registry's windows go with this scene: a registry left pointing at them would dangle.
    if (mediator && mediator->GetScene() == this)
    {
        delete mediator;
        mediator = nullptr;
    }
}

bool GameScene::init()
{
    if (!CommonScene::init())
        return false;
    auto* next = new UIMediatorGame(this);
    delete mediator;
    mediator = next;
    return true;
}
