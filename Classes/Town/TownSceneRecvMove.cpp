// The town movement and toy messages: relayed walks, jumps, warps and toy rides.
#include "Town/TownScene.h"

void TownScene::RecvMoveTo(const char*, int, int) {}
void TownScene::RecvMoveToDuringJump(const char*, int, int) {}
void TownScene::RecvWarp(const char*, int, int) {}
void TownScene::RecvMove(const char*, int, int) {}
void TownScene::RecvMoveDuringJump(const char*, int, int) {}
void TownScene::RecvJump(const char*, int, int) {}
void TownScene::RecvJumpStand(const char*, int, int) {}
void TownScene::RecvToy(const char*, int, int) {}
