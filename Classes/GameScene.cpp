/*
 * Wraps a new battle layer in its framework scene, withdraws it from the map data when destroyed
 * and treats error 131 as a lost connection.
 */
#include "GameScene.h"

#include "Cloud/MapData.h"
#include "Cloud/NetData.h"
#include "FrameworkScene.h"

FrameworkScene* GameScene::createScene()
{
    auto* layer = pf::Create<GameScene>();
    layer->setTag(0);
    return FrameworkScene::createScene(layer, SCENE_TYPE_GAME);
}

GameScene::~GameScene()
{
    // Another battle may have registered itself already; its entry must stay.
    if (Cloud::MapData::GetGameScene() == this)
        Cloud::MapData::SetGameScene(nullptr);
}

// The battle HUD windows are not built yet.
void GameScene::UIInit() {}

void GameScene::OnError(std::uint64_t code, int opcode)
{
    CommonScene::OnError(code, opcode);
    if (code == 131)
        OnDisconnect(Cloud::NetData::GetSelectedNetTag());
}

void GameScene::OnDisconnect(int tag)
{
    CommonScene::OnDisconnect(tag);
}
