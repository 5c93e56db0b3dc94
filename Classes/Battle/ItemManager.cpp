/*
 * Turns item records into models lying in a battle or town scene and takes them out again. A
 * record comes straight from a caller or through the wait list, passes _CanCreate, and gets its
 * position from its own fields or from a drop-point table. Its type then picks an Item_Base
 * subclass, and the item enters m_listItems once its model has loaded. That list owns the items,
 * and deleting an item detaches its model and glow. The layer must be set before anything can be
 * created. The pick-up check, the camera filter and the zone explosions all walk the same list.
 */
#include "Battle/ItemManager.h"

#include "Cloud/CameraData.h"
#include "Cloud/MapData.h"
#include "Common/DropItemInfo.h"
#include "Network/SystemPacketSend.h"
#include "Reference/CItemDropRef.h"
#include "Reference/CItemRef.h"
#include "Reference/ItemData.h"
#include "Reference/ItemDropData.h"
#include "Reference/ItemSideData.h"
#include "Reference/MapDataRef.h"
#include "Reference/ReferenceManager.h"
#include "Reference/TileMapData.h"

#include "pf/Actions.h"
#include "pf/Model3D.h"
#include "pf/Scene.h"
#include "pf/Visual2D.h"
#include "pf/World3D.h"

#include <cfloat>
#include <cmath>
#include <cstring>

namespace
{
// These codes must match what GetType of the item classes returns. The switches in _CreateItem and
// _CreateItemEtc choose the class by them, and RemoveToyItem finds toys by them.
constexpr unsigned char kTypeRifle = 0;
constexpr unsigned char kTypePistol = 1;
constexpr unsigned char kTypeGrenade = 5;
// Splits the types between two reference tables: a grenade, 5, is looked up among the weapons by
// _CreateItem, while a helmet, 11, goes to _CreateItemEtc.
constexpr unsigned char kLastWeaponType = 7;
constexpr unsigned char kTypeHelmet = 11;
constexpr unsigned char kTypeArmour = 12;
constexpr unsigned char kTypeHealKit = 14;
constexpr unsigned char kTypeToy = 15;
constexpr unsigned char kMaxHelmetKind = 27;
constexpr unsigned char kMaxArmourKind = 3;
constexpr unsigned char kMaxHealKitKind = 2;

// Battle royale on a tile-built map places by the zone's tile.
constexpr unsigned char kModeBattleRoyal = 6;
constexpr unsigned char kModeBattleRoyalDuo = 10;

constexpr std::uint16_t kWorldCameraMask = 2;
constexpr std::uint32_t kMapLightMask = 1;
constexpr const char* kShotPointMesh = "shot_point_01";
constexpr const char* kGlowAtlas = "ui_a8.pvr.ccz";
const pf::Rect2 kGlowRect(240.0f, 400.0f, 90.0f, 90.0f);
const pf::Rgb8 kGlowColour(166, 238, 7);
constexpr float kGlowSpriteScale = 0.2f;
constexpr float kGlowScale = 0.3f;
constexpr float kGlowLift = 0.1f;
constexpr float kDropTick = 0.01f;
// 180 divided by pi. Multiplying by it turns radians into degrees, dividing by it turns degrees
// into radians.
constexpr float kDegreesPerRadian = 57.29578f;
// Height added to the player's position for the second distance test in CheckItemsDistance.
constexpr float kRaisedRetest = 5.0f;
} // namespace

