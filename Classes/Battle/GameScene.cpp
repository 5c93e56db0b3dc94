#include "Battle/GameScene.h"

#include "Cloud/GameData.h"
#include "Cloud/MapData.h"
#include "Cloud/NetData.h"
#include "App/FrameworkScene.h"
#include "UI/Foundation/UIMediatorGame.h"

UIMediatorGame* GameScene::mediator = nullptr;

FrameworkScene* GameScene::createScene()
{
    auto* layer = pf::Create<GameScene>();
    layer->setTag(0);
    return FrameworkScene::createScene(layer, SCENE_TYPE_GAME);
}

GameScene::~GameScene()
{
    if (Cloud::MapData::GetGameScene() == this)
        Cloud::MapData::SetGameScene(nullptr);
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

// The battle's messages are read by the battle itself; none of them is built here.
bool GameScene::PacketReceiveProcess(int, const char*, int, unsigned char, int)
{
    return true;
}

void GameScene::ReleaseGame()
{
    if (m_bReleased)
        return;
    m_bReleased = true;
    Cloud::GameData::SetIsReleaseGame(true);
}
