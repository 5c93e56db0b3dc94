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
#include "Common/ItemInfo.h"
#include "Common/ItemUtil.h"
#include "Common/MyClientData.h"
#include "Common/UserInfoManager.h"
#include "Common/UserInfor.h"
#include "Guide/TutorialMgr.h"
#include "Hero/CBuffManager.h"
#include "Mode/ModeMgr.h"
#include "Mode/SingleTrainingMode.h"
#include "Network/SystemPacketSend.h"
#include "Reference/ItemData.h"
#include "Reference/ReferenceManager.h"
#include "System/Animate3DExtends.h"
#include "System/CharStatusCalculator.h"
#include "System/GameCamera.h"
#include "System/Recoil.h"
#include "UI/Game/InGameCrosshairUI.h"
#include "UI/Game/UIWeapon.h"
#include "UtilFunction/UtilAnimation.h"
#include "UtilFunction/UtilChar.h"
#include "UtilFunction/UtilCharSprite.h"
#include "UtilFunction/UtilModeCommon.h"
#include "UtilFunction/UtilWeapon.h"

#include "pf/Model3D.h"
#include "pf/Visual2D.h"
#include "pf/World3D.h"

#include <algorithm>
#include <vector>

namespace
{

// State values are single bits of one mask, so several fit in one test: 8208 is 16 + 8192, the
// dead and frozen bits that kNoZoomStates also lists.
constexpr unsigned int kMotionShot = 8;
constexpr unsigned int kMotionReload = 64;
constexpr unsigned int kDeadOrFrozen = 8208;
// Shot, dead, jump ready, reload, throw, skill, equip, casting, frozen, charge: no switch then.
constexpr unsigned int kNoSwitchStates = 26616;
// As a reload count this means the magazine is refilled and the reserve left untouched. Reload
// refuses a count above the reserve, so 255 gets through only when the reserve itself reads 255.
constexpr unsigned char kUnlimited = 255;
// Lies outside the two weapon slots 0 and 1, so UpdateEquipedItemCount can take it in the same
// argument and branch on it.
constexpr unsigned char kGrenadeSlot = 5;
// Held as an int because std::min needs both arguments of one type; results are narrowed to a byte
// after the clamp.
constexpr int kMaxStack = static_cast<int>(ItemUtil::kMaxStackCount);
constexpr unsigned char kSubWeaponItemType = 1;
// The sub weapon whose forearm piece shows while it is in hand.
constexpr unsigned char kForearmPieceWeapon = 24;
constexpr const char* kForearmBone = "ch02_Bip001 L Forearm";
constexpr int kTagForearmPiece = 2;
constexpr const char* kSourceName = "jni/../../../Classes/GameScene";
// Shot, dead, reload, throw, skill, equip, casting, frozen: no zoom then.
constexpr unsigned int kNoZoomStates = 8 | 16 | 64 | 128 | 256 | 512 | 1024 | 8192;
// Battle royale: the one entry of an empty sub slot's inventory.
const ITEM::ItemInfo kNoSubWeapon{0, kSubWeaponItemType, 0, 1, 0, 0, {}};

// Scenes for which this is true send no switch, reload or shoot-end packet from the functions
// below; the local state still changes.
bool InRange(const GameScene* scene)
{
    return Mode::SingleTraining::IsIn(scene);
}

// Every slot but 0 reads as the sub weapon, so callers check the range first. Reload and
// UpdateEquipedItemCount take the number 0 as an empty slot.
unsigned char WeaponNumber(const UserInfor& user, unsigned char slot)
{
    return slot == 0 ? user.btWeapon1 : user.btWeapon2;
}

void SetShown(pf::SceneNode* node, bool shown)
{
    if (node)
        node->setVisible(shown);
}

// A missing crosshair gives a null cast and is skipped, so this can be called before the HUD
// exists.
void LayCrosshair(GameScene& scene, bool zoom)
{
    if (auto* crosshair = dynamic_cast<InGameCrosshairUI*>(scene.getChildByTag(GameScene::kTagCrosshair)))
        crosshair->UpdateCrosshair(zoom);
}

// The costume parts that would stand in the scope's view: hidden for the zoom, back after it (the helmet
// only while no helmet costume replaces it).
void ShowCostumeForView(UserInfor& me, bool zoom)
{
    // Looked up once for both head pieces; without a head bone the body parts below are still
    // handled.
    pf::SceneNode* head = UtilCharSprite::GetBone(me.pCharModel, UtilCharSprite::Head);
    if (me.btCostume[0] != 0 && head)
        SetShown(head->getChildByTag(UtilCharSprite::kTagHeadCostume), !zoom);
    if (head)
        SetShown(head->getChildByTag(UtilCharSprite::kTagHelmet), !zoom && me.btCostume[3] == 0);
    // Zooming hides these parts whatever is worn. Coming back shows a part only if its costume
    // number is set, so an unworn part is not switched on by leaving the zoom.
    for (int part : {1, 3, 4})
        if (zoom || me.btCostume[part] != 0)
            SetShown(me.pCostumeModel[part], !zoom);
}

// Muzzle flashes: the main picture of each slot, then three side frames per slot; each node holds
// its picture as child 0 (a bare picture is its own).
constexpr int kFirstMuzzleFrame = 2;
constexpr int kMuzzleFrames = 3;
// Weapon type 4 keeps a main flash of its own.
constexpr unsigned char kWeaponTypeNoMainFlash = 4;

// The centre is in texture pixels like the rectangle, not relative to it; UpdateBillShotSprite
// turns it into an anchor point.
struct MuzzleFrame
{
    pf::Rect2 rect;
    pf::Float2 centre;
};
struct MuzzleCut
{
    const char* texture;
    pf::Rect2 main;
    MuzzleFrame frames[kMuzzleFrames];
};

// By cartridge type; where a type has two frames the third node shows the first again.
const MuzzleCut& MuzzleCutFor(unsigned char cartridge, unsigned char slot)
{
    // The tables are static because the function returns a reference that callers go on reading
    // after it has returned.
    static const MuzzleCut kPlain{
        "effect1_a8.pvr.ccz",
        {0, 0, 120, 100},
        {{{202, 0, 58, 50}, {258, 23}}, {{262, 0, 58, 60}, {317, 26}}, {{152, 50, 48, 30}, {197, 64}}}};
    static const MuzzleCut kSplashMain{"effect15s_a8.pvr.ccz",
                                       {580, 840, 110, 110},
                                       {{{740, 840, 60, 50}, {800, 865}},
                                        {{800, 840, 60, 50}, {860, 865}},
                                        {{860, 840, 60, 50}, {920, 865}}}};
    static const MuzzleCut kSplashSub{"effect15s_a8.pvr.ccz",
                                      {580, 840, 110, 110},
                                      {{{940, 840, 45, 25}, {985, 852}},
                                       {{940, 865, 45, 25}, {985, 877}},
                                       {{940, 840, 45, 25}, {985, 852}}}};
    static const MuzzleCut kType3{"effect13_a8.pvr.ccz",
                                  {620, 600, 120, 120},
                                  {{{750, 600, 60, 50}, {801, 625}},
                                   {{810, 600, 70, 50}, {875, 625}},
                                   {{880, 600, 50, 50}, {925, 625}}}};
    static const MuzzleCut kType4{"effect13_a8.pvr.ccz",
                                  {620, 720, 120, 120},
                                  {{{740, 720, 70, 50}, {801, 745}},
                                   {{810, 720, 70, 50}, {875, 745}},
                                   {{880, 720, 50, 50}, {925, 745}}}};
    static const MuzzleCut kType5{"effect20_a8.pvr.ccz",
                                  {0, 825, 125, 120},
                                  {{{200, 830, 60, 50}, {260, 855}},
                                   {{260, 830, 60, 50}, {320, 855}},
                                   {{320, 830, 60, 50}, {380, 855}}}};
    static const MuzzleCut kType6{"effect1_a8.pvr.ccz",
                                  {0, 100, 120, 100},
                                  {{{202, 150, 58, 30}, {248, 164}},
                                   {{202, 180, 58, 20}, {248, 191}},
                                   {{202, 150, 58, 30}, {248, 164}}}};
    switch (cartridge)
    {
    // The one cartridge type whose side frames depend on the slot; the main picture is cut the
    // same for both.
    case 1:
        return slot == 0 ? kSplashMain : kSplashSub;
    case 3:
        return kType3;
    case 4:
        return kType4;
    case 5:
        return kType5;
    case 6:
        return kType6;
    // Takes types 0 and 2 as well as any number without a table, so a caller gets a usable cut for
    // every input.
    default:
        return kPlain;
    }
}

// Looks for the child tagged 0 first and falls back to the node itself. The result is null for a
// null node or when neither is an image, and callers skip that picture.
pf::ImageNode* MuzzlePicture(pf::SceneNode* node)
{
    if (!node)
        return nullptr;
    if (auto* picture = dynamic_cast<pf::ImageNode*>(node->getChildByTag(0)))
        return picture;
    return dynamic_cast<pf::ImageNode*>(node);
}

// Battle royale: the carried weapons of the slot with their item rows.
void OpenInventory(const UserInfor& me, unsigned char slot)
{
    UIWeapon* ui = Cloud::GUIData::GetWeaponUI();
    if (!ui)
        return;
    std::vector<const ITEM::ItemInfo*> items;
    // Copies the pointers, not the records, so the list can be extended below without touching
    // what the player carries.
    for (const ITEM::ItemInfo* item : ItemUtil::GetItemInfos(me, slot))
        items.push_back(item);
    // An empty sub slot still opens with one entry. The placeholder is recognised by its address
    // further down, so this very object must be pushed and not a copy.
    if (items.empty() && slot == 1)
        items.push_back(&kNoSubWeapon);
    // Runs parallel to items: the row at an index describes the item at the same index, so both
    // must be filled in the same order.
    std::vector<const StItemData*> rows;
    rows.reserve(items.size());
    // Carried records hold their row's key; the placeholder is the row of item number 0.
    for (const ITEM::ItemInfo* item : items)
        rows.push_back(item == &kNoSubWeapon ? ReferenceManager::Item.GetItemByNumType(0, slot)
                                             : ReferenceManager::Item.Items().GetData(item->iIndex));
    ui->OpenInven(slot, WeaponNumber(me, slot), items, rows);
}

} // namespace

