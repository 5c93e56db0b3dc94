// Items in battle: consumables and the casting bar, merging picked-up items, dropped items' flight,
// the battle-royale buttons, the per-user mode-load step, event items and gold, the help popups.
#include "Battle/GameScene.h"

#include "App/GameSoundMgr.h"
#include "Cloud/CharData.h"
#include "Cloud/GUIData.h"
#include "Cloud/GameData.h"
#include "Cloud/MapData.h"
#include "Common/ItemInfo.h"
#include "Common/ItemUtil.h"
#include "Common/MyClient.h"
#include "Common/MyClientData.h"
#include "Common/UserInfoManager.h"
#include "Common/UserInfor.h"
#include "Events/EventMgr.h"
#include "Map/GridMap.h"
#include "Map/MapObject.h"
#include "Map/Sprite3DMergeExtend.h"
#include "Network/SystemPacketSend.h"
#include "Reference/CItemRef.h"
#include "Reference/ItemData.h"
#include "Reference/ItemSideData.h"
#include "Reference/ReferenceManager.h"
#include "System/UserMoveSystem.h"
#include "UI/Game/UIWeapon.h"
#include "UI/Help/BattleRoyalHelpPopupUI.h"
#include "UI/Help/IngameHelpPopupUI.h"
#include "UtilFunction/UtilAnimation.h"
#include "UtilFunction/UtilChar.h"
#include "UtilFunction/UtilItem.h"
#include "UtilFunction/UtilModeCommon.h"

#include "pf/Actions.h"
#include "pf/Model3D.h"
#include "pf/Prefs.h"
#include "pf/Visual2D.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <iterator>
#include <vector>

namespace
{
// These codes are matched against an item's btType. The two weapon codes also index the shot-count
// and spare-ammo arrays in ProcessPlusItem, so their values 0 and 1 must stay as they are.
constexpr unsigned char kTypeWeaponMain = 0;
constexpr unsigned char kTypeWeaponSub = 1;
constexpr unsigned char kTypeGrenade = 5;
constexpr unsigned char kTypeArmour = 11;
constexpr unsigned char kTypeHelmet = 12;
constexpr unsigned char kTypeConsumableA = 13;
constexpr unsigned char kTypeConsumableB = 14;
constexpr int kMaxStack = static_cast<int>(ItemUtil::kMaxStackCount);
// A spare-ammo count with this value has no limit; ProcessPlusItem leaves it alone instead of
// adding to it.
constexpr unsigned char kUnlimitedAmmo = 255;

constexpr float kCastingTick = 0.1f;
constexpr float kCastingIconWidth = 60.0f;
constexpr float kCastingHideDelay = 1.0f;

// Dropped items: gravity per step, bounce factors and the floor speed below which an item settles.
const pf::Float3 kThrowGravity{0.0f, -0.2f, 0.0f};
// Each factor multiplies the whole reflected velocity. Floors and walls take speed away, while a
// ceiling hit at 1.1 sends the item back slightly faster.
constexpr float kFloorBounce = 0.8f;
constexpr float kCeilingBounce = 1.1f;
constexpr float kWallBounce = 0.9f;
constexpr float kSettleSpeed = 0.7f;

constexpr int kEventItems = 16;
constexpr int kEventGold = 28;
// Both bounds are inclusive, and an amount outside them is ignored rather than clamped.
constexpr int kEventGoldLeast = 40;
constexpr int kEventGoldMost = 1000;
constexpr int kHelpZOrder = 610;
constexpr unsigned char kStageOrdinary = 0;

void SetShown(pf::SceneNode* node, bool shown)
{
    if (node != nullptr)
        node->setVisible(shown);
}

// Keeps action as the node's user data; the node's user object owns it, so it goes with the node.
void StoreAction(pf::SceneNode* node, pf::Action* action)
{
    node->setUserObject(action);
    // The user object keeps the action alive and the user data is the raw pointer RunStored reads,
    // so the two must be replaced together.
    node->setUserData(action);
}

void RunStored(pf::SceneNode* node)
{
    if (node == nullptr)
        return;
    // The cast is unchecked, so a node passed here must carry an action or nothing as its user
    // data. Stopping first lets the same action object start over when it is still running.
    if (auto* action = static_cast<pf::Action*>(node->getUserData()))
    {
        node->stopAction(action);
        node->runAction(action);
    }
}

pf::Box3 ModelBox(pf::ModelNode* model)
{
    // The model's own box wins when it has one. Otherwise the boxes of its direct children are
    // merged; deeper descendants are not visited, and the result stays empty if no child has a
    // box.
    pf::Box3 box = model->getWorldBox();
    if (!box.isEmpty())
        return box;
    for (pf::SceneNode* child : model->getChildren())
        if (auto* part = dynamic_cast<pf::ModelNode*>(child))
            box.merge(part->getWorldBox());
    return box;
}

pf::Box3 Overlap(const pf::Box3& a, const pf::Box3& b)
{
    // Takes the larger minimum and the smaller maximum on each axis: x ranges 0 to 10 and 6 to 14
    // give 6 to 10. The boxes must intersect, or a minimum ends up above its maximum.
    return pf::Box3(
        pf::Float3{std::max(a.min.x, b.min.x), std::max(a.min.y, b.min.y), std::max(a.min.z, b.min.z)},
        pf::Float3{std::min(a.max.x, b.max.x), std::min(a.max.y, b.max.y), std::min(a.max.z, b.max.z)});
}

bool EventAvailable(int event)
{
    EventMgr* events = EventMgr::getInstance();
    return events != nullptr &&
           events->GetPlayerEventState(static_cast<eEVENT_NAME>(event)).IsState(PlayerEventState::kAvailable);
}
} // namespace

