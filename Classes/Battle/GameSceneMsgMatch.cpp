// The battle's match-flow messages (start, end, results, restarts) and the game modes' events.
#include "Battle/GameScene.h"

void GameScene::RecvMedalAcquired(int, const char*, int, unsigned char, int&)
{
}

void GameScene::RecvBottleTouch(int, const char*, int, unsigned char, int&)
{
}

void GameScene::RecvModePointUpdate(int, const char*, int, unsigned char, int&)
{
}

void GameScene::RecvMatchEnd(int, const char*, int, unsigned char, int&)
{
}

void GameScene::RecvLeagueEarlyOutNotice(int, const char*, int, unsigned char, int&)
{
}

void GameScene::RecvMvpScore(int, const char*, int, unsigned char, int&)
{
}

void GameScene::RecvMatchResult(int, const char*, int, unsigned char, int&)
{
}

void GameScene::RecvServerEndNow(int, const char*, int, unsigned char, int&)
{
}

void GameScene::RecvMatchStart(int, const char*, int, unsigned char, int&)
{
}

void GameScene::RecvEscortSnailStart(int, const char*, int, unsigned char, int&)
{
}

void GameScene::RecvEscortSnailArrive(int, const char*, int, unsigned char, int&)
{
}

void GameScene::RecvRoundRestart(int, const char*, int, unsigned char, int&)
{
}

void GameScene::RecvSprayOpenFrames(int, const char*, int, unsigned char, int&)
{
}

void GameScene::RecvSprayOpenRemainFrames(int, const char*, int, unsigned char, int&)
{
}

void GameScene::RecvSprayOpenCenterFrames(int, const char*, int, unsigned char, int&)
{
}

void GameScene::RecvSprayPaint(int, const char*, int, unsigned char, int&)
{
}

void GameScene::RecvSprayStateSync(int, const char*, int, unsigned char, int&)
{
}

void GameScene::RecvKillTargetDamage(int, const char*, int, unsigned char, int&)
{
}

void GameScene::RecvKillTargetActive(int, const char*, int, unsigned char, int&)
{
}

void GameScene::RecvKillTargetActiveEnd(int, const char*, int, unsigned char, int&)
{
}
