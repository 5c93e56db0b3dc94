// The battle-royale inventory in battle: equipping, switching, removal, drops and pick-ups.
#include "Battle/GameScene.h"

void GameScene::ChangeWeaponByItem(UserInfor*, unsigned char, unsigned char, unsigned char, unsigned char) {}

bool GameScene::ProcessRemoveItem(UserInfor*, unsigned char, int, unsigned short) { return false; }

void GameScene::ProcessGetItem(UserInfor*, const ITEM::ItemInfo&, bool) {}

void GameScene::EquipArmorByItem(UserInfor*, unsigned char) {}

void GameScene::ChangeCharColorByItem(UserInfor*) {}
