// The battle-royale inventory in battle: equipping, switching, removal, drops and pick-ups; and the look
// that worn armour and helmets give a user.
#include "Battle/GameScene.h"

#include "App/GameSoundMgr.h"
#include "Cloud/CharData.h"
#include "Cloud/GUIData.h"
#include "Cloud/GameData.h"
#include "Cloud/InputData.h"
#include "Common/ItemInfo.h"
#include "Common/ItemUtil.h"
#include "Common/MyClientData.h"
#include "Common/UserInfoManager.h"
#include "Common/UserInfor.h"
#include "Network/SystemPacketSend.h"
#include "Reference/CItemRef.h"
#include "Reference/ItemData.h"
#include "Reference/ReferenceManager.h"
#include "UI/Game/UIBuff.h"
#include "UI/Game/UIWeapon.h"
#include "UtilFunction/UtilAnimation.h"
#include "UtilFunction/UtilChar.h"
#include "UtilFunction/UtilItem.h"
#include "UtilFunction/UtilModeCommon.h"
#include "UtilFunction/UtilWeapon.h"

#include "pf/Model3D.h"
#include "pf/Visual2D.h"

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <string>
#include <vector>

namespace
{
// Types 0 and 1 double as weapon slots: they index btShotCount and btSpareAmmo and choose between
// btWeapon1 and btWeapon2, so their values cannot change on their own.
constexpr unsigned char kTypeMain = 0;
constexpr unsigned char kTypeSub = 1;
constexpr unsigned char kTypeGrenade = 5;
constexpr unsigned char kTypeHelmet = 11;
constexpr unsigned char kTypeConsumableA = 13;
constexpr unsigned char kTypeConsumableB = 14;
constexpr unsigned char kTypeToy = 15;

constexpr unsigned int kStateMove = 1;
constexpr unsigned int kStateReload = 64;
constexpr unsigned int kStateEquip = 512;
constexpr unsigned int kStateCasting = 1024;
constexpr unsigned int kDeadOrFrozen = 8208;
// 10232 is 8192 + 2040, which sets the bits from 8 to 1024 plus 8192. That takes in reload, equip,
// casting and both bits of kDeadOrFrozen but leaves out kStateMove, so walking does not block a
// weapon change.
constexpr unsigned int kBusy = 10232;
constexpr unsigned int kReloadOrEquip = kStateReload | kStateEquip;
constexpr unsigned int kEquipOrCasting = kStateEquip | kStateCasting;

// These are bits to be combined in btArmorBits, while the kBuff values after them are plain
// numbers 0 to 2 for the buff display. The two sets must not be mixed.
constexpr unsigned char kArmour = 1;
constexpr unsigned char kHelmet = 2;
constexpr unsigned char kBelt = 4;
constexpr int kBuffArmour = 0;
constexpr int kBuffHelmet = 1;
constexpr int kBuffBelt = 2;

// The grenade numbers a user's per-kind counts cover.
constexpr int kFirstGrenade = 1;
// usThrowCount is indexed by grenade number minus 1, so 1 to 9 map to places 0 to 8. Numbers
// outside the range must be turned away before indexing.
constexpr int kLastGrenade = 9;

// Where a dropped item starts and which way it is thrown.
constexpr float kDropReach = 2.0f;
constexpr float kDropLift = 5.0f;
constexpr float kToyTurn = 1.2217305f;   // 70 degrees
constexpr float kItemTurn = 0.08726646f; // 5 degrees
constexpr float kToySpeed = 2.5f;

// Hero looks.
constexpr unsigned char kHeroProps = 11;
constexpr int kHelmetNode = 0;
constexpr float kGaugeWidth = 61.0f;

bool IsLocal(const UserInfor* user)
{
    return user != nullptr && user == UserInfoManager::MyClient;
}

// A slot other than kTypeMain reads btWeapon2, so callers that take a slot from outside check its
// range first.
unsigned char WeaponNumber(const UserInfor& user, unsigned char slot)
{
    return slot == kTypeMain ? user.btWeapon1 : user.btWeapon2;
}

void SetWeaponNumber(UserInfor& user, unsigned char slot, unsigned char number)
{
    (slot == kTypeMain ? user.btWeapon1 : user.btWeapon2) = number;
}

// A carried record holds the key of its item row, as the pick-up handed it on; the row gives the
// item number (the weapon or grenade number).
const StItemData* ItemRow(const ITEM::ItemInfo& item)
{
    return ReferenceManager::Item.Items().GetData(item.iIndex);
}

// Gives 0 when the item row is missing. 0 also stands for an empty weapon slot, so callers looking
// for the held weapon rule out a held number of 0 first.
int ItemNumber(const ITEM::ItemInfo& item)
{
    const StItemData* row = ItemRow(item);
    return row != nullptr ? row->m_nItemNumber : 0;
}

// The carried weapons of a slot with their item rows, in carried order.
void CarriedWeapons(const UserInfor& user, unsigned char slot, std::vector<const ITEM::ItemInfo*>& items,
                    std::vector<const StItemData*>& rows)
{
    // The two vectors grow in step, so items[i] belongs to rows[i], and a row may be null. Nothing
    // is cleared here, so the caller passes empty vectors.
    for (const ITEM::ItemInfo* item : ItemUtil::GetItemInfos(user, slot))
    {
        items.push_back(item);
        rows.push_back(ItemRow(*item));
    }
}

// Counts the carried list afresh, so it has to be called after a record was added or removed.
void ShowCarriedCount(const UserInfor& user, unsigned char slot)
{
    if (UIWeapon* weapons = Cloud::GUIData::GetWeaponUI())
        weapons->setLabelWeaponCount(slot, static_cast<int>(ItemUtil::GetItemInfos(user, slot).size()));
}

// v turned by angle about the axis (Rodrigues).
pf::Float3 Turn(const pf::Float3& v, const pf::Float3& axis, float angle)
{
    // The axis may have any length but zero, as it is normalised here. Example: turning (0,0,1) by
    // 90 degrees about (0,1,0) leaves only the cross term and gives (1,0,0).
    const pf::Float3 k = axis.normalized();
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    return v * c + k.cross(v) * s + k * (k.dot(v) * (1.0f - c));
}

// The cast yields null for a null node as well as for one that is no image, so callers can hand
// over the result of getChildByTag unchecked.
void SetRect(pf::SceneNode* node, const pf::Rect2& rect)
{
    if (auto* image = dynamic_cast<pf::ImageNode*>(node))
        image->setTextureRect(rect);
}

// Keeps the image's texture window size and moves it to origin.
void MoveWindow(pf::SceneNode* node, const pf::Float2& origin)
{
    if (auto* image = dynamic_cast<pf::ImageNode*>(node))
    {
        const pf::Rect2 rect = image->getTextureRect();
        image->setTextureRect(pf::Rect2(origin.x, origin.y, rect.size.width, rect.size.height));
    }
}

// A missing model, material or diffuse texture gives an empty string, which callers take as "leave
// the present look alone".
std::string FirstDiffuse(const pf::ModelData* data, const std::string& material)
{
    const pf::MaterialRecord* record = data != nullptr ? data->FindMaterial(material) : nullptr;
    const pf::TextureRecord* texture =
        record != nullptr ? record->FirstTexture(pf::TextureUsage::Diffuse) : nullptr;
    return texture != nullptr ? texture->file : std::string();
}

std::string MaterialDiffuse(const pf::ModelData* data, std::size_t material)
{
    const pf::MaterialRecord* record = data != nullptr ? data->MaterialAt(material) : nullptr;
    const pf::TextureRecord* texture =
        record != nullptr ? record->FirstTexture(pf::TextureUsage::Diffuse) : nullptr;
    return texture != nullptr ? texture->file : std::string();
}

// An empty texture name, a node that is no model or a missing mesh leaves everything as it was.
void SetMeshTexture(pf::SceneNode* node, std::size_t mesh, const std::string& texture)
{
    auto* model = dynamic_cast<pf::ModelNode*>(node);
    if (pf::MeshPart* part = model != nullptr ? model->getMeshByIndex(mesh) : nullptr)
        if (!texture.empty())
            part->setTexture(texture);
}

std::string MeshTexture(pf::SceneNode* node, std::size_t mesh)
{
    auto* model = dynamic_cast<pf::ModelNode*>(node);
    pf::MeshPart* part = model != nullptr ? model->getMeshByIndex(mesh) : nullptr;
    return part != nullptr ? part->getTextureFile() : std::string();
}
} // namespace