bool GameScene::shotState = false;

// Acts when the touch ends, so pressing a button does not switch yet.
void GameScene::touchGunEvent(pf::SceneNode*, TouchEventType type, unsigned char slot)
{
    if (type == TouchEventType::Ended)
        CallChangeGun(slot);
}

// The local player's switch: the guards run first, then the slot is stored, ChangeWeapon brings
// model, motion and HUD in line with it, and the packet is sent last from the updated user. A
// refused switch leaves the slot as it was.
void GameScene::CallChangeGun(unsigned char slot)
{
    UserInfor* me = UserInfoManager::MyClient;
    if (!me || slot >= 2 || !me->pCharModel)
        return;
    const bool tutorial = Cloud::GameData::GetIsTutorial();
    // In the tutorial the reload permission also gates the weapon buttons.
    if (tutorial && !g_TutorialMgr.m_bEnableReload)
        return;
    // The range lets the player change weapons between its rounds.
    if (InRange(this) && Mode::Mgr::GetSingleTraining()->IsPlayingGame(this))
        return;
    // Must stand before the kNoSwitchStates test, which contains bit 16 too and would return
    // without closing the user info.
    if (UtilChar::IsInState(*me, 16))
    {
        CloseGameUserInfo();
        return;
    }
    if (UtilChar::IsInState(*me, kNoSwitchStates))
        return;
    // Pressing the button of the weapon already in hand switches nothing. In battle royale it
    // opens that slot's inventory instead; in other modes it has no effect.
    if (slot == me->btCurWeaponSlot)
    {
        if (!UtilModeCommon::IsBattleRoyal())
            return;
        OpenInventory(*me, slot);
        GameSoundMgr::s_inst.Play2D("weapon_switch.ogg");
        return;
    }
    if (!me->pWeaponData[slot])
        return;
    if (tutorial && slot == 1)
        g_TutorialMgr.m_bChangedWeapon = true;
    // Has to be set before ChangeWeapon, which takes the slot from the user and not as an
    // argument, and before the packet, which is built from the same user.
    me->btCurWeaponSlot = slot;
    ChangeWeapon(me);
    if (!InRange(this))
        SystemPacketSend::ChangeWeapon(*me);
    CloseGameUserInfo();
    // Read again after the switch because ChangeWeapon can replace the row of this slot.
    const StWeaponData* weapon = me->pWeaponData[slot];
    // A melee weapon in the sub slot skips the common switch sound.
    const bool meleeSub = weapon && weapon->m_byItemType == kSubWeaponItemType &&
                          weapon->m_byWeaponType == WEAPON_DATA_TYPE_MELEE;
    // Without client data the effects count as switched on, so the sound plays.
    const MyClientData* data = Common::GetMyClientData();
    if (!(data && data->bEffectOff) && !meleeSub)
        GameSoundMgr::s_inst.Play2D("weapon_switch.ogg");
}