// ---- Consumables and the casting bar ----

bool GameScene::ItemUseInGame(unsigned short seq)
{
    UserInfor* me = UserInfoManager::MyClient;
    if (me == nullptr || UtilChar::IsInState(*me, UserMoveSystem::kStateDead | UserMoveSystem::kStateIceLock))
        return false;
    ITEM::ItemInfo* item = ItemUtil::GetItemBySeq(*me, seq);
    if (item == nullptr || (item->btType != kTypeConsumableA && item->btType != kTypeConsumableB))
        return false;
    // At full health the use is refused before the count is touched, so nothing is spent. The test
    // for zero also keeps the unsigned count from wrapping below.
    if (me->sHP >= me->iMaxHP || item->btCount1 == 0)
        return false;
    // The local count drops before the packet goes out, and the slot display is brought up to date
    // from the new count. The return value is that of the send.
    --item->btCount1;
    UIWeapon* weapons = Cloud::GUIData::GetWeaponUI();
    // When the last one is used, the change-item touch handler is called as if a touch had ended;
    // otherwise the slot is redrawn with the reduced count.
    if (item->btCount1 == 0)
        touchChangeNextUseTypeItemEvent(nullptr, TouchEventType::Ended);
    else if (weapons != nullptr)
        weapons->UpdateUseTypeItemSlot(item, ReferenceManager::Item.ItemEtcs().GetData(item->iIndex));
    return SystemPacketSend::ItemUse(seq);
}