// ---- Equipping ----

bool GameScene::ItemEquipInGame(unsigned short itemSeq, bool defer)
{
    // Weapon and grenade changes are applied to the local user first and then sent; the helmet
    // case changes nothing here and just sends the request. True means that a request went out.
    UserInfor* me = UserInfoManager::MyClient;
    if (me == nullptr || UtilChar::IsInState(*me, kDeadOrFrozen))
        return false;
    const ITEM::ItemInfo* item = ItemUtil::FindItemBySeq(*me, itemSeq);
    if (item == nullptr)
        return false;
    switch (item->btType)
    {
    case kTypeMain:
    case kTypeSub:
    {
        const unsigned char slot = item->btType;
        const StWeaponData* weapon = ReferenceManager::Item.Weapons().GetData(item->iIndex);
        if (weapon == nullptr)
            return false;
        const auto number = static_cast<unsigned char>(weapon->m_nItemNumber);
        // The weapon already in this slot is refused, so no motion starts and nothing is sent. The
        // comparison is by weapon number, so a second record of the same weapon is refused too.
        if (number == WeaponNumber(*me, slot))
            return false;
        // More loaded than the magazine holds counts as a full magazine, not a wrapped byte.
        const int fired = std::max(0, weapon->m_nMagazine - static_cast<int>(item->btCount1));
        const unsigned char reserve = item->btCount2;
        // The count handed on is of rounds fired, not rounds left: 12 loaded in a magazine of 30
        // gives 18, and 35 loaded gives 0. The cap at 255 matters because the count is a byte: 290
        // would otherwise wrap to 34.
        ChangeWeaponByItem(me, slot, number, static_cast<unsigned char>(std::min(fired, 255)), reserve);
        SystemPacketSend::ItemEquip(*me, itemSeq, slot);
        return true;
    }
    case kTypeGrenade:
    {
        const StItemData* row = ItemRow(*item);
        if (row == nullptr)
            return false;
        const int number = row->m_nItemNumber;
        // The per-kind counts cover grenades 1-9 only.
        if (number < kFirstGrenade || number > kLastGrenade)
            return false;
        // A deferred change parks the number in CharData and leaves btThrow as it is, so the
        // grenade now in hand is not swapped.
        if (defer)
        {
            Cloud::CharData::SetIsChangeGrenadeInBattleRoyal(true);
            Cloud::CharData::SetNextGrenadeInBattleRoyal(static_cast<unsigned char>(number));
        }
        else
        {
            me->btThrow = static_cast<unsigned char>(number);
        }
        // The count is taken from the item just when the kind stands at 0. Equipping a kind that
        // still has grenades therefore keeps its running count instead of setting it back to the
        // item's.
        if (me->usThrowCount[number - 1] == 0)
            me->usThrowCount[number - 1] = item->btCount1;
        ResetButtonsInBattleRoyal(kTypeGrenade);
        SystemPacketSend::ItemEquip(*me, itemSeq, kTypeGrenade);
        return true;
    }
    case kTypeHelmet:
        if (UtilChar::IsInState(*me, kEquipOrCasting))
            return false;
        SystemPacketSend::ItemEquip(*me, itemSeq, kTypeHelmet);
        return true;
    default:
        return false;
    }
}