// Works for any user: it shows the weapon of a slot that the caller has already stored in
// btCurWeaponSlot. The first part updates model, muzzle pictures and motion; everything after the
// IsMy test is the local player's zoom and HUD.
void GameScene::ChangeWeapon(UserInfor* user)
{
    if (!user || user->btCurWeaponSlot >= 2)
        return;
    const unsigned char slot = user->btCurWeaponSlot;
    // The row is looked up by number, so it follows a changed weapon number even if the stored
    // pointer is old. With no row the function leaves before anything has been altered.
    const StWeaponData* weapon = ReferenceManager::Item.GetWeaponByNumType(WeaponNumber(*user, slot), slot);
    if (!weapon)
        return;
    user->pWeaponData[slot] = weapon;
    UpdateBillShotSprite(*user, *weapon);

    // Both models stay attached and just trade visibility, so a switch loads nothing.
    for (unsigned char s = 0; s < 2; ++s)
        if (user->pWeaponModel[s])
            user->pWeaponModel[s]->setVisible(s == slot);
    // The piece hangs on the forearm and not on the weapon model, so hiding the model does not
    // hide it and it needs its own switch.
    if (user->btWeapon2 == kForearmPieceWeapon && user->pCharModel)
        if (pf::SceneNode* bone = user->pCharModel->getAttachNode(kForearmBone))
            if (pf::SceneNode* piece = bone->getChildByTag(kTagForearmPiece))
                piece->setVisible(slot == 1);

    // The motion is requested again now that another weapon is in hand. State 2 is tested before
    // state 1 and wins if both bits are set; otherwise motion 0 is used.
    if (UtilChar::IsInState(*user, 2))
        OnMotion(user, 2, false);
    else if (UtilChar::IsInState(*user, 1))
        OnMotion(user, 1, true);
    else
        OnMotion(user, 0, false);

    if (!UtilChar::IsMy(*user))
        return;
    // Leaves the zoom of the old weapon, which gives back the normal camera and the hidden costume
    // parts.
    if (Cloud::InputData::GetIsZoom())
        CallZoom(false);
    Cloud::InputData::SetIsReloadZoom(false);
    SetShown(getChildByTag(kTagZoomButton), weapon->m_byZoom != 0);
    // The zoom state is read afresh because CallZoom can return early, for instance in the
    // tutorial, and leave the zoom on.
    LayCrosshair(*this, Cloud::InputData::GetIsZoom());
    if (UIWeapon* ui = Cloud::GUIData::GetWeaponUI())
        ui->ChangeWeaponType(slot, weapon);
    UpdateSettingUI();
}

