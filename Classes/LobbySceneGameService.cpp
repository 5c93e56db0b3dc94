// The title layer's side of the platform game service.
#include "LobbyScene.h"

#include "pf/Host.h"

void LobbyScene::SignOutPlatform()
{
    pf::GameServiceKit& kit = pf::GameServiceKit::Get();
    kit.SetListener(nullptr);
    kit.SignOut();
}
