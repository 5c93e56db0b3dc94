// The town chat, communication and invitation messages.
#include "Town/TownScene.h"

void TownScene::RecvChat(const char*, int, int) {}
void TownScene::RecvCommunication(const char*, int, int) {}
void TownScene::RecvFriendRoomInvite(const char*, int, int) {}
void TownScene::RecvPartyInvite(const char*, int, int) {}
void TownScene::RecvPartyJoin(const char*, int, int) {}
void TownScene::RecvFriendNotice(const char*, int, int) {}
void TownScene::RecvInteractionNotify(const char*, int, int) {}