// Moves bullets from the reserve into the magazine of one slot. The magazine is stored as shots
// fired, so 0 means full. With 12 fired, 90 in reserve and a count of 90, 12 are moved: fired
// becomes 0 and the reserve 78. With 5 in reserve and a count of 5, fired becomes 7 and the
// reserve 0.
void GameScene::Reload(UserInfor* user, unsigned char slot, unsigned char count)
{
    if (!user || slot >= 2 || !user->pCharModel || WeaponNumber(*user, slot) == 0)
        return;
    unsigned char& fired = user->btShotCount[slot];
    unsigned char& reserve = user->btSpareAmmo[slot];
    // A full magazine needs nothing. The reserve test also guarantees that the subtraction below
    // cannot wrap around in the unsigned byte.
    if (fired == 0 || reserve < count)
        return;
    if (count == kUnlimited)
    {
        fired = 0;
    }
    else
    {
        // The smaller of the two, so neither the fired count nor the reserve can drop below zero.
        const unsigned char n = count < fired ? count : fired;
        fired = static_cast<unsigned char>(fired - n);
        reserve = static_cast<unsigned char>(reserve - n);
    }
    // Clears the pending amount. ReqReload takes 0 as nothing to load, so the local player's same
    // reload is not applied twice.
    user->btReloadAmount = 0;
    if (!UtilChar::IsMy(*user))
        return;
    // The HUD shows the weapon in hand, which need not be the slot that was reloaded.
    const unsigned char inHand = user->btCurWeaponSlot;
    if (inHand < 2)
        if (UIWeapon* ui = Cloud::GUIData::GetWeaponUI())
            ui->UpdateBullet(inHand, user->pWeaponData[inHand], user->btShotCount[inHand],
                             user->btSpareAmmo[inHand], false);
    // Carries the new counts into the battle royale item record of the reloaded slot.
    UpdateEquipedItemCount(slot);
}

