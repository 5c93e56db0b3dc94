// The battle's user messages: the user list, entry, leave, chat, swaps, positions, custom teams, the scoreboard and bot control.
#include "Battle/GameScene.h"

void GameScene::RecvGameUserList(int, const char*, int, unsigned char, int&)
{
}

void GameScene::RecvGameUserEnter(int, const char*, int, unsigned char, int&)
{
}

void GameScene::RecvGameUserLeave(int, const char*, int, unsigned char, int&)
{
}

void GameScene::RecvGameChat(int, const char*, int, unsigned char, int&)
{
}

void GameScene::RecvUserSwapWithBot(int, const char*, int, unsigned char, int&)
{
}

void GameScene::RecvUserChangePosition(int, const char*, int, unsigned char, int&)
{
}

void GameScene::RecvCustomTeamUpdate(int, const char*, int, unsigned char, int&)
{
}

void GameScene::RecvScoreBoardInfo(int, const char*, int, unsigned char, int&)
{
}

void GameScene::RecvBotControlChange(int, const char*, int, unsigned char, int&)
{
}