float GameScene::PlayCastingBar(UserInfor* user, float seconds, const std::string& icon,
                                const pf::Rect2& iconRect, unsigned char castingType)
{
    // Returns the cast's start time, or 0 when no cast was started because the user, model, gauge
    // or duration is missing.
    if (user == nullptr || seconds == 0.0f || user->pCharModel == nullptr)
        return 0.0f;
    pf::SceneNode* container = user->pCharModel->getChildByTag(kTagModelCastingGauge);
    if (container == nullptr)
        return 0.0f;

    auto* iconNode = dynamic_cast<pf::ImageNode*>(container->getChildByTag(kTagCastingGaugeFrame));
    if (iconNode != nullptr)
    {
        iconNode->setTexture(icon);
        iconNode->setTextureRect(iconRect);
        // Scales the icon to a shown width of 60 whatever its source size: a 120-wide rectangle
        // gets 0.5, and the pulse stored below goes to 0.6 and back to 0.5. A zero width falls
        // back to 1 instead of dividing by it.
        const float scale = iconRect.size.width > 0.0f ? kCastingIconWidth / iconRect.size.width : 1.0f;
        iconNode->setScale(scale);
        iconNode->stopAllActions();
        StoreAction(iconNode,
                    pf::Sequence::create(
                        {pf::Eased::create(pf::ScaleTo::create(0.5f, 1.2f * scale), pf::Ease::InOut, 4.0f),
                         pf::Eased::create(pf::ScaleTo::create(0.5f, scale), pf::Ease::InOut, 4.0f)}));
    }

    const unsigned int seq = user->uUserSeq;
    auto* bar = dynamic_cast<pf::ImageNode*>(container->getChildByTag(kTagCastingGaugeFill));
    if (bar != nullptr)
    {
        bar->stopAllActions();
        bar->setTextureRect(pf::Rect2(0.0f, 0.0f, 0.0f, 0.0f));
        bar->setColor(pf::Rgb8::RED);
        auto tick = [this, seq, seconds, bar, container, iconNode]
        {
            // The callback holds the sequence number rather than the user pointer and looks the
            // user up on each tick, because the user may be gone before the cast ends.
            const UserInfor* caster = FindUser(seq);
            if (caster == nullptr)
                return;
            const float now = Cloud::GameData::GetGameTime();
            // With a start at 100 and a duration of 4 seconds, a tick at 101 fills a quarter of
            // the frame: the rectangle starts at three quarters of its height and is one quarter
            // high.
            if (now < caster->fCastStartTime + seconds)
            {
                const float filled = (now - caster->fCastStartTime) / seconds * kCastingBarFrame;
                bar->setTextureRect(pf::Rect2(0.0f, kCastingBarFrame - filled, kCastingBarFrame, filled));
                return;
            }
            bar->setTextureRect(pf::Rect2(0.0f, 0.0f, kCastingBarFrame, kCastingBarFrame));
            bar->setColor(pf::Rgb8::GREEN);
            // Ending the repeat here makes completion happen once per cast; the two stored actions
            // then pulse the icon and finish the cast.
            bar->stopAllActions();
            RunStored(iconNode);
            RunStored(container);
        };
        bar->runAction(pf::RepeatForever::create(
            pf::Sequence::create({pf::Delay::create(kCastingTick), pf::Call::create(tick)})));
    }

    // This sequence is stored, not started: the tick above runs it when the bar is full. The item
    // or corpse step applies to the local player's own cast, while the delay and hide apply to
    // everyone's bar.
    StoreAction(container,
                pf::Sequence::create({pf::Call::create(
                                          [this, seq, castingType]
                                          {
                                              UserInfor* me = UserInfoManager::MyClient;
                                              if (me == nullptr || me->uUserSeq != seq)
                                                  return;
                                              if (castingType == kCastingTypeItem)
                                              {
                                                  UIWeapon* weapons = Cloud::GUIData::GetWeaponUI();
                                                  const unsigned short pending =
                                                      weapons != nullptr ? weapons->m_usEquipUseTypeItemSeq
                                                                         : 0;
                                                  if (pending != 0)
                                                  {
                                                      // The pending sequence is copied and cleared before
                                                      // use, so one finished cast uses the item once. Zero
                                                      // means that nothing is waiting.
                                                      weapons->m_usEquipUseTypeItemSeq = 0;
                                                      ItemUseInGame(pending);
                                                  }
                                              }
                                              else if (castingType == kCastingTypeCorpse)
                                              {
                                                  EndCorpsePump(me);
                                              }
                                          }),
                                      pf::Delay::create(kCastingHideDelay), pf::Hide::create()}));

    // A previous cast may still be counting down to its hide step, which would make the new bar
    // vanish part way through.
    container->stopAllActions();
    container->setVisible(true);
    const float now = Cloud::GameData::GetGameTime();
    // The tick measures progress from this value. It can be written last because the first tick
    // comes a tenth of a second after the bar's action starts.
    user->fCastStartTime = now;
    return now;
}