void GameScene::touchInvenGunEvent(pf::SceneNode* sender, TouchEventType type, unsigned char slot)
{
    if (type != TouchEventType::Ended || sender == nullptr)
        return;
    const UserInfor* me = UserInfoManager::MyClient;
    if (me == nullptr || me->pCharModel == nullptr || slot >= 2)
        return;
    // The button's user data is not an address: it carries the item sequence number in the pointer
    // value itself, so it is converted and not dereferenced.
    const auto seq = static_cast<unsigned short>(reinterpret_cast<std::uintptr_t>(sender->getUserData()));
    CallInvenGunEvent(seq, slot);
    GameSoundMgr::s_inst.Play2D("weapon_switch.ogg");
}

void GameScene::CallInvenGunEvent(unsigned short itemSeq, unsigned char slot)
{
    const UserInfor* me = UserInfoManager::MyClient;
    if (me == nullptr || UtilChar::IsInState(*me, kBusy))
        return;
    if (UIWeapon* weapons = Cloud::GUIData::GetWeaponUI())
        weapons->CloseInven(slot);
    // Sequence 0 means that no item was chosen; the panel has then been closed above and the
    // weapon stays.
    if (itemSeq != 0)
        ItemEquipInGame(itemSeq, false);
}

void GameScene::onChangeGrenadeBattleRoyal(pf::SceneNode*, TouchEventType type)
{
    if (type != TouchEventType::Ended)
        return;
    UserInfor* me = UserInfoManager::MyClient;
    // Grenade 0 or a number past 9 means there is no countable grenade to change from.
    if (me == nullptr || me->btThrow < kFirstGrenade || me->btThrow > kLastGrenade)
        return;
    pf::SceneNode* inHand = getUserCurrentGrenadeSpr3d(me);
    // While the grenade model is showing in the hand, the kind must not change under it.
    if (inHand != nullptr && inHand->isVisible())
        return;
    pf::SceneNode* button = getChildByTag(kTagGrenadeButton);
    if (button != nullptr && button->getColor() == pf::Rgb8::RED)
        return;
    if (!Cloud::CharData::GetIsEnableGrenade())
        return;
    // Not deferred: the checks above have ruled out a grenade in the hand, so btThrow can change
    // at once.
    ChangeNextGrenadeByItem(false);
}

