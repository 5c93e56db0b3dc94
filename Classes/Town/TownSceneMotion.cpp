// The town's motions as far as the movement step needs them: the state bits only; the clips, toys and
// messages come with the town's motion rules.
#include "Town/TownScene.h"

#include "Common/UserInfor.h"
#include "UtilFunction/UtilChar.h"

void TownScene::updateState(UserInfor*, float) {}

void TownScene::OnMotion(UserInfor* user, int motion, bool, float)
{
    if (user != nullptr)
        user->uState |= static_cast<unsigned int>(motion);
}

void TownScene::OffMotion(UserInfor* user, int motion)
{
    if (user != nullptr)
        user->uState &= ~static_cast<unsigned int>(motion);
}

void TownScene::OffMotionToy(UserInfor* user, int motion)
{
    if (user != nullptr)
        user->uState &= ~static_cast<unsigned int>(motion);
}

void TownScene::OffMotionBalloon(UserInfor* user)
{
    if (user != nullptr)
        UtilChar::ResetToyState(*user, static_cast<TAG_TOY>(2));
}

void TownScene::UpdateMapSpriteHeightLevel() {}