// Completes a reload for the local player or for a user the local player controls: checks that the
// reload is still valid, reports it and applies it. Other users are ignored here.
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
        // A controlled user asks for the whole reserve; Reload cuts that down to the shots fired.
        if (slot < 2)
            user->btReloadAmount = user->btSpareAmmo[slot];
    }
    // The reload must still be running: a user who died, froze or dropped out of the reload state
    // gets no bullets.
    if (UtilChar::IsInState(*user, kDeadOrFrozen) || !UtilChar::IsInState(*user, kMotionReload))
        return;
    if (slot >= 2 || WeaponNumber(*user, slot) == 0 || user->btShotCount[slot] == 0 ||
        user->btSpareAmmo[slot] == 0 || user->btReloadAmount == 0)
        return;
    // Sent before Reload, which changes the counts and clears the reload amount that the packet
    // would otherwise be built from.
    if (!Cloud::GameData::GetIsTutorial() && !InRange(this))
        SystemPacketSend::ReloadRequest(*user);
    Reload(user, slot, user->btReloadAmount);
}

// Continues a running reload with the clip for moving or standing, from the point already reached,
// so changing between the two does not restart it. A null result means there is nothing left to
// play.
pf::Action* GameScene::SwitchReloadAnimation(UserInfor* user, bool moving)
{
    if (!user)
    {
        AssertLog::Line(kSourceName, "SwitchReloadAnimation", __LINE__);
        return nullptr;
    }
    // A slot out of range gives a null row, which is passed on to the animation lookup.
    const StWeaponData* weapon =
        user->btCurWeaponSlot < 2 ? user->pWeaponData[user->btCurWeaponSlot] : nullptr;
    const unsigned char type = moving ? 16 : 15;
    Animate3DExtends* whole =
        UtilAnimation::CreateCharacterAnimate(type, UtilAnimation::GetAnimTypeByWeapon(type, weapon));
    const float speed = CharStatusCalculator::GetReloadSpeedRate(*user);
    // Time since the motion began, scaled to clip time. At speed 1.5, 0.8 seconds are 1.2 seconds
    // of clip; a clip of 2.0 seconds then has 0.8 left.
    const float played = speed * user->fMotionTime;
    if (!whole || whole->getClip()->getDuration() <= played)
    {
        // The clip is used up or missing, so the reload is finished at once. ReqReload requires
        // the reload state and therefore runs before EndAni is called for that motion.
        ReqReload(user);
        EndAni(nullptr, user->uUserSeq, kMotionReload);
        return nullptr;
    }
    pf::Clip3D* clip = whole->getClip();
    // Start and length are in clip time, not real time; the speed set below brings the playback
    // back to the user's reload rate.
    Animate3DExtends* rest = Animate3DExtends::create(clip, played, clip->getDuration() - played);
    if (rest)
        rest->setSpeed(speed);
    return rest;
}

