// The town's motions as far as the movement step needs them: the state bits only; the clips, toys and
// messages come with the town's motion rules.
#include "Town/TownScene.h"

#include "Cloud/CharData.h"
#include "Common/UserInfor.h"
#include "Town/TownToyObject.h"
#include "UI/Foundation/Event/Town/UIEvent.h"
#include "UtilFunction/UtilChar.h"

#include "pf/Model3D.h"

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

// ---- Input and toy motions the town's life and toys call; the town's input rules fill them ----

void TownScene::CreateInputSystem() {}

void TownScene::UpdatePossibleJump()
{
    if (mediator)
        UIEvent::Notify(this, mediator, TownHUDEvent::JumpPossible, {});
    Cloud::CharData::SetEnableJump(true);
}

void TownScene::StopAllMoving() {}

void TownScene::OnMoveInputEnded() {}

void TownScene::SetOffMotionPogo(UserInfor* user)
{
    if (user != nullptr && user->pCharModel != nullptr)
        if (auto* toy = dynamic_cast<TownToyObject*>(user->pCharModel->getChildByTag(kTagToyBase + 3)))
            toy->SetVisibleMesh(false);
}

void TownScene::SetOffToyMode(UserInfor* user, TAG_TOY toy)
{
    if (user == nullptr || user->pCharModel == nullptr)
        return;
    auto* object = dynamic_cast<TownToyObject*>(user->pCharModel->getChildByTag(kTagToyBase + toy));
    if (object == nullptr)
        return;
    object->SetVisibleMesh(false);
    UtilChar::ResetToyState(*user, toy);
}

void TownScene::OnMotionBalloon(UserInfor* user, const pf::Rgb8& colour, int opacity)
{
    if (user == nullptr || user->pCharModel == nullptr)
        return;
    auto* toy = dynamic_cast<TownToyObject*>(user->pCharModel->getChildByTag(kTagToyBase + 2));
    if (toy == nullptr)
        return;
    UtilChar::SetToyState(*user, static_cast<TAG_TOY>(2));
    toy->SetBalloonInfo(colour, static_cast<float>(opacity));
}

void TownScene::AnimNotifyShowBalloonMesh(pf::CustomEvent&) {}
