// The battle's movement, motion and skill messages of the other clients' users.
#include "Battle/GameScene.h"

void GameScene::RecvUserMovement(int, const char*, int, unsigned char, int&)
{
}

void GameScene::RecvUserShootStart(int, const char*, int, unsigned char, int&)
{
}

void GameScene::RecvUserShootEnd(int, const char*, int, unsigned char, int&)
{
}

void GameScene::RecvUserJumpReady(int, const char*, int, unsigned char, int&)
{
}

void GameScene::RecvJumpPadLaunch(int, const char*, int, unsigned char, int&)
{
}

void GameScene::RecvUserReloadStart(int, const char*, int, unsigned char, int&)
{
}

void GameScene::RecvUserReloadEnd(int, const char*, int, unsigned char, int&)
{
}

void GameScene::RecvUserSetPosition(int, const char*, int, unsigned char, int&)
{
}

void GameScene::RecvUserWeaponChange(int, const char*, int, unsigned char, int&)
{
}

void GameScene::RecvCommunicationMotion(int, const char*, int, unsigned char, int&)
{
}

void GameScene::RecvUserCastingStart(int, const char*, int, unsigned char, int&)
{
}

void GameScene::RecvSkillOnOff(int, const char*, int, unsigned char, int&)
{
}

void GameScene::RecvUserChargeStart(int, const char*, int, unsigned char, int&)
{
}

void GameScene::RecvUserChargeEnd(int, const char*, int, unsigned char, int&)
{
}

void GameScene::RecvEquipSkillAnimation(int, const char*, int, unsigned char, int&)
{
}