void GameScene::ChangeGrenadeByItem(unsigned short itemSeq)
{
    const UserInfor* me = UserInfoManager::MyClient;
    if (me == nullptr || ItemUtil::FindItemBySeq(*me, itemSeq) == nullptr)
        return;
    ItemEquipInGame(itemSeq, false);
}

// ---- Weapons by item ----

void GameScene::ChangeWeaponByItem(UserInfor* user, unsigned char slot, unsigned char weaponNum,
                                   unsigned char firedCount, unsigned char reserve)
{
    // The slot indexes btShotCount and btSpareAmmo below, so anything above kTypeSub has to be
    // refused before that.
    if (user == nullptr || UtilChar::IsInState(*user, kDeadOrFrozen) || slot > kTypeSub)
        return;
    const bool local = IsLocal(user);
    if (local)
    {
        if (Cloud::InputData::GetIsZoom())
            CallZoom(false);
        Cloud::InputData::SetIsReloadZoom(false);
    }

    // Both old values must be read before the new number is written. Read later, a first weapon
    // would look like a swap and get the equip motion instead of becoming the current slot.
    const bool hadWeapon = user->btWeapon1 != 0 || user->btWeapon2 != 0;
    const unsigned char oldNumber = WeaponNumber(*user, slot);
    user->btShotCount[slot] = firedCount;
    SetWeaponNumber(*user, slot, weaponNum);
    user->btSpareAmmo[slot] = reserve;
    UpdateWeaponSpr(user);

    // The slot's numbers and model are already up to date here. A running reload or equip motion
    // just keeps a second motion, and the automatic reload, from being started on top of it.
    if (UtilChar::IsInState(*user, kReloadOrEquip))
        return;
    // With a weapon carried before, there are three outcomes: a slot not in hand changes its data
    // only, a held weapon that is replaced plays the equip motion, and an empty slot in hand goes
    // on to the reload check.
    if (hadWeapon)
    {
        if (slot != user->btCurWeaponSlot)
            return;
        if (oldNumber != 0)
        {
            OnMotion(user, static_cast<int>(kStateEquip), false);
            return;
        }
        if (!local || weaponNum == 0)
            return;
    }
    else
    {
        // This is the user's first weapon, so its slot becomes the current one before ChangeWeapon
        // runs.
        user->btCurWeaponSlot = slot;
        ChangeWeapon(user);
        if (!local || WeaponNumber(*user, user->btCurWeaponSlot) == 0)
            return;
    }
    // Reached by the local user alone, with a weapon in the current slot. The reload goes through
    // the touch handler, as if the button had been released.
    if (Common::GetMyClientData()->bAutoReload && !UtilWeapon::CheckRemainedBullet(*user))
        touchReloadEvent(nullptr, TouchEventType::Ended);
}

