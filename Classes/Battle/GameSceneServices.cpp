// What the battle's life, frame loop and round resets call of the battle's other areas (input,
// combat, skills, the in-battle menus); each area fills its part where it is built.
#include "Battle/GameScene.h"

#include "Cloud/CharData.h"
#include "Cloud/GameData.h"
#include "Cloud/MapData.h"
#include "Common/UserInfor.h"
#include "System/CharStatusCalculator.h"