// Called when the local player stops firing. Recoil and shotState are reset even if no shot motion
// is running; the motion, packet and item record are handled only when one is.
void GameScene::CallShootEnd()
{
    UserInfor* me = UserInfoManager::MyClient;
    if (!Cloud::CharData::GetIsPossibleAttack() || !me || !me->pCharModel || !Cloud::CameraData::GetCamera())
        return;
    if (CBuffManager::m_pThis &&
        CBuffManager::m_pThis->FindBuffFromUserBuffList(*me, BUFF_TYPE_ELECTRIC_DEBUFF))
        return;
    Recoil::ShootEnd();
    shotState = false;
    if (!UtilChar::IsInState(*me, kMotionShot))
        return;
    const StWeaponData* weapon = UtilWeapon::GetEquipped(*me);
    // Melee and charge weapons do not have their shot motion cut off here; the cancel is only
    // noted in a flag, and the shot state stays set.
    if (weapon && (UtilWeapon::IsMeleeWeapon(*weapon) || weapon->m_byChargeWeapon != 0))
    {
        me->bReservedShotCancel = true;
    }
    else
    {
        OffMotion(me, kMotionShot);
        if (me->bPumping)
            OnMotionNone(me);
    }
    // Tutorial and training range end here, with nothing sent and no item record updated.
    if (Cloud::GameData::GetIsTutorial() || InRange(this))
        return;
    SystemPacketSend::ShootEnd(*me);
    if (me->btCurWeaponSlot < 2)
        UpdateEquipedItemCount(me->btCurWeaponSlot);
}

// Switches the local player's zoom: flag, overlay, slider and camera first, then costume, camera
// position and crosshair. Calling it with the current state does nothing.
void GameScene::CallZoom(bool zoom)
{
    if (zoom == Cloud::InputData::GetIsZoom())
        return;
    if (Cloud::GameData::GetIsTutorial() &&
        (!g_TutorialMgr.m_bEnableMove || g_TutorialMgr.HasWaitTouchTarget()))
        return;
    UserInfor* me = UserInfoManager::MyClient;
    if (!me || !me->pCharModel)
        return;
    // Taken before the switch, since this is the camera that has to be hidden.
    pf::ViewCamera* current = Cloud::CameraData::GetCamera();
    if (zoom)
    {
        const StWeaponData* weapon = UtilWeapon::GetEquipped(*me);
        // Only entering the zoom is refused in these states. Leaving it has no such test, so
        // ChangeWeapon can end the zoom in any of them.
        if (UtilChar::IsInState(*me, kNoZoomStates) || !weapon || weapon->m_byZoom == 0)
        {
            CloseGameUserInfo();
            return;
        }
        Cloud::InputData::SetIsZoom(true);
        SetShown(Cloud::GUIData::GetZoomSprite(), true);
        SetShown(Cloud::GUIData::GetZoomSlider(), true);
        // Without a zoom camera the current one stays visible and in use, while flag and overlay
        // are on all the same.
        if (pf::ViewCamera* zoomCamera = Cloud::CameraData::GetZoomCamera())
        {
            SetShown(current, false);
            Cloud::CameraData::SetCamera(zoomCamera);
            zoomCamera->setVisible(true);
        }
    }
    else
    {
        Cloud::InputData::SetIsZoom(false);
        SetShown(Cloud::GUIData::GetZoomSprite(), false);
        SetShown(Cloud::GUIData::GetZoomSlider(), false);
        SetShown(current, false);
        pf::ViewCamera* normal = Cloud::CameraData::GetNormalCamera();
        Cloud::CameraData::SetCamera(normal);
        SetShown(normal, true);
    }
    ShowCostumeForView(*me, zoom);
    // Comes after the cameras were exchanged, so the newly chosen one is the current camera by
    // then.
    GameCamera::SetCameraPos(*this, false);
    LayCrosshair(*this, zoom);
    CloseGameUserInfo();
}

