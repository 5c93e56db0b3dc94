// The town ad, daily-bonus and guide reward messages.
#include "Town/TownScene.h"

void TownScene::RecvRewardAdResult(const char*, int, int) {}
void TownScene::RecvAdsAccept(const char*, int, int) {}
void TownScene::RecvGetMedal(const char*, int, int) {}
void TownScene::RecvVideoAd(const char*, int, int) {}
void TownScene::RecvDailyBonus(const char*, int, int) {}
void TownScene::RecvGuide(const char*, int, int) {}