void GameScene::InitCastingBar(UserInfor* user)
{
    UserInfor* me = UserInfoManager::MyClient;
    // A null user means the local player.
    if (user == nullptr)
        user = me;
    if (user == nullptr || user->pCharModel == nullptr)
        return;
    pf::SceneNode* container = user->pCharModel->getChildByTag(kTagModelCastingGauge);
    if (container == nullptr)
        return;
    if (pf::SceneNode* icon = container->getChildByTag(kTagCastingGaugeFrame))
        icon->stopAllActions();
    // Stopping the bar's repeat is what cancels the cast: without its tick the stored finishing
    // action is not run, so no item is used.
    if (pf::SceneNode* bar = container->getChildByTag(kTagCastingGaugeFill))
        bar->stopAllActions();
    container->stopAllActions();
    container->setVisible(false);
    // The pending item lives in the local player's weapon UI, so resetting another user's bar must
    // leave it alone.
    if (user == me)
        if (UIWeapon* weapons = Cloud::GUIData::GetWeaponUI())
            weapons->m_usEquipUseTypeItemSeq = 0;
}

// ---- Picked-up items ----

bool GameScene::ProcessPlusItem(UserInfor& user, const ITEM::ItemInfo& picked, const ITEM::ItemInfo& held)
{
    // Returns true when the pickup was handled here and false for other users or item types
    // outside the switch. The held entry selects the case, and the picked entry supplies the
    // amounts to add.
    if (&user != UserInfoManager::MyClient)
        return false;
    UIWeapon* weapons = Cloud::GUIData::GetWeaponUI();
    switch (held.btType)
    {
    case kTypeWeaponMain:
    case kTypeWeaponSub:
    {
        const unsigned char slot = held.btType;
        const StItemData* row = ReferenceManager::Item.Items().GetData(held.iIndex);
        const unsigned char gun = slot == 0 ? user.btWeapon1 : user.btWeapon2;
        // Ammunition is changed when the held item is the gun equipped in that slot; for another
        // gun of the same type only an open inventory is refreshed.
        if (row != nullptr && row->m_nItemNumber == gun)
        {
            // The sum is made in int and capped before it is narrowed, so it can't wrap in the
            // byte.
            if (user.btSpareAmmo[slot] != kUnlimitedAmmo)
                user.btSpareAmmo[slot] =
                    static_cast<unsigned char>(std::min(kMaxStack, user.btSpareAmmo[slot] + picked.btCount2));
            // The slot counts shots fired, so picked-up loaded rounds lower it: 10 fired and 7
            // picked leave 3, and 12 picked leave 0.
            user.btShotCount[slot] =
                static_cast<unsigned char>(std::max(0, user.btShotCount[slot] - picked.btCount1));
            if (weapons != nullptr)
                weapons->UpdateBullet(slot, user.pWeaponData[slot], user.btShotCount[slot],
                                      user.btSpareAmmo[slot], false);
        }
        if (weapons != nullptr && weapons->IsOpenInven(slot))
        {
            std::vector<const ITEM::ItemInfo*> items;
            std::vector<const StItemData*> rows;
            // The two lists are filled in step, so each item and its table row share an index.
            for (const ITEM::ItemInfo* item : ItemUtil::GetItemInfos(user, slot))
            {
                items.push_back(item);
                rows.push_back(ReferenceManager::Item.Items().GetData(item->iIndex));
            }
            weapons->OpenInven(slot, gun, items, rows);
        }
        break;
    }
    case kTypeGrenade:
    {
        const StItemData* row = ReferenceManager::Item.Items().GetData(held.iIndex);
        const int kind = row != nullptr ? row->m_nItemNumber : 0;
        // Kinds are numbered from 1 and counts are stored from index 0. A missing table row gives
        // kind 0 and fails the range test, and a kind whose count is still zero is not raised
        // here.
        if (kind >= 1 && kind <= static_cast<int>(std::size(user.usThrowCount)) &&
            user.usThrowCount[kind - 1] > 0)
        {
            user.usThrowCount[kind - 1] =
                static_cast<unsigned short>(user.usThrowCount[kind - 1] + picked.btCount1);
            setGrenadeCount();
        }
        break;
    }
    case kTypeArmour:
    case kTypeHelmet:
        break;
    case kTypeConsumableA:
    case kTypeConsumableB:
        if (weapons != nullptr)
            weapons->UpdateUseTypeItemSlot(&held, ReferenceManager::Item.ItemEtcs().GetData(picked.iIndex));
        break;
    // Leaves before the pickup animation and sound, which the handled types share.
    default:
        return false;
    }
    if (pf::ImageNode* icon = UtilItem::GenerateItemSprite(this, picked))
        icon->runAction(UtilAnimation::CreateItemEquipSequence());
    GameSoundMgr::s_inst.Play2D("battle_acquisition.ogg", 1.0f);
    return true;
}

