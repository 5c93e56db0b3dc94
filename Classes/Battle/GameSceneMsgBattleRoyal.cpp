// The battle royale's own messages: landing, areas, signals, game out and the result.
#include "Battle/GameScene.h"

void GameScene::RecvBattleRoyalGameResult(int, const char*, int, unsigned char, int&)
{
}

void GameScene::RecvBattleRoyalGameOut(int, const char*, int, unsigned char, int&)
{
}

void GameScene::RecvBattleRoyalAdReward(int, const char*, int, unsigned char, int&)
{
}

void GameScene::RecvBattleRoyalAdAccept(int, const char*, int, unsigned char, int&)
{
}

void GameScene::RecvBattleRoyalLanding(int, const char*, int, unsigned char, int&)
{
}

void GameScene::RecvBattleRoyalSelectArea(int, const char*, int, unsigned char, int&)
{
}

void GameScene::RecvBattleRoyalTeamSelectArea(int, const char*, int, unsigned char, int&)
{
}

void GameScene::RecvBattleRoyalUserRemove(int, const char*, int, unsigned char, int&)
{
}

void GameScene::RecvPingMark(int, const char*, int, unsigned char, int&)
{
}

void GameScene::RecvPingMarkRemove(int, const char*, int, unsigned char, int&)
{
}

void GameScene::RecvBattleRoyalClosedAreas(int, const char*, int, unsigned char, int&)
{
}

void GameScene::OnChangeDropAreaState(int, const char*, int, unsigned char, int&)
{
}