namespace ITEM
{

unsigned char GetZone(const ItemInfo& info)
{
    return info.btExtra;
}

void SetZone(ItemInfo& info, unsigned char zone)
{
    info.btExtra = zone;
}

int GetDropPoint(const ItemInfo& info)
{
    return info.iValue[0];
}

void SetDropPoint(ItemInfo& info, int dropPoint)
{
    info.iValue[0] = dropPoint;
}

pf::Float3 GetPosition(const ItemInfo& info)
{
    // The integer slots hold the raw bits of floats, so the bytes are copied. A plain conversion
    // from int would change the value, and reading through a cast pointer would break the aliasing
    // rules.
    float v[3];
    std::memcpy(v, &info.iValue[1], sizeof v);
    return {v[0], v[1], v[2]};
}

void SetPosition(ItemInfo& info, const pf::Float3& position)
{
    const float v[3] = {position.x, position.y, position.z};
    std::memcpy(&info.iValue[1], v, sizeof v);
}

// Maps the loosely named fields: btValues holds the two counts and then the zone, iHolder is the
// drop point. The position is copied even when a drop point is set, but CreateItemByDropPoint does
// not read it.
ItemInfo FromDropItemInfo(const DropItemInfo& drop)
{
    ItemInfo info;
    info.usSeq = drop.usItemId;
    info.btType = drop.btValue;
    info.iIndex = drop.iValue;
    info.btCount1 = drop.btValues[0];
    info.btCount2 = drop.btValues[1];
    SetZone(info, drop.btValues[2]);
    SetDropPoint(info, drop.iHolder);
    SetPosition(info, {drop.fX, drop.fY, drop.fZ});
    return info;
}

// ---- Item_Base ----

Item_Base::Item_Base(unsigned short seq, int key, unsigned char count, signed char zone)
    : m_nItemSeq(seq), m_nItemKey(key), m_byCount(count), m_byZone(zone)
{
}

// Actions are stopped first because the repeating action of a thrown item holds a raw pointer to
// this object and could otherwise still call into it.
Item_Base::~Item_Base()
{
    if (m_pSpr3d)
    {
        m_pSpr3d->stopAllActions();
        m_pSpr3d->removeFromParent();
    }
    if (m_pEffect)
        m_pEffect->removeFromParent();
}

// Loads the file, applies the look given by the subclass and keeps the result in m_pSpr3d. The
// model is not yet part of the scene; _PlaceItem adds it to the layer. With a height of 0.5, a
// position at y 2 puts the model at y 2.5.
pf::ModelNode* Item_Base::MakeModel(const std::string& fileName, const pf::Float3& position, const Look& look)
{
    if (m_pSpr3d)
        return nullptr;
    pf::ModelNode* model = pf::ModelNode::create(fileName);
    if (model == nullptr)
        return nullptr;
    model->setRotation3D(look.rotation);
    model->setScale(look.scale);
    model->setCameraMask(kWorldCameraMask, true);
    if (look.lit)
        model->setLightMask(kMapLightMask);
    if (look.hideShotPoint)
        if (pf::MeshPart* point = model->getMeshByName(kShotPointMesh))
            point->setVisible(false);
    // Remembered so that the glow can later be worked out from the model's position by taking the
    // lift off again.
    m_fHeight = look.height;
    model->setPosition3D(position + pf::Float3{0.0f, m_fHeight, 0.0f});
    m_pSpr3d = model;
    return model;
}

pf::SceneNode* Item_Base::MakeGlow(const std::string& fileName, const pf::Rect2& rect)
{
    if (m_pEffect || !m_pSpr3d)
        return nullptr;
    pf::ImageNode* sprite = pf::ImageNode::create(fileName, rect);
    if (sprite == nullptr)
        return nullptr;
    // Tips the upright picture over so that it lies flat on the ground.
    sprite->setRotation3D({-90.0f, 0.0f, 0.0f});
    sprite->setScale(kGlowSpriteScale);
    sprite->setColor(kGlowColour);
    // An empty model node carries the sprite, so position, camera mask and light mask are set on
    // the carrier. The scales of the two nodes multiply: 0.2 times 0.3 shows the picture at 0.06
    // of its size.
    pf::ModelNode* glow = pf::ModelNode::create();
    glow->addChild(sprite);
    // Takes the model's lift off and adds a little, so the glow lies just above the given
    // position. A model at y 2.5 with a height of 0.5 gets its glow at 2.5 + 0.1 - 0.5 = 2.1.
    glow->setPosition3D(m_pSpr3d->getPosition3D() + pf::Float3{0.0f, kGlowLift - m_fHeight, 0.0f});
    glow->setScale(kGlowScale);
    glow->setCameraMask(kWorldCameraMask, true);
    glow->setLightMask(kMapLightMask);
    m_pEffect = glow;
    return glow;
}

pf::SceneNode* Item_Base::CreateEffect(const std::string& fileName, const pf::Rect2& rect)
{
    return MakeGlow(fileName, rect);
}

void Item_Base::HideEffect()
{
    if (m_pEffect)
        m_pEffect->setVisible(false);
}

void Item_Base::ShowEffect()
{
    if (!m_pEffect)
        return;
    // The model may have been thrown since the glow was made, so the place is worked out anew each
    // time the glow is shown.
    if (m_pSpr3d)
        m_pEffect->setPosition3D(m_pSpr3d->getPosition3D() + pf::Float3{0.0f, kGlowLift - m_fHeight, 0.0f});
    m_pEffect->setVisible(true);
}

float Item_Base::DistanceSquared(const pf::Float3& point) const
{
    // FLT_MAX is more than a large distance: CheckItemsDistance takes exactly this value as the
    // sign that items have to be cleared away.
    if (!m_pSpr3d)
        return FLT_MAX;
    const pf::Float3 at = m_pSpr3d->getPosition3D();
    if (at.y < ItemManager::kFallenHeight)
        return FLT_MAX;
    // Left squared to spare the root. Callers compare it with kPickupReachSquared, 25 for a reach
    // of 5 units.
    return (at - point).lengthSquared();
}

// Zone and drop point are written as 0, so the record describes an item at a plain position. The
// position is that of the model, lift included; without a model the position fields of out stay as
// they were.
void Item_Base::GetItemInfo(ItemInfo& out) const
{
    out.usSeq = m_nItemSeq;
    out.btType = GetType();
    out.iIndex = m_nItemKey;
    out.btCount1 = m_byCount;
    out.btCount2 = 0;
    SetZone(out, 0);
    SetDropPoint(out, 0);
    if (m_pSpr3d)
        SetPosition(out, m_pSpr3d->getPosition3D());
}

// ---- Weapons ----

Item_Weapon::Item_Weapon(unsigned short seq, int key, unsigned char count, signed char zone,
                         unsigned char weaponNum, unsigned char count2)
    : Item_Base(seq, key, count, zone), m_byWeaponNum(weaponNum), m_byCount2(count2)
{
}

pf::ModelNode* Item_Weapon::CreateSprite3D(const std::string& fileName, const pf::Float3& position)
{
    // The values are height, rotation, scale, lit and hideShotPoint, in the order of Look.
    return MakeModel(fileName, position, {0.5f, {0.0f, 0.0f, 180.0f}, 0.3f, true, true});
}

void Item_Weapon::GetItemInfo(ItemInfo& out) const
{
    // The base writes 0 as the second count, so it has to run before the weapon's own count is
    // filled in.
    Item_Base::GetItemInfo(out);
    out.btCount2 = m_byCount2;
}

pf::ModelNode* Item_Weapon_Grenade::CreateSprite3D(const std::string& fileName, const pf::Float3& position)
{
    return MakeModel(fileName, position, {1.0f, {-90.0f, 0.0f, 0.0f}, 0.6f, true, true});
}

// ---- Other items ----

Item_Etc::Item_Etc(unsigned short seq, int key, unsigned char count, signed char zone, unsigned char kind)
    : Item_Base(seq, key, count, zone), m_byKind(kind)
{
}

pf::ModelNode* Item_Etc_Helmet::CreateSprite3D(const std::string& fileName, const pf::Float3& position)
{
    return MakeModel(fileName, position, {0.5f, {0.0f, 0.0f, -90.0f}, 0.3f, true, false});
}

pf::ModelNode* Item_Etc_Armor::CreateSprite3D(const std::string& fileName, const pf::Float3& position)
{
    return MakeModel(fileName, position, {0.5f, {0.0f, 0.0f, 0.0f}, 0.3f, true, false});
}

pf::ModelNode* Item_Etc_HealKit::CreateSprite3D(const std::string& fileName, const pf::Float3& position)
{
    return MakeModel(fileName, position, {0.5f, {0.0f, 0.0f, 0.0f}, 0.6f, true, false});
}

pf::ModelNode* Item_Etc_Toy::CreateSprite3D(const std::string& fileName, const pf::Float3& position)
{
    pf::ModelNode* model = MakeModel(fileName, position, {0.0f, {0.0f, 0.0f, 0.0f}, 0.5f, false, false});
    if (model == nullptr)
        return nullptr;
    // A toy stands on its lowest point: half its scaled width above the ground.
    m_fHeight = model->getBoundingBox().size.width * 0.5f;
    // MakeModel placed the toy with no lift, because its width can be measured only after loading
    // and scaling. A scaled width of 1.2 raises it by 0.6, and the stored height keeps later
    // offsets in step.
    model->setPosition3D(position + pf::Float3{0.0f, m_fHeight, 0.0f});
    return model;
}

pf::SceneNode* Item_Etc_Toy::CreateEffect(const std::string&, const pf::Rect2&)
{
    return nullptr;
}

} // namespace ITEM

