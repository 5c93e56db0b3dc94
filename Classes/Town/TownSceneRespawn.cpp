// Respawn, fall and costume change in the town.
#include "Town/TownScene.h"

void TownScene::OnRecvReSpawnPacket(unsigned char, int, const char*, int, unsigned char, int) {}
void TownScene::ReSpawn(UserInfor*, unsigned char, unsigned char, unsigned char, bool, bool, bool) {}
void TownScene::OnRecvReSpawnInFallPacket(int, const char*, int, unsigned char, int) {}
void TownScene::ReSpawnInTown(UserInfor*, const pf::Float3&, unsigned) {}
void TownScene::OnRecvReSpawnCostumePacket(const char*, int, unsigned char, int) {}
void TownScene::ReSpawnCostume(UserInfor*, const unsigned char[5]) {}