// ---- Dropped items ----

void GameScene::UpdateThrowItem(pf::ModelNode* model, pf::Float3& velocity,
                                const std::function<void()>& landed)
{
    if (model == nullptr)
        return;
    const pf::Float3 old = model->getPosition3D();
    // The item moves a full step first and collisions are resolved afterwards, so the old position
    // remains available as the origin of the hit rays.
    model->setPosition3D(old + velocity);
    const pf::Box3 box = ModelBox(model);

    struct Touch
    {
        const MapObject* object;
        pf::Box3 overlap;
    };
    std::vector<Touch> touches;
    GridMap* grid = Cloud::MapData::GetGridMap(Cloud::MapData::GetMapType());
    GridMap::sRangeResult range;
    if (grid != nullptr && !box.isEmpty() && grid->calcCellIdxRangeByAABB(box, range))
    {
        // An object can be listed in several cells. The checked flags let it be tested once per
        // step, and they must be cleared because they keep their state between searches.
        grid->clearCheckedFlags();
        for (int row = range.iFirstRow; row <= range.iLastRow; ++row)
            for (int column = range.iFirstCol; column <= range.iLastCol; ++column)
            {
                const GridMap::Cell* cell = grid->getCell(row, column);
                if (cell == nullptr)
                    continue;
                for (MapObject* object : cell->m_listObjects)
                {
                    if (object == nullptr || grid->getCheckedFlag(object))
                        continue;
                    grid->setCheckedFlag(object, true);
                    if (object->m_pSpr3d == nullptr)
                        continue;
                    const pf::Box3& objectBox = object->m_pSpr3d->getWorldBox();
                    if (objectBox.intersects(box))
                        touches.push_back({object, Overlap(objectBox, box)});
                }
            }
    }

    bool settled = false;
    for (const Touch& touch : touches)
    {
        // A ray from the old position towards the middle of the overlap finds which face was
        // struck. A zero-length direction can't be normalized, so that touch is skipped.
        const pf::Float3 toward = touch.overlap.center() - old;
        if (toward.lengthSquared() == 0.0f)
            continue;
        pf::Float3 normal;
        float distance = FLT_MAX;
        if (!pf::Ray3(old, toward.normalized())
                 .HitBox(touch.object->m_pSpr3d->getWorldBox(), distance, &normal))
            continue;
        // A normal component pointing the same way as the velocity means the item is already
        // leaving that face. As the velocity changes within the loop, a second floor box touched
        // in the same step no longer reverses the bounce.
        if (normal.lengthSquared() == 0.0f || normal.x * velocity.x > 0.0f || normal.y * velocity.y > 0.0f ||
            normal.z * velocity.z > 0.0f)
            continue;
        float bounce = kWallBounce;
        if (normal == pf::Float3{0.0f, 1.0f, 0.0f})
        {
            bounce = kFloorBounce;
            // The speed is tested before the bounce: a floor hit at 0.6 settles the item, while
            // one at 1.0 bounces on.
            if (velocity.length() < kSettleSpeed)
                settled = true;
        }
        else if (normal == pf::Float3{0.0f, -1.0f, 0.0f})
        {
            bounce = kCeilingBounce;
        }
        // Mirrors the velocity about the face and then scales it: (0, -1, 0) on a floor becomes
        // (0, 0.8, 0).
        velocity = (velocity - normal * (2.0f * velocity.dot(normal))) * bounce;
        const pf::Float3 size = touch.overlap.extent();
        const pf::Float3 push{size.x * normal.x, size.y * normal.y, size.z * normal.z};
        // Pushes the item out by more than the overlap so that it doesn't begin the next step
        // inside the object. An overlap 2 high on a floor moves it up by 3.6.
        model->setPosition3D(model->getPosition3D() + push * (1.0f + bounce));
    }
    if (settled)
    {
        // The callback runs before the model's actions are stopped and the velocity is zeroed, so
        // actions it starts on this model are stopped too.
        if (landed)
            landed();
        model->stopAllActions();
        velocity = pf::Float3{};
        return;
    }
    // Gravity is added after the collisions, so it first moves the item in the next step.
    velocity = velocity + kThrowGravity;
}

