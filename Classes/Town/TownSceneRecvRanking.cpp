// The town ranking list messages.
#include "Town/TownScene.h"

void TownScene::RecvRankingList(const char*, int, int) {}
void TownScene::RecvRankingNotify(const char*, int, int) {}
void TownScene::RecvLeagueRankingList(const char*, int, int) {}
void TownScene::RecvBombRankingList(const char*, int, int) {}
void TownScene::RecvBattleRoyalRankingList(const char*, int, int) {}