void GameScene::ChangeNextWeaponByItem(unsigned char slot)
{
    UserInfor* me = UserInfoManager::MyClient;
    if (me == nullptr || UtilChar::IsInState(*me, kDeadOrFrozen) || slot > kTypeSub)
        return;
    const std::vector<ITEM::ItemInfo*> candidates = ItemUtil::GetItemInfos(*me, slot);
    const unsigned char inUse = WeaponNumber(*me, slot);
    // Takes the first carried record whose number differs from the one in use, in carried order.
    // ItemEquipInGame would refuse the same number anyway.
    for (const ITEM::ItemInfo* item : candidates)
        if (ItemNumber(*item) != inUse)
        {
            ItemEquipInGame(item->usSeq, false);
            return;
        }
    if (slot == kTypeSub)
    {
        // With no other weapon for the second slot, it is emptied here and the server is told with
        // sequence 0, which names no item.
        ChangeWeaponByItem(me, kTypeSub, 0, 0, 0);
        SystemPacketSend::ItemEquip(*me, 0, kTypeSub);
        return;
    }
    if (me->btCurWeaponSlot == kTypeMain)
        touchGunEvent(nullptr, TouchEventType::Ended, kTypeSub);
    // The first slot is cleared only when no record is left for it; another record of the same
    // weapon lets the number stay. Unlike the second slot, no ItemEquip is sent for this.
    if (candidates.empty())
        ChangeWeaponByItem(me, kTypeMain, 0, 0, 0);
}

void GameScene::ChangeNextGrenadeByItem(bool defer)
{
    UserInfor* me = UserInfoManager::MyClient;
    if (me == nullptr || UtilChar::IsInState(*me, kDeadOrFrozen))
        return;
    const std::vector<ITEM::ItemInfo*> candidates = ItemUtil::GetItemInfos(*me, kTypeGrenade);
    if (candidates.empty())
    {
        // A change deferred earlier could name a grenade that is no longer carried, so it is
        // withdrawn together with its number.
        Cloud::CharData::SetIsChangeGrenadeInBattleRoyal(false);
        Cloud::CharData::SetNextGrenadeInBattleRoyal(0);
        return;
    }
    if (candidates.size() == 1)
    {
        ItemEquipInGame(candidates.front()->usSeq, defer);
        return;
    }
    // The search starts at the grenade in hand, takes the next record of another kind, and wraps
    // to the front if there is none. With kinds 1, 2, 2, 3 and 2 in hand it picks 3; with 3 in
    // hand it picks 1. If the kind in hand is not carried, the first record serves as the starting
    // point.
    auto from = std::find_if(candidates.begin(), candidates.end(),
                             [me](const ITEM::ItemInfo* item) { return ItemNumber(*item) == me->btThrow; });
    if (from == candidates.end())
        from = candidates.begin();
    const int current = ItemNumber(**from);
    const auto next =
        std::find_if(from, candidates.end(),
                     [current](const ITEM::ItemInfo* item) { return ItemNumber(*item) != current; });
    ItemEquipInGame(next != candidates.end() ? (*next)->usSeq : candidates.front()->usSeq, defer);
}

// ---- Removal, drops and pick-ups ----

bool GameScene::ProcessRemoveItem(UserInfor* user, unsigned char type, int itemKey, unsigned short itemSeq)
{
    // Removal touches the local user's weapons, grenades and display, so other users need nothing
    // here. DropUserItem ignores the false result and carries on.
    if (!IsLocal(user))
        return false;
    switch (type)
    {
    case kTypeMain:
    case kTypeSub:
    {
        const StWeaponData* weapon = ReferenceManager::Item.Weapons().GetData(itemKey);
        // Another weapon is looked for only if the removed one was in use. The record must already
        // be out of the carried list, or it could be chosen again.
        if (weapon != nullptr && weapon->m_nItemNumber != 0 &&
            weapon->m_nItemNumber == WeaponNumber(*user, type))
            ChangeNextWeaponByItem(type);
        ShowCarriedCount(*user, type);
        break;
    }
    case kTypeGrenade:
        // Deferred, so btThrow keeps its number for now and the next kind is just noted.
        ChangeNextGrenadeByItem(true);
        break;
    case kTypeConsumableA:
    case kTypeConsumableB:
    {
        const UIWeapon* weapons = Cloud::GUIData::GetWeaponUI();
        // The quick slot moves on only when it was showing the removed item.
        if (weapons != nullptr && weapons->GetEquipUseTypeItemSeq() == itemSeq)
            touchChangeNextUseTypeItemEvent(nullptr, TouchEventType::Ended);
        break;
    }
    default:
        break;
    }
    return true;
}

