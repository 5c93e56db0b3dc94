// The battle chat: lines in, the edit box out.
#include "Battle/GameScene.h"

void GameScene::InputChat(char*, const char*, unsigned char) {}