// ---- ItemManager ----

ItemManager::~ItemManager()
{
    // Both lists hold raw pointers, so waiting records have to be freed here as well as the items.
    InitItem();
}

void ItemManager::SetGameLayer(pf::LayerNode* layer)
{
    if (m_pGameLayer == nullptr)
        m_pGameLayer = layer;
}

void ItemManager::AddCreateWaitList(DropItemInfo* info)
{
    if (info != nullptr)
        m_listCreateWait.push_back(info);
}

bool ItemManager::CreateItemForWaitList(unsigned char mapType, unsigned char mode)
{
    // The waiting records stay queued in this case, so a later call can still place them once the
    // layer is set.
    if (m_pGameLayer == nullptr)
        return false;
    while (!m_listCreateWait.empty())
    {
        // Each record leaves the list before it is used and is freed afterwards whether or not an
        // item came of it. A refused record is therefore not tried again.
        DropItemInfo* drop = m_listCreateWait.front();
        m_listCreateWait.pop_front();
        const ITEM::ItemInfo info = ITEM::FromDropItemInfo(*drop);
        // A drop point of 0 or less means that the record carries its own position.
        if (ITEM::GetDropPoint(info) <= 0)
            CreateItem(info);
        else
            CreateItemByDropPoint(info, mapType, mode);
        delete drop;
    }
    return true;
}