// The unnamed last argument is not used: the type comes from the record that was really removed.
bool GameScene::DropUserItem(UserInfor* user, unsigned short itemSeq, unsigned char)
{
    if (user == nullptr || user->pCharModel == nullptr)
        return false;
    // The result packs the removed record: the type in bits 8 to 15 and the item key in the upper
    // 32 bits, with 0 for nothing removed. Example: 0x0000002A00000100 is type 1 with key 42.
    const std::uint64_t removed = ItemUtil::RemoveUserItem(*user, itemSeq);
    if (removed == 0)
        return false;
    const auto type = static_cast<unsigned char>(removed >> 8);
    const auto key = static_cast<int>(static_cast<std::uint32_t>(removed >> 32));
    ProcessRemoveItem(user, type, key, itemSeq);

    const pf::Matrix4 world = user->pCharModel->getNodeToWorldTransform();
    const pf::Float3 p = world.translation();
    const pf::Float3 b = world.back();
    const pf::Float3 up{0.0f, 1.0f, 0.0f};
    pf::Float3 start;
    pf::Float3 direction;
    bool replace = false;
    if (type == kTypeToy)
    {
        start = p + b * kDropReach;
        // The axis is level and at right angles to the throw, so the turn tips it upwards. For b =
        // (0,0,1) the result is about (0, 0.94, 0.34), and with the speed about (0, 2.35, 0.86).
        direction = Turn(b, b.cross(up), kToyTurn).normalized() * kToySpeed;
    }
    else
    {
        start = p + b * kDropReach + up * kDropLift;
        // This turn is about the vertical, so it swings the throw 5 degrees sideways and adds no
        // height; the item starts higher instead. The direction keeps length 1.
        direction = Turn(b, up, kItemTurn).normalized();
        // Tested after the removal, so an empty list means the last weapon of the first slot has
        // gone. Its numbers are cleared here for any user, since ProcessRemoveItem acts on the
        // local one alone, and the flag goes out with the drop.
        if (type == kTypeMain && ItemUtil::GetItemInfos(*user, kTypeMain).empty())
        {
            user->btWeapon1 = 0;
            user->btShotCount[kTypeMain] = 0;
            user->btSpareAmmo[kTypeMain] = 0;
            replace = true;
        }
    }
    SystemPacketSend::ItemDrop(*user, itemSeq, start, direction, replace);
    return true;
}

void GameScene::ProcessGetItem(UserInfor* user, const ITEM::ItemInfo& record, bool replace)
{
    if (!IsLocal(user))
        return;
    UIWeapon* weapons = Cloud::GUIData::GetWeaponUI();
    const unsigned char type = record.btType;
    const bool weapon = type == kTypeMain || type == kTypeSub;
    switch (type)
    {
    case kTypeMain:
    case kTypeSub:
        // An open panel is rebuilt to show the new weapon. On a replacement this is skipped,
        // because the panel is closed further down when the old weapon is swapped out.
        if (weapons != nullptr && weapons->IsOpenInven(type) && !replace)
        {
            std::vector<const ITEM::ItemInfo*> items;
            std::vector<const StItemData*> rows;
            CarriedWeapons(*user, type, items, rows);
            weapons->OpenInven(type, WeaponNumber(*user, type), items, rows);
        }
        break;
    case kTypeGrenade:
        // The new record is already in the carried list, so a size of 1 means it is the first
        // grenade and goes straight into use.
        if (ItemUtil::GetItemInfos(*user, kTypeGrenade).size() == 1)
            ItemEquipInGame(record.usSeq, false);
        ResetButtonsInBattleRoyal(kTypeGrenade);
        break;
    case kTypeHelmet:
        ResetButtonsInBattleRoyal(kTypeHelmet);
        break;
    case kTypeConsumableA:
    case kTypeConsumableB:
        if (weapons != nullptr)
            weapons->UpdateUseTypeItemSlot(&record, ReferenceManager::Item.ItemEtcs().GetData(record.iIndex));
        break;
    case kTypeToy:
        // Toys are kicked on, not kept.
        DropUserItem(user, record.usSeq, kTypeToy);
        break;
    default:
        break;
    }

    if (pf::ImageNode* icon = UtilItem::GenerateItemSprite(this, record))
        icon->runAction(UtilAnimation::CreateItemEquipSequence());
    GameSoundMgr::s_inst.Play2D("battle_acquisition.ogg");

    if (!weapon)
        return;
    if (replace)
    {
        // Firing with the slot about to be replaced is ended before its weapon changes.
        if (type == user->btCurWeaponSlot && shotState)
            CallShootEnd();
        // The user holds just the weapon number, so the record to drop is found by number, taking
        // the first match in carried order.
        const unsigned char held = WeaponNumber(*user, type);
        const ITEM::ItemInfo* old = nullptr;
        if (held != 0)
            for (const ITEM::ItemInfo* item : ItemUtil::GetItemInfos(*user, type))
                if (ItemNumber(*item) == held)
                {
                    old = item;
                    break;
                }
        // When the new weapon is of the held kind, the search can land on the new record itself;
        // dropping it would throw away what was just picked up.
        if (old != nullptr && old->usSeq != record.usSeq)
        {
            const unsigned short oldSeq = old->usSeq;
            if (UtilChar::IsInState(*user, kStateCasting))
            {
                InitCastingBar(user);
                OffMotion(user, static_cast<int>(kStateCasting));
            }
            // ChangeWeaponByItem returns before the equip motion while the reload state is set, so
            // the reload has to be switched off first.
            if (UtilChar::IsInState(*user, kStateReload))
                OffMotion(user, static_cast<int>(kStateReload));
            if (weapons != nullptr)
                weapons->CloseInven(type);
            // The new weapon is equipped before the old one is dropped. By then the old number no
            // longer matches the slot, so ProcessRemoveItem does not go looking for yet another
            // weapon.
            ItemEquipInGame(record.usSeq, false);
            DropUserItem(user, oldSeq, type);
        }
    }
    ShowCarriedCount(*user, type);
}

