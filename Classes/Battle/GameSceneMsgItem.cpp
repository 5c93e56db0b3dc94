// The battle's item messages: field items and the local player's carried items.
#include "Battle/GameScene.h"

void GameScene::RecvItemStack(int, const char*, int, unsigned char, int&)
{
}

void GameScene::RecvUserItemRemove(int, const char*, int, unsigned char, int&)
{
}

void GameScene::RecvFieldItemRemove(int, const char*, int, unsigned char, int&)
{
}

void GameScene::RecvItemPickUp(int, const char*, int, unsigned char, int&)
{
}

void GameScene::RecvFieldItemListAtDropPoints(int, const char*, int, unsigned char, int&)
{
}

void GameScene::RecvFieldItemSpawn(int, const char*, int, unsigned char, int&)
{
}

void GameScene::RecvItemUseEnd(int, const char*, int, unsigned char, int&)
{
}

void GameScene::RecvArmorEquip(int, const char*, int, unsigned char, int&)
{
}

void GameScene::RecvCharChangeByItem(int, const char*, int, unsigned char, int&)
{
}

void GameScene::RecvWeaponChangeByItem(int, const char*, int, unsigned char, int&)
{
}

void GameScene::RecvItemThrowDrop(int, const char*, int, unsigned char, int&)
{
}
