// Weapon switch, reload and the end of firing: the two weapon buttons, a slot change of any user,
// the reload's bullets and the resumed reload clip.
#include "Battle/GameScene.h"

#include "App/GameSoundMgr.h"
#include "Cloud/CameraData.h"
#include "Cloud/CharData.h"
#include "Cloud/GUIData.h"
#include "Cloud/GameData.h"
#include "Cloud/InputData.h"
#include "Common/AssertLog.h"
#include "Common/MyClientData.h"
#include "Common/UserInfoManager.h"
#include "Common/UserInfor.h"
#include "Guide/TutorialMgr.h"
#include "Hero/CBuffManager.h"
#include "Mode/SingleTrainingMode.h"
#include "Network/SystemPacketSend.h"
#include "Reference/ItemData.h"
#include "Reference/ReferenceManager.h"
#include "System/Animate3DExtends.h"
#include "System/CharStatusCalculator.h"
#include "System/Recoil.h"
#include "UI/Game/UIWeapon.h"
#include "UtilFunction/UtilAnimation.h"
#include "UtilFunction/UtilChar.h"
#include "UtilFunction/UtilModeCommon.h"
#include "UtilFunction/UtilWeapon.h"

#include "pf/Model3D.h"
#include "pf/Visual2D.h"

namespace
{

constexpr unsigned int kMotionShot = 8;
constexpr unsigned int kMotionReload = 64;
constexpr unsigned int kDeadOrFrozen = 8208;
// Shot, dead, jump ready, reload, throw, skill, equip, casting, frozen, charge: no switch then.
constexpr unsigned int kNoSwitchStates = 26616;
constexpr unsigned char kUnlimited = 255;
constexpr unsigned char kSubWeaponItemType = 1;
// The sub weapon whose forearm piece shows while it is in hand.
constexpr unsigned char kForearmPieceWeapon = 24;
constexpr const char* kForearmBone = "ch02_Bip001 L Forearm";
constexpr int kTagForearmPiece = 2;
constexpr const char* kSourceName = "jni/../../../Classes/GameScene";

bool InRange(const GameScene* scene)
{
    return Mode::SingleTraining::IsIn(scene);
}

unsigned char WeaponNumber(const UserInfor& user, unsigned char slot)
{
    return slot == 0 ? user.btWeapon1 : user.btWeapon2;
}

} // namespace

bool GameScene::shotState = false;

void GameScene::touchGunEvent(pf::SceneNode*, TouchEventType type, unsigned char slot)
{
    if (type == TouchEventType::Ended)
        CallChangeGun(slot);
}

void GameScene::CallChangeGun(unsigned char slot)
{
    UserInfor* me = UserInfoManager::MyClient;
    if (!me || slot >= 2 || !me->pCharModel)
        return;
    const bool tutorial = Cloud::GameData::GetIsTutorial();
    if (tutorial && !g_TutorialMgr.IsPermitted(TutorialMgr::TOUCH_CHANGE_WEAPON))
        return;
    if (InRange(this))
        return;
    if (UtilChar::IsInState(*me, 16))
    {
        CloseGameUserInfo();
        return;
    }
    if (UtilChar::IsInState(*me, kNoSwitchStates))
        return;
    if (slot == me->btCurWeaponSlot)
    {
        // The battle-royale inventory of the slot opens with the inventory screen's own area.
        return;
    }
    if (!me->pWeaponData[slot])
        return;
    if (tutorial && slot == 1)
        g_TutorialMgr.m_bChangedToSubWeapon = true;
    me->btCurWeaponSlot = slot;
    ChangeWeapon(me);
    if (!InRange(this))
        SystemPacketSend::ChangeWeapon(*me);
    CloseGameUserInfo();
    const StWeaponData* weapon = me->pWeaponData[slot];
    const bool meleeSub = weapon && weapon->m_byItemType == kSubWeaponItemType &&
                          weapon->m_byWeaponType == WEAPON_DATA_TYPE_MELEE;
    const MyClientData* data = Common::GetMyClientData();
    if (!(data && data->bEffectOff) && !meleeSub)
        GameSoundMgr::s_inst.Play2D("weapon_switch.ogg");
}