// ---- Worn armour and its look ----

void GameScene::EquipArmorByItem(UserInfor* user, unsigned char bit)
{
    // A piece already worn is ignored, which keeps its buff from being added twice.
    if (user == nullptr || UtilChar::IsInState(*user, kDeadOrFrozen) || IsEquipedArmor(*user, bit))
        return;
    // The bit has to be set before the recolouring, which reads btArmorBits. The belt has no look
    // of its own and so skips that step.
    user->btArmorBits = static_cast<unsigned char>(user->btArmorBits | bit);
    if ((bit & (kArmour | kHelmet)) != 0)
        ChangeCharColorByItem(user);
    // The look is changed for every user, the buff display and belt slot for the local one alone.
    if (!IsLocal(user))
        return;
    UIBuff* buffs = Cloud::GUIData::GetBuffUI();
    if ((bit & kArmour) != 0 && buffs != nullptr)
        buffs->AddBuff(kBuffArmour);
    if ((bit & kHelmet) != 0 && buffs != nullptr)
        buffs->AddBuff(kBuffHelmet);
    if ((bit & kBelt) != 0)
    {
        if (buffs != nullptr)
            buffs->AddBuff(kBuffBelt);
        if (UIWeapon* weapons = Cloud::GUIData::GetWeaponUI())
            weapons->setBeltItem();
    }
}

