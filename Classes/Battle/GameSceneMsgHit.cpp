// The battle's hit, damage, death and respawn messages: the server's verdicts brought to the screen.
#include "Battle/GameScene.h"

void GameScene::RecvUserFall(int, const char*, int, unsigned char, int&)
{
}

void GameScene::RecvUserHit(int, const char*, int, unsigned char, int&)
{
}

void GameScene::RecvUserThrow(int, const char*, int, unsigned char, int&)
{
}

void GameScene::RecvUserRespawn(int, const char*, int, unsigned char, int&)
{
}

void GameScene::RecvSmokeStateRequest(int, const char*, int, unsigned char, int&)
{
}

void GameScene::RecvBarrierSet(int, const char*, int, unsigned char, int&)
{
}

void GameScene::RecvSmokeStateList(int, const char*, int, unsigned char, int&)
{
}

void GameScene::RecvSkillDamage(int, const char*, int, unsigned char, int&)
{
}

void GameScene::RecvUserPush(int, const char*, int, unsigned char, int&)
{
}

void GameScene::RecvDeadUserState(int, const char*, int, unsigned char, int&)
{
}

void GameScene::RecvUserEnvironmentDamage(int, const char*, int, unsigned char, int&)
{
}