bool ItemManager::_CanCreate(const ITEM::ItemInfo& info) const
{
    // Refuses a sequence of 0, a record whose counts are both 0 and a sequence already on the map.
    // The last test keeps sequences unique, which RemoveItem and _FindItem rely on, as they stop
    // at the first match.
    return m_pGameLayer != nullptr && info.usSeq != 0 && (info.btCount1 != 0 || info.btCount2 != 0) &&
           _FindItem(info.usSeq) == nullptr;
}

bool ItemManager::_MakeAt(const ITEM::ItemInfo& info, const pf::Float3& position)
{
    ITEM::Item_Base* item =
        info.btType > kLastWeaponType ? _CreateItemEtc(info, position) : _CreateItem(info, position);
    if (item == nullptr)
        return false;
    // A new item goes through the camera filter at once, so one placed beyond the camera's reach
    // starts out undrawn and without glow.
    _UpdateDrawFilterByItem(item);
    return true;
}

bool ItemManager::CreateItem(const ITEM::ItemInfo& info)
{
    if (!_CanCreate(info))
        return false;
    return _MakeAt(info, ITEM::GetPosition(info));
}

bool ItemManager::CreateItemByDropPoint(const ITEM::ItemInfo& info, unsigned char mapType, unsigned char mode)
{
    if (!_CanCreate(info))
        return false;
    // Outside the battle royale modes the drop point leads to an absolute position. In modes 6 and
    // 10 it leads to an offset from the tile that belongs to the record's zone.
    pf::Float3 position;
    if (mode != kModeBattleRoyal && mode != kModeBattleRoyalDuo)
    {
        const Table_ItemField_Map* point =
            ReferenceManager::ItemDrop.GetItemFieldData_For_Map(ITEM::GetDropPoint(info));
        if (point == nullptr)
            return false;
        position = {point->m_fPosX, point->m_fPosY, point->m_fPosZ};
    }
    else
    {
        const Table_Tile_Map* tile =
            ReferenceManager::Map.GetTableTileMapByZone(mapType, ITEM::GetZone(info));
        const Table_ItemField_Tile* point =
            ReferenceManager::ItemDrop.GetItemFieldData_For_Tile(ITEM::GetDropPoint(info));
        // Both lookups are checked before the old toy is removed below, so a record with an
        // unknown tile or point leaves that toy standing.
        if (tile == nullptr || point == nullptr)
            return false;
        // The map scale applies to the tile's position, while the offset is added unscaled. A tile
        // at x 10, a scale of 2 and an offset of 3 give x 23.
        position = pf::Float3{tile->m_fPosX, tile->m_fPosY, tile->m_fPosZ} * Cloud::MapData::GetMapScale() +
                   pf::Float3{point->m_fOffsetX, point->m_fOffsetY, point->m_fOffsetZ};
        // One toy at a time on a tile-built map.
        if (info.btType == kTypeToy)
            RemoveToyItem();
    }
    return _MakeAt(info, position);
}