void GameScene::ChangeCharColorByItem(UserInfor* user)
{
    if (!UtilModeCommon::IsBattleRoyal() || user == nullptr || UtilChar::IsInState(*user, kDeadOrFrozen))
        return;
    const bool armour = (user->btArmorBits & kArmour) != 0;
    const bool helmet = (user->btArmorBits & kHelmet) != 0;
    // With neither piece worn the present look is left untouched; this method does not restore a
    // plain one.
    if (!armour && !helmet)
        return;
    pf::ModelNode* model = user->pCharModel;

    if (const pf::ModelData* body = pf::ModelDataCache::Get().Find("ch02_01.c3b"))
    {
        const std::string t1 = FirstDiffuse(body, "ch02_03_body1");
        const std::string t2 = FirstDiffuse(body, "ch02_03_eye");
        // The two textures are dealt out as a pair, so both must be found. Armour alone gives t1,
        // t2, t1 on meshes 0 to 2; a helmet alone gives t2, t1, t2.
        if (!t1.empty() && !t2.empty())
        {
            SetMeshTexture(model, 0, armour ? t1 : t2);
            SetMeshTexture(model, 1, armour ? t2 : t1);
            SetMeshTexture(model, 2, helmet ? t2 : t1);
        }
    }

    pf::SceneNode* helmetModel = user->pBodyModel[kHelmetNode];
    if (user->btChar == kHeroProps)
    {
        // The textures are copied from the body, so this must come after the body meshes have been
        // repainted.
        SetMeshTexture(helmetModel, 0, MeshTexture(model, 0));
        SetMeshTexture(helmetModel, 3, MeshTexture(model, 1));
        const pf::Rgb8 colour = helmet ? pf::Color3B::TORMO : pf::Color3B::SARN;
        // The hero's tail and its two gloves.
        for (pf::SceneNode* prop :
             {user->pSkillEffectNode[UserInfor::kTailNode], user->pHeroPartModel[(kHeroProps - 1) * 2],
              user->pHeroPartModel[(kHeroProps - 1) * 2 + 1]})
            if (prop != nullptr)
                prop->setColor(colour);
    }
    else if (user->btChar == 15 || user->btChar == 19 || user->btChar == 20)
    {
        char file[32];
        std::snprintf(file, sizeof file, "helmet%d.c3b", user->btChar);
        // For these heroes the helmet model's material follows the armour bit, not the helmet bit.
        const std::string texture = MaterialDiffuse(pf::ModelDataCache::Get().Find(file), armour ? 1 : 0);
        if (auto* helmetMesh = dynamic_cast<pf::ModelNode*>(helmetModel))
            if (!texture.empty())
                helmetMesh->setTexture(texture);
    }

    // Both rows of footprints pick their picture by the helmet: the window keeps its size and
    // moves 40 to the right, from 150 to 190 here and from 170 to 210 below.
    for (pf::SceneNode* print : user->pFootprint[0])
        if (print != nullptr)
            SetRect(print->getChildByTag(0),
                    helmet ? pf::Rect2{190, 640, 20, 25} : pf::Rect2{150, 640, 20, 25});
    for (pf::SceneNode* print : user->pFootprint[1])
        if (print != nullptr)
            SetRect(print->getChildByTag(0),
                    helmet ? pf::Rect2{210, 665, 20, 25} : pf::Rect2{170, 665, 20, 25});

    if (model != nullptr)
    {
        if (pf::SceneNode* plate = model->getChildByTag(kTagModelNamePanel))
        {
            SetRect(plate->getChildByTag(2),
                    armour ? pf::Rect2{870, 252, 75, 14} : pf::Rect2{870, 225, 75, 14});
            if (auto* name = dynamic_cast<pf::Label*>(plate->getChildByTag(6)))
            {
                // Text and outline swap their two colours, so the name keeps its contrast on
                // either panel.
                name->setTextColor(pf::Rgba8(armour ? pf::Color3B::TORMO : pf::Color3B::SARN, 255));
                name->enableOutline(pf::Rgba8(armour ? pf::Color3B::SARN : pf::Color3B::TORMO, 255), 1);
            }
            pf::SceneNode* gauge = plate->getChildByTag(0);
            // The gauge moves 27 down the texture, as the panel does, but keeps its present window
            // size instead of getting a fixed one.
            MoveWindow(gauge, armour ? pf::Float2(876, 266) : pf::Float2(876, 239));
            if (armour && gauge != nullptr)
            {
                gauge->setPosition(pf::Float2(-0.5f * kGaugeWidth, 1.0f));
                const int full = user->iMaxHP + user->iMaxBarrier;
                // Health is measured against health and barrier together, and a total of 0 gives 0
                // instead of a division by zero. With 50 health and maxima of 100 and 100 the
                // share is 0.25, so the marker stands at -30.5 + 61 * 0.25 = -15.25.
                const float share =
                    full > 0 ? static_cast<float>(user->sHP) / static_cast<float>(full) : 0.0f;
                if (pf::SceneNode* marker = plate->getChildByTag(1))
                    marker->setPosition(pf::Float2(gauge->getPosition().x + kGaugeWidth * share, 1.0f));
            }
        }
        if (pf::SceneNode* holder = model->getChildByTag(kTagModelPumpMark))
            SetRect(holder->getChildByTag(0),
                    helmet ? pf::Rect2{330, 400, 90, 90} : pf::Rect2{240, 400, 90, 90});
    }

    if (pf::ModelNode* grenade = user->pGrenadeModel[0])
        grenade->setColor(helmet ? pf::Color3B::TORMO : pf::Color3B::SARN);
}