// Cuts the muzzle pictures of the slot in hand to the cartridge type of the given weapon, which
// must therefore be the weapon of that slot. Missing nodes are skipped.
void GameScene::UpdateBillShotSprite(UserInfor& user, const StWeaponData& weapon)
{
    const unsigned char slot = user.btCurWeaponSlot;
    if (slot >= 2)
        return;
    const MuzzleCut& cut = MuzzleCutFor(ReferenceManager::Item.GetWeaponCartridgeType(&weapon), slot);
    if (weapon.m_byWeaponType != kWeaponTypeNoMainFlash)
        if (pf::ImageNode* main = MuzzlePicture(user.pShotBillboard[slot]))
        {
            main->setTexture(cut.texture);
            main->setTextureRect(cut.main);
        }
    // Slot 0 uses nodes 2 to 4 and slot 1 nodes 5 to 7: the last frame of slot 1 is 2 + 1 * 3 + 2
    // = 7.
    for (int i = 0; i < kMuzzleFrames; ++i)
        if (pf::ImageNode* frame =
                MuzzlePicture(user.pShotBillboard[kFirstMuzzleFrame + slot * kMuzzleFrames + i]))
        {
            const MuzzleFrame& f = cut.frames[i];
            frame->setTexture(cut.texture);
            frame->setTextureRect(f.rect);
            // Turns the centre into a fraction of the cut, with y flipped because texture rows run
            // downwards. The first plain frame gives (258 - 202) / 58 = 0.97 and 1 - 23 / 50 =
            // 0.54.
            frame->setAnchorPoint(pf::Float2((f.centre.x - f.rect.origin.x) / f.rect.size.width,
                                             1.0f - (f.centre.y - f.rect.origin.y) / f.rect.size.height));
        }
}

// Copies the local player's live counts into the carried item record in battle royale. Slots 0 and
// 1 write loaded and spare bullets, the grenade slot writes the throws left; other slots are
// ignored.
void GameScene::UpdateEquipedItemCount(unsigned char slot)
{
    UserInfor* me = UserInfoManager::MyClient;
    if (!UtilModeCommon::IsBattleRoyal() || !me || UtilChar::IsInState(*me, kDeadOrFrozen) ||
        me->lstItems.IsEmpty())
        return;
    if (slot < 2)
    {
        const StWeaponData* weapon = me->pWeaponData[slot];
        if (WeaponNumber(*me, slot) == 0 || !weapon)
            return;
        for (ITEM::ItemInfo* item : ItemUtil::GetItemInfos(*me, slot))
        {
            // The record is matched by row key, because a slot can have several weapons carried
            // for it.
            if (item->iIndex != weapon->m_nKey)
                continue;
            // The magazine is kept as shots fired, so the loaded count is derived: 30 - 12 = 18. A
            // result below zero is stored as 0.
            const int loaded = weapon->m_nMagazine - me->btShotCount[slot];
            item->btCount1 = static_cast<unsigned char>(loaded < 0 ? 0 : std::min(loaded, kMaxStack));
            item->btCount2 = static_cast<unsigned char>(std::min<int>(me->btSpareAmmo[slot], kMaxStack));
            // With nothing loaded and nothing spare the weapon is used up, and the next one is
            // asked for.
            if (item->btCount1 == 0 && item->btCount2 == 0)
                ChangeNextWeaponByItem(slot);
            return;
        }
        return;
    }
    // btThrow counts from 1, so kind 3 reads usThrowCount[2]; 0 or a number past the array is
    // rejected before it is used as an index.
    if (slot != kGrenadeSlot || me->btThrow < 1 || me->btThrow > std::size(me->usThrowCount))
        return;
    const StItemData* grenade = ReferenceManager::Item.GetItemByNumType(me->btThrow, kGrenadeSlot);
    if (grenade == nullptr)
        return;
    for (ITEM::ItemInfo* item : ItemUtil::GetItemInfos(*me, kGrenadeSlot))
        if (item->iIndex == grenade->m_nKey)
        {
            item->btCount1 =
                static_cast<unsigned char>(std::min<int>(me->usThrowCount[me->btThrow - 1], kMaxStack));
            return;
        }
}