ITEM::Item_Base* ItemManager::_CreateItem(const ITEM::ItemInfo& info, const pf::Float3& position)
{
    const StItemData* row = ReferenceManager::Item.Items().GetData(info.iIndex);
    // A row with the item number 0 makes no item.
    if (row == nullptr || row->m_nItemNumber == 0)
        return nullptr;
    const auto number = static_cast<unsigned char>(row->m_nItemNumber);
    // The zone is kept in a signed byte, so zone 200 becomes -56. DestroyItemsByZoneExplosion
    // casts it back before comparing.
    const auto zone = static_cast<signed char>(ITEM::GetZone(info));
    ITEM::Item_Base* item = nullptr;
    switch (info.btType)
    {
    case kTypeRifle:
        item =
            new ITEM::Item_Weapon_Rifle(info.usSeq, info.iIndex, info.btCount1, zone, number, info.btCount2);
        break;
    case kTypePistol:
        item =
            new ITEM::Item_Weapon_Pistol(info.usSeq, info.iIndex, info.btCount1, zone, number, info.btCount2);
        break;
    case kTypeGrenade:
        item = new ITEM::Item_Weapon_Grenade(info.usSeq, info.iIndex, info.btCount1, zone, number,
                                             info.btCount2);
        break;
    // Types 2, 3, 4, 6 and 7 fall on the weapon side of the split but have no class here, so they
    // end without an item.
    default:
        return nullptr;
    }
    // When _PlaceItem fails it has already deleted the item, so the pointer must not be passed on.
    return _PlaceItem(item, row->m_szModelName, position) ? item : nullptr;
}

ITEM::Item_Base* ItemManager::_CreateItemEtc(const ITEM::ItemInfo& info, const pf::Float3& position)
{
    const Table_Item_Etc* row = ReferenceManager::Item.ItemEtcs().GetData(info.iIndex);
    if (row == nullptr)
        return nullptr;
    const unsigned char kind = row->m_byLevel;
    const auto zone = static_cast<signed char>(ITEM::GetZone(info));
    // The row's level serves as the kind and must start at 1: up to 27 for helmets, 3 for armour
    // and 2 for heal kits. Toys are made without this test.
    auto inRange = [kind](unsigned char last) { return kind >= 1 && kind <= last; };
    ITEM::Item_Base* item = nullptr;
    switch (info.btType)
    {
    case kTypeHelmet:
        if (inRange(kMaxHelmetKind))
            item = new ITEM::Item_Etc_Helmet(info.usSeq, info.iIndex, info.btCount1, zone, kind);
        break;
    case kTypeArmour:
        if (inRange(kMaxArmourKind))
            item = new ITEM::Item_Etc_Armor(info.usSeq, info.iIndex, info.btCount1, zone, kind);
        break;
    case kTypeHealKit:
        if (inRange(kMaxHealKitKind))
            item = new ITEM::Item_Etc_HealKit(info.usSeq, info.iIndex, info.btCount1, zone, kind);
        break;
    case kTypeToy:
        item = new ITEM::Item_Etc_Toy(info.usSeq, info.iIndex, info.btCount1, zone, kind);
        break;
    default:
        break;
    }
    // Reached with null for a type without a class, such as 13, or for a kind out of range.
    if (item == nullptr)
        return nullptr;
    return _PlaceItem(item, row->m_szModelName, position) ? item : nullptr;
}

bool ItemManager::_PlaceItem(ITEM::Item_Base* item, const std::string& modelFile, const pf::Float3& position)
{
    pf::ModelNode* model = item->CreateSprite3D(modelFile, position);
    if (model == nullptr)
    {
        // The item is not on the list yet, so nothing else would free it.
        delete item;
        return false;
    }
    // The glow reads the model's position and so has to come second. No glow is not a failure,
    // since toys have none.
    if (pf::SceneNode* glow = item->CreateEffect(kGlowAtlas, kGlowRect))
        m_pGameLayer->addChild(glow);
    m_pGameLayer->addChild(model);
    m_listItems.push_back(item);
    return true;
}

bool ItemManager::RemoveItem(unsigned short itemSeq, ITEM::ItemInfo* out)
{
    for (auto it = m_listItems.begin(); it != m_listItems.end(); ++it)
    {
        ITEM::Item_Base* item = *it;
        if (item->m_nItemSeq != itemSeq)
            continue;
        if (pf::ModelNode* model = item->GetSprite3D())
            model->stopAllActions();
        m_listItems.erase(it);
        // The record is filled before the delete because the position is read from the live model.
        if (out != nullptr)
            item->GetItemInfo(*out);
        delete item;
        return true;
    }
    return false;
}