// ---- Battle-royale buttons, the mode load, event rewards ----

void GameScene::ResetButtonsInBattleRoyal(unsigned char itemType)
{
    UserInfor* me = UserInfoManager::MyClient;
    if (me == nullptr)
        return;
    if (itemType == kTypeGrenade)
    {
        setGrenadeCount();
        // The button appears with at least two grenade entries, when there is something to change
        // to.
        SetShown(getChildByTag(kTagBattleRoyalGrenadeButton),
                 ItemUtil::GetItemInfos(*me, kTypeGrenade).size() >= 2);
    }
    else if (itemType == kTypeArmour)
    {
        pf::LayerNode* chat = Cloud::GUIData::GetMainChattingLayer();
        if (pf::SceneNode* button =
                chat != nullptr ? chat->getChildByTag(kTagBattleRoyalChangeCharButton) : nullptr)
            button->setOpacity(255);
    }
    if (!Cloud::CharData::GetIsChangeGrenadeInBattleRoyal())
        UpdateWeaponSpr(me);
}

void GameScene::GameModeLoadUser(UserInfor& user)
{
    // Prop 0 is the skill mark; 1-4 the pump and cart props of the modes.
    for (int prop = 1; prop < 5; ++prop)
        SetShown(user.pPropModel[prop], false);
    for (auto& side : user.pFootprint)
        for (pf::SceneNode* print : side)
            SetShown(print, false);
    SetShown(user.pBodyModel[1], false);
    if (user.pCharModel != nullptr)
    {
        SetShown(user.pCharModel->getChildByTag(kTagModelPumpMark), false);
        SetShown(user.pCharModel->getChildByTag(kTagModelItemMark), false);
    }
    // Comes after the hiding above, so the weapon sprites are set on a model whose mode props and
    // marks are already off.
    UpdateWeaponSpr(&user);
}

void GameScene::AcquireEventItem()
{
    const int count = Cloud::GameData::GetAcquiredEventItemCount();
    if (count > 0 && EventAvailable(kEventItems))
        Common::GetMyClientData()->iEventMoney += count;
}

void GameScene::AcquireEventGold()
{
    const int gold = Cloud::GameData::GetAcquiredEventGoldCount();
    if (gold >= kEventGoldLeast && gold <= kEventGoldMost && EventAvailable(kEventGold))
    {
        int& earned = Common::GetMyClientData()->iGoldEarn;
        // The total is added with saturation, so a large balance can't overflow.
        earned = Common::MyClient::SaturatedSum(earned, gold);
    }
}

// ---- Help popups ----

void GameScene::OpenInGameHelpPopupUI()
{
    if (UtilModeCommon::IsBattleRoyal() || Cloud::MapData::GetStageType() != kStageOrdinary)
        return;
    MyClientData& account = *Common::GetMyClientData();
    if (account.bPlayGuide)
        return;
    // The flag is set in memory and in the stored preferences before the popup opens, so later
    // calls return early. ForceOpenInGameHelpPopupUI skips these tests and leaves the flag alone.
    account.bPlayGuide = true;
    pf::Prefs::Get().SetBool("PG", true);
    ForceOpenInGameHelpPopupUI();
}

void GameScene::ForceOpenInGameHelpPopupUI()
{
    IngameHelpPopupUI::openUI(this, IngameHelpPopupUI::kRegistTag, kHelpZOrder);
}

void GameScene::OpenBattleRoyalHelpPopupUI()
{
    if (!UtilModeCommon::IsBattleRoyal())
        return;
    MyClientData& account = *Common::GetMyClientData();
    if (account.bPlayGuideBR)
        return;
    // This mode has its own flag and preference key, so having seen the ordinary guide doesn't
    // suppress this one.
    account.bPlayGuideBR = true;
    pf::Prefs::Get().SetBool("PBR", true);
    BattleRoyalHelpPopupUI::openUI(this, BattleRoyalHelpPopupUI::kRegistTag, kHelpZOrder);
}