void GameScene::ChangeWeapon(UserInfor* user)
{
    if (!user || user->btCurWeaponSlot >= 2)
        return;
    const unsigned char slot = user->btCurWeaponSlot;
    const StWeaponData* weapon = ReferenceManager::Item.GetWeaponByNumType(WeaponNumber(*user, slot), slot);
    if (!weapon)
        return;
    user->pWeaponData[slot] = weapon;
    UpdateBillShotSprite(*user, *weapon);

    for (unsigned char s = 0; s < 2; ++s)
        if (user->pWeaponModel[s])
            user->pWeaponModel[s]->setVisible(s == slot);
    if (user->btWeapon2 == kForearmPieceWeapon && user->pCharModel)
        if (pf::SceneNode* bone = user->pCharModel->getAttachNode(kForearmBone))
            if (pf::SceneNode* piece = bone->getChildByTag(kTagForearmPiece))
                piece->setVisible(slot == 1);

    if (UtilChar::IsInState(*user, 2))
        OnMotion(user, 2, false);
    else if (UtilChar::IsInState(*user, 1))
        OnMotion(user, 1, true);
    else
        OnMotion(user, 0, false);

    if (!UtilChar::IsMy(*user))
        return;
    if (Cloud::InputData::GetIsZoom())
        CallZoom(false);
    Cloud::InputData::SetIsReloadZoom(false);
    if (pf::SceneNode* zoom = getChildByTag(kTagZoomButton))
        zoom->setVisible(weapon->m_byZoom != 0);
    if (UIWeapon* ui = Cloud::GUIData::GetWeaponUI())
        ui->UpdateWeapon(slot, weapon, weapon->m_nMagazine - user->btShotCount[slot],
                         user->btSpareAmmo[slot]);
    UpdateSettingUI();
}

void GameScene::Reload(UserInfor* user, unsigned char slot, unsigned char count)
{
    if (!user || slot >= 2 || !user->pCharModel || WeaponNumber(*user, slot) == 0)
        return;
    unsigned char& fired = user->btShotCount[slot];
    unsigned char& reserve = user->btSpareAmmo[slot];
    if (fired == 0 || reserve < count)
        return;
    if (count == kUnlimited)
    {
        fired = 0;
    }
    else
    {
        const unsigned char n = count < fired ? count : fired;
        fired = static_cast<unsigned char>(fired - n);
        reserve = static_cast<unsigned char>(reserve - n);
    }
    user->btReloadAmount = 0;
    if (!UtilChar::IsMy(*user))
        return;
    const unsigned char inHand = user->btCurWeaponSlot;
    if (inHand < 2)
        if (UIWeapon* ui = Cloud::GUIData::GetWeaponUI())
        {
            const StWeaponData* weapon = user->pWeaponData[inHand];
            const int magazine = weapon ? weapon->m_nMagazine - user->btShotCount[inHand] : 0;
            ui->UpdateWeapon(inHand, weapon, magazine, user->btSpareAmmo[inHand]);
        }
    UpdateEquipedItemCount(slot);
}

void GameScene::ReqReload(UserInfor* user)
{
    if (!user)
        return;
    const unsigned char slot = user->btCurWeaponSlot;
    if (!UtilChar::IsMy(*user))
    {
        const UserInfor* me = UserInfoManager::MyClient;
        if (!me || user->uControlUserSeq != me->uUserSeq)
            return;
        if (slot < 2)
            user->btReloadAmount = user->btSpareAmmo[slot];
    }
    if (UtilChar::IsInState(*user, kDeadOrFrozen) || !UtilChar::IsInState(*user, kMotionReload))
        return;
    if (slot >= 2 || WeaponNumber(*user, slot) == 0 || user->btShotCount[slot] == 0 ||
        user->btSpareAmmo[slot] == 0 || user->btReloadAmount == 0)
        return;
    if (!Cloud::GameData::GetIsTutorial() && !InRange(this))
        SystemPacketSend::ReloadRequest(*user);
    Reload(user, slot, user->btReloadAmount);
}

pf::Action* GameScene::SwitchReloadAnimation(UserInfor* user, bool moving)
{
    if (!user)
    {
        AssertLog::Line(kSourceName, "SwitchReloadAnimation", __LINE__);
        return nullptr;
    }
    const StWeaponData* weapon =
        user->btCurWeaponSlot < 2 ? user->pWeaponData[user->btCurWeaponSlot] : nullptr;
    const unsigned char type = moving ? 16 : 15;
    Animate3DExtends* whole =
        UtilAnimation::CreateCharacterAnimate(type, UtilAnimation::GetAnimTypeByWeapon(type, weapon));
    const float speed = CharStatusCalculator::GetReloadSpeedRate(*user);
    const float played = speed * user->fMotionTime;
    if (!whole || whole->getClip()->getDuration() <= played)
    {
        ReqReload(user);
        EndAni(nullptr, user->uUserSeq, kMotionReload);
        return nullptr;
    }
    pf::Clip3D* clip = whole->getClip();
    Animate3DExtends* rest = Animate3DExtends::create(clip, played, clip->getDuration() - played);
    if (rest)
        rest->setSpeed(speed);
    return rest;
}