void ItemManager::RemoveToyItem()
{
    for (auto it = m_listItems.begin(); it != m_listItems.end();)
    {
        if ((*it)->GetType() == kTypeToy)
        {
            // The item is deleted while the iterator still leads to it; erase then hands back the
            // next entry, so the loop must not advance on its own here.
            delete *it;
            it = m_listItems.erase(it);
        }
        else
            ++it;
    }
}

ITEM::Item_Base* ItemManager::_FindItem(unsigned short itemSeq) const
{
    for (ITEM::Item_Base* item : m_listItems)
        if (item->m_nItemSeq == itemSeq)
            return item;
    return nullptr;
}

// The position is left untouched when no item has the sequence or the item has no model.
ITEM::Item_Base* ItemManager::_FindItem(unsigned short itemSeq, pf::Float3& position) const
{
    ITEM::Item_Base* item = _FindItem(itemSeq);
    if (item != nullptr && item->GetSprite3D() != nullptr)
        position = item->GetSprite3D()->getPosition3D();
    return item;
}

// Creates the item like any other, turns its model towards the flight and gives it an endless
// action that calls the thrower. The velocity lives in the item because the thrower changes it
// from tick to tick.
bool ItemManager::UserItemDrop(const ITEM::ItemInfo& info, const pf::Float3& velocity, const Thrower& thrower)
{
    if (!CreateItem(info))
        return false;
    ITEM::Item_Base* item = _FindItem(info.usSeq);
    pf::ModelNode* model = item != nullptr ? item->GetSprite3D() : nullptr;
    if (model == nullptr || !thrower)
        return false;
    const pf::Float3 flat = pf::Float3{velocity.x, 0.0f, velocity.z}.normalized();
    // The angle between the level flight direction and the negative x axis, from 0 to pi. Rounding
    // can push the dot product just past 1, where acos gives no number, hence the clamp. acos
    // cannot tell the two sides apart, so the sign of z decides: a velocity of (0, 0, 2) gives a
    // dot product of 0, thus 90 degrees, turned to -90.
    float yaw = std::acos(std::fmax(-1.0f, std::fmin(1.0f, flat.dot(pf::Float3{-1.0f, 0.0f, 0.0f}))));
    if (velocity.z > 0.0f)
        yaw = -yaw;
    // The turn about y is replaced and the other two kept, so the item still lies the way its
    // class laid it.
    const pf::Float3 rotation = model->getRotation3D();
    model->setRotation3D({rotation.x, yaw * kDegreesPerRadian, rotation.z});
    item->m_vDropVelocity = velocity;

    model->stopAllActions();
    // The thrower calls this on landing, and ShowEffect then moves the glow to where the model
    // came down. The raw item pointer holds as long as the item's destructor stops the action.
    auto landed = [item] { item->ShowEffect(); };
    model->runAction(pf::RepeatForever::create(
        pf::Sequence::create({pf::Delay::create(kDropTick),
                              pf::Call::create([model, item, thrower, landed]
                                               { thrower(model, item->m_vDropVelocity, landed); })})));
    // Hidden for the flight; the landing call brings it back.
    item->HideEffect();
    // The dropper must walk away before the item can be asked for.
    item->m_bPickupSent = true;
    return true;
}

void ItemManager::DestroyItemsByZoneExplosion(unsigned char zone, const pf::Box3& box,
                                              std::vector<unsigned short>& itemSeqs)
{
    // An empty box ends the call before any item is looked at, so items of the zone stay too.
    if (m_listItems.empty() || box.isEmpty())
        return;
    for (auto it = m_listItems.begin(); it != m_listItems.end();)
    {
        ITEM::Item_Base* item = *it;
        bool destroy = false;
        // An item with a zone is judged by that alone, even when it lies inside the box of another
        // zone. For the others the borders of the box count as inside and the height is ignored.
        if (item->m_byZone != 0)
        {
            destroy = static_cast<unsigned char>(item->m_byZone) == zone;
        }
        else
        {
            const pf::Float3 at =
                item->GetSprite3D() != nullptr ? item->GetSprite3D()->getPosition3D() : pf::Float3{};
            destroy = at.x >= box.min.x && at.x <= box.max.x && at.z >= box.min.z && at.z <= box.max.z;
            if (destroy)
                itemSeqs.push_back(item->m_nItemSeq);
        }
        if (destroy)
        {
            delete item;
            it = m_listItems.erase(it);
        }
        else
            ++it;
    }
}

