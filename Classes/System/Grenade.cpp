/*
 * Tells which grenade kinds carry a skin effect, finds that effect on a user, and runs the grenade
 * cool time. The cool time works by polling: while the grenade is disabled, Update compares the
 * game clock with the stored grenade time and redraws the button's overlay. Once the time is over
 * it sets the enable flag, which makes later calls return at once.
 */
#include "System/Grenade.h"

#include "Battle/GameScene.h"
#include "Cloud/CharData.h"
#include "Cloud/GameData.h"
#include "Common/UserInfor.h"
#include "Reference/WeaponEffectData.h"
#include "UtilFunction/UtilChar.h"
#include "UtilFunction/UtilModeCommon.h"

#include "pf/Visual2D.h"

namespace Grenade
{

namespace
{
constexpr unsigned int kStateIceLock = 8192;
constexpr float kOverlaySize = 92.0f;
} // namespace

bool IsSkin(unsigned char kind)
{
    return kind == 6 || kind == 7 || kind == 9;
}

pf::SceneNode* GetSkinBillboard(const UserInfor* user)
{
    if (user == nullptr)
        return nullptr;
    switch (user->btThrow)
    {
    case 6:
        return user->pEffectNode[0];
    case 7:
        return user->pEffectNode[1];
    case 9:
        return user->pEffectNode[2];
    default:
        return nullptr;
    }
}

namespace CoolTimeSystem
{

void Update(GameScene& scene, UserInfor& user)
{
    // An ice lock holds back only the enabling, not the clock: if the time runs out during the
    // lock, the first call after it enables the grenade.
    if (Cloud::CharData::GetIsEnableGrenade() || UtilChar::IsInState(user, kStateIceLock) ||
        user.btThrow < 1 || user.btThrow > 9 || user.pGrenadeData == nullptr)
        return;
    pf::SceneNode* button = scene.getChildByTag(GameScene::kTagGrenadeButton);
    auto* overlay = button ? dynamic_cast<pf::ImageNode*>(button->getChildByTag(1)) : nullptr;
    const float t = Cloud::GameData::GetGameTime() - Cloud::CharData::GetGrenadeTime();
    const float c = user.pGrenadeData->m_fCoolTime;
    // A cool time of 0 ends here for any t from 0 up, so the division below is not reached.
    if (t >= c)
    {
        Cloud::CharData::SetIsEnableGrenade(true);
        if (overlay)
        {
            overlay->setTextureRect(pf::Rect2(0.0f, 0.0f, kOverlaySize, kOverlaySize));
            overlay->setColor(pf::Rgb8::GREEN);
        }
        if (UtilModeCommon::IsBattleRoyal())
            if (pf::SceneNode* change = scene.getChildByTag(GameScene::kTagBattleRoyalGrenadeButton))
                change->setColor(pf::Rgb8::WHITE);
        return;
    }
    if (overlay)
    {
        // With t = 2 and c = 8, h is 23 and the rect covers y 69 to 92, the last quarter of the
        // image.
        const float h = t * kOverlaySize / c;
        overlay->setTextureRect(pf::Rect2(0.0f, kOverlaySize - h, kOverlaySize, h));
        overlay->setColor(pf::Rgb8::RED);
    }
}

} // namespace CoolTimeSystem

} // namespace Grenade