void GameScene::CallShootEnd()
{
    UserInfor* me = UserInfoManager::MyClient;
    if (!Cloud::CharData::GetIsPossibleAttack() || !me || !me->pCharModel || !Cloud::CameraData::GetCamera())
        return;
    if (CBuffManager::m_pThis &&
        CBuffManager::m_pThis->FindBuffFromUserBuffList(*me, BUFF_TYPE_ELECTRIC_DEBUFF))
        return;
    Recoil::Clear();
    shotState = false;
    if (!UtilChar::IsInState(*me, kMotionShot))
        return;
    const StWeaponData* weapon = UtilWeapon::GetEquipped(*me);
    if (UtilWeapon::IsMeleeWeapon(*weapon) || weapon->m_byChargeWeapon != 0)
    {
        me->bReservedShotCancel = true;
    }
    else
    {
        OffMotion(me, kMotionShot);
        if (me->bPumping)
            OnMotionNone(me);
    }
    if (Cloud::GameData::GetIsTutorial() || InRange(this))
        return;
    SystemPacketSend::ShootEnd(*me);
    if (me->btCurWeaponSlot < 2)
        UpdateEquipedItemCount(me->btCurWeaponSlot);
}

void GameScene::CallZoom(bool zoom)
{
    Cloud::InputData::SetIsZoom(zoom);
}

void GameScene::UpdateBillShotSprite(UserInfor& user, const StWeaponData& weapon)
{
    struct Frame
    {
        pf::Rect2 rect;
        pf::Float2 centre;
    };
    struct MuzzleCut
    {
        const char* texture;
        pf::Rect2 main;
        Frame frames[3];
    };
    // By cartridge type; where a type has two frames the third node shows the first again.
    static const MuzzleCut kCuts[] = {
        {"effect1_a8.pvr.ccz",
         {0, 0, 120, 100},
         {{{202, 0, 58, 50}, {258, 23}}, {{262, 0, 58, 60}, {317, 26}}, {{152, 50, 48, 30}, {197, 64}}}},
        {"effect15s_a8.pvr.ccz",
         {580, 840, 110, 110},
         {{{740, 840, 60, 50}, {800, 865}}, {{800, 840, 60, 50}, {860, 865}}, {{860, 840, 60, 50}, {920, 865}}}},
        {"effect15s_a8.pvr.ccz",
         {580, 840, 110, 110},
         {{{940, 840, 45, 25}, {985, 852}}, {{940, 865, 45, 25}, {985, 877}}, {{940, 840, 45, 25}, {985, 852}}}},
        {"effect13_a8.pvr.ccz",
         {620, 600, 120, 120},
         {{{750, 600, 60, 50}, {801, 625}}, {{810, 600, 70, 50}, {875, 625}}, {{880, 600, 50, 50}, {925, 625}}}},
        {"effect13_a8.pvr.ccz",
         {620, 720, 120, 120},
         {{{740, 720, 70, 50}, {801, 745}}, {{810, 720, 70, 50}, {875, 745}}, {{880, 720, 50, 50}, {925, 745}}}},
        {"effect20_a8.pvr.ccz",
         {0, 825, 125, 120},
         {{{200, 830, 60, 50}, {260, 855}}, {{260, 830, 60, 50}, {320, 855}}, {{320, 830, 60, 50}, {380, 855}}}},
        {"effect1_a8.pvr.ccz",
         {0, 100, 120, 100},
         {{{202, 150, 58, 30}, {248, 164}}, {{202, 180, 58, 20}, {248, 191}}, {{202, 150, 58, 30}, {248, 164}}}},
    };
    const unsigned char slot = user.btCurWeaponSlot;
    if (slot >= 2)
        return;
    const unsigned char cartridge = ReferenceManager::Item.GetWeaponCartridgeType(&weapon);
    // Rows: 0 types 0 and 2 (and unknown ones), 1 and 2 type 1 by slot, then types 3-6.
    const int row = cartridge == 1 ? 1 + slot : cartridge >= 3 && cartridge <= 6 ? cartridge : 0;
    const MuzzleCut& cut = kCuts[row];
    auto picture = [](pf::SceneNode* node) -> pf::ImageNode*
    { return node ? dynamic_cast<pf::ImageNode*>(node->getChildByTag(0)) : nullptr; };
    if (weapon.m_byWeaponType != 4)
        if (pf::ImageNode* main = picture(user.pShotBillboard[kShotMain + slot]))
        {
            main->setTexture(cut.texture);
            main->setTextureRect(cut.main);
        }
    for (int i = 0; i < 3; ++i)
        if (pf::ImageNode* frame = picture(user.pShotBillboard[kShotFrames + slot * 3 + i]))
        {
            frame->setTexture(cut.texture);
            frame->setTextureRect(cut.frames[i].rect);
            frame->setAnchorPoint(CenterToAnchorPoint(cut.frames[i].centre, cut.frames[i].rect));
        }
}

void GameScene::UpdateEquipedItemCount(unsigned char) {}