void ItemManager::CheckItemsDistance(unsigned int userSeq, const pf::Float3& position)
{
    bool fallen = false;
    // A sent request is rearmed only when the item is out of reach from the player's position and
    // also from 5 units above it. An item 6 units overhead has a squared distance of 36 from the
    // player but 1 from the raised point, so its flag stays set.
    const pf::Float3 raised = position + pf::Float3{0.0f, kRaisedRetest, 0.0f};
    for (ITEM::Item_Base* item : m_listItems)
    {
        const float d = item->DistanceSquared(position);
        // The clearing waits until the loop is over, because _DestroyFallItem erases from the list
        // being walked.
        if (d == FLT_MAX)
            fallen = true;
        if (d < kPickupReachSquared)
        {
            if (!item->m_bPickupSent)
            {
                SystemPacketSend::PickupItemOnBattleRoyalMode(userSeq, item->m_nItemSeq, item->m_nItemKey);
                // Keeps the request from being sent again on every call while the player stands
                // near. At 4 units, 16 is below 25 and one request goes out.
                item->m_bPickupSent = true;
            }
        }
        else if (item->m_bPickupSent && item->DistanceSquared(raised) >= kPickupReachSquared)
        {
            // The next approach may ask again. This also ends the block that UserItemDrop puts on
            // a freshly dropped item.
            item->m_bPickupSent = false;
        }
    }
    if (fallen)
        _DestroyFallItem();
}

void ItemManager::_DestroyFallItem()
{
    std::vector<unsigned short> fallen;
    for (auto it = m_listItems.begin(); it != m_listItems.end();)
    {
        ITEM::Item_Base* item = *it;
        pf::ModelNode* model = item->GetSprite3D();
        // Must agree with the test in DistanceSquared, whose FLT_MAX brings control here.
        if (model == nullptr || model->getPosition3D().y < kFallenHeight)
        {
            fallen.push_back(item->m_nItemSeq);
            delete item;
            it = m_listItems.erase(it);
        }
        else
            ++it;
    }
    // The sequences were collected before each delete and go out together in one message.
    SystemPacketSend::RemoveAllItemsFromAreaDropOnBattleRoyalMode(fallen);
}

void ItemManager::UpdateDrawFilterAll()
{
    for (ITEM::Item_Base* item : m_listItems)
        _UpdateDrawFilterByItem(item);
}

void ItemManager::_UpdateDrawFilterByItem(ITEM::Item_Base* item)
{
    const pf::ViewCamera* camera = Cloud::CameraData::GetCamera();
    pf::ModelNode* model = item != nullptr ? item->GetSprite3D() : nullptr;
    if (camera == nullptr || model == nullptr)
        return;
    // Starts from the state for an item out of reach; the test below undoes it for a near one.
    item->HideEffect();
    model->setDrawFiltered(true);
    // The far plane is measured straight ahead, so its edge lies further off by the cosine of half
    // the view angle. A far plane of 100 and an angle of 60 degrees give 100 / cos 30, about
    // 115.5.
    const float reach = camera->getFarPlane() / std::cos(camera->getFov() * 0.5f / kDegreesPerRadian);
    const pf::Float3 eye = camera->getNodeToWorldTransform().translation();
    const pf::Float3 at = model->getNodeToWorldTransform().translation();
    // Distance alone decides, so an item behind the camera but within reach passes as well.
    if ((at - eye).lengthSquared() <= reach * reach)
    {
        model->setDrawFiltered(false);
        item->ShowEffect();
    }
}

void ItemManager::SetVisibleAllForTest(bool visible)
{
    for (ITEM::Item_Base* item : m_listItems)
    {
        if (pf::ModelNode* model = item->GetSprite3D())
            model->setVisible(visible);
        if (visible)
            item->ShowEffect();
        else
            item->HideEffect();
    }
}

void ItemManager::InitItem()
{
    FreeWaitList();
    for (ITEM::Item_Base* item : m_listItems)
        delete item;
    // Emptied so that a second call, such as the one from the destructor, finds no freed pointers.
    m_listItems.clear();
}

void ItemManager::FreeWaitList()
{
    for (DropItemInfo* info : m_listCreateWait)
        delete info;
    m_listCreateWait.clear();
}
