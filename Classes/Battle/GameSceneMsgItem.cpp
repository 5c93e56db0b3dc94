// The battle's item messages: field items and the local player's carried items.
#include "Battle/GameScene.h"

#include "App/GameSoundMgr.h"
#include "Battle/ItemManager.h"
#include "Cloud/GameData.h"
#include "Cloud/MapData.h"
#include "Common/CPList.h"
#include "Common/ItemInfo.h"
#include "Common/ItemUtil.h"
#include "Common/UserInfoManager.h"
#include "Common/UserInfor.h"
#include "Hero/CEntityObject.h"
#include "Hero/CEntityObjectMgr.h"
#include "Map/GridMap.h"
#include "Map/MapObject.h"
#include "Map/Sprite3DMergeExtend.h"
#include "Map/UtilMap.h"

#include "pf/Model3D.h"
#include "pf/Widgets.h"

#include <cfloat>
#include <cstdint>

namespace
{
// RecvFieldItemSpawn and RecvItemUseEnd drop their whole message in any other state; the handlers
// below that lack this test act whatever the state is.
constexpr unsigned char kGameStatePlaying = 1;
constexpr int kMotionCastingItem = 1024;
constexpr unsigned char kUseHeal = 14;
// The source kind decides whose height the spilled items start from: an entity's model or a
// user's. A kind other than these two ends the spawn message.
constexpr unsigned char kSourceEntity = 1;
constexpr unsigned char kSourceUser = 3;
// The downward ray starts this far above the source's height, so a floor at exactly that height
// still lies below its start.
constexpr float kSpillLift = 0.01f;
// This is an absolute height, not an offset, so an item over a hole ends at -100 whatever height
// its source had.
constexpr float kNoGroundHeight = -100.0f;
constexpr int kTagHelmetList = 103;

// The scene's bounds-checked readers under one cursor; each call is true when the field was there.
class Reader
{
public:
    // The cursor is held by reference, so whatever is read here also moves the caller's cursor.
    // The opcode matters only to the point overload; handlers that read no point leave it at 0.
    Reader(GameScene& scene, const char* data, int length, int& cursor, unsigned char opcode = 0)
        : m_scene(scene), m_data(data), m_length(length), m_cursor(cursor), m_opcode(opcode)
    {
    }
    template <class T> bool operator()(T& out)
    {
        // The scene's reader answers true on failure. Turning that round lets handlers chain
        // fields with || and stop at the first missing one, leaving the later ones unread.
        return !m_scene.GetDataFromPacket(out, m_data, m_cursor, m_length);
    }
    // A point off every map stops the reader as a cut message does.
    bool operator()(pf::Float3& out)
    {
        // For a Float3 this overload is chosen before the template, so a point cannot skip the map
        // test. The three floats themselves go through the template, in x, y, z order.
        return (*this)(out.x) && (*this)(out.y) && (*this)(out.z) &&
               UtilMap::AcceptPacketPosition(out, m_opcode);
    }

private:
    GameScene& m_scene;
    const char* m_data;
    int m_length;
    int& m_cursor;
    unsigned char m_opcode;
};

ItemManager* Items()
{
    return Cloud::GameData::GetItemManager();
}

bool IsMe(const UserInfor* user)
{
    // The null test comes first because MyClient can be null too, and two nulls must not count as
    // a match.
    return user != nullptr && user == UserInfoManager::MyClient;
}

// The test uses the object's world box, so a point in an empty corner of the box counts as inside.
// Null entries and objects without a sprite are passed over, and an empty list gives false.
bool InsideAny(const std::list<MapObject*>& objects, const pf::Float3& point)
{
    for (const MapObject* object : objects)
        if (object != nullptr && object->m_pSpr3d != nullptr &&
            object->m_pSpr3d->getWorldBox().containsPoint(point))
            return true;
    return false;
}

bool InsideAny(const CPList* objects, const pf::Float3& point)
{
    if (objects == nullptr)
        return false;
    // GetNext returns the entry and moves the position on, which is why the loop has no step of
    // its own. A second call in the body would skip entries.
    for (__Position at = objects->GetHeadPosition(); at != nullptr;)
    {
        const auto* object = static_cast<const MapObject*>(objects->GetNext(at));
        if (object != nullptr && object->m_pSpr3d != nullptr &&
            object->m_pSpr3d->getWorldBox().containsPoint(point))
            return true;
    }
    return false;
}

// The first of the spot, its mirror about the base on x, on x and z, on z, that lies in no object; else
// the base itself.
template <class Objects> pf::Float3 FreeSpot(const Objects& objects, pf::Float3 spot, const pf::Float3& base)
{
    const float x = spot.x;
    // With the base at x 10, z 20 and the spot at x 12, z 23, the mirrors are x 8 and z 17, so the
    // tries are (8, 23), (8, 17) and (12, 17), all as far from the base as the spot.
    const float mirroredX = 2.0f * base.x - spot.x;
    const float mirroredZ = 2.0f * base.z - spot.z;
    const float candidates[][2] = {{mirroredX, spot.z}, {mirroredX, mirroredZ}, {x, mirroredZ}};
    if (!InsideAny(objects, spot))
        return spot;
    for (const auto& c : candidates)
    {
        const pf::Float3 tried{c[0], spot.y, c[1]};
        if (!InsideAny(objects, tried))
            return tried;
    }
    // The base is returned without a box test, and with the spot's height rather than its own.
    return {base.x, spot.y, base.z};
}
} // namespace

void GameScene::RecvItemStack(int, const char* data, int length, unsigned char, int& cursor)
{
    Reader in(*this, data, length, cursor);
    std::uint32_t userSeq = 0;
    std::uint16_t fieldSeq = 0;
    if (!in(userSeq) || !in(fieldSeq))
        return;
    ItemManager* items = Items();
    ITEM::ItemInfo record;
    // One call takes the item off the field and copies it into the record, which is needed below
    // to fill the carried list. This happens for whichever user picked it up.
    if (items == nullptr || !items->RemoveItem(fieldSeq, &record))
        return;
    UserInfor* me = UserInfoManager::MyClient;
    // For other users the field removal is all there is to do, so the cursor stays before the
    // carried fields.
    if (me == nullptr || me->uUserSeq != userSeq)
        return;
    std::uint16_t carriedSeq = 0;
    // The counts from the message overwrite those copied from the field item before the record is
    // added. If one is missing, the field item is already gone but the carried list is untouched.
    if (!in(carriedSeq) || !in(record.btCount1) || !in(record.btCount2))
        return;
    if (ITEM::ItemInfo* held = ItemUtil::AddUserItem(*me, record, carriedSeq))
        ProcessPlusItem(*me, record, *held);
}

void GameScene::RecvUserItemRemove(int, const char* data, int length, unsigned char, int& cursor)
{
    Reader in(*this, data, length, cursor);
    std::uint16_t seq = 0;
    if (!in(seq))
        return;
    UserInfor* me = UserInfoManager::MyClient;
    if (me == nullptr)
        return;
    // The result is packed: the low byte says whether something was removed, then come 8 bits of
    // type, 16 of sequence number and 32 of key. 0x0000000700120301 means removed, type 3,
    // sequence 18, key 7.
    const std::uint64_t removed = ItemUtil::RemoveUserItem(*me, seq);
    if ((removed & 0xFFu) == 0)
        return;
    const auto type = static_cast<unsigned char>((removed >> 8) & 0xFFu);
    const auto removedSeq = static_cast<unsigned short>((removed >> 16) & 0xFFFFu);
    const auto key = static_cast<int>(static_cast<std::uint32_t>(removed >> 32));
    ProcessRemoveItem(me, type, key, removedSeq);
}

void GameScene::RecvFieldItemRemove(int, const char* data, int length, unsigned char, int& cursor)
{
    Reader in(*this, data, length, cursor);
    std::uint16_t seq = 0;
    if (!in(seq))
        return;
    if (ItemManager* items = Items())
        items->RemoveItem(seq);
}

void GameScene::RecvItemPickUp(int, const char* data, int length, unsigned char, int& cursor)
{
    Reader in(*this, data, length, cursor);
    std::uint32_t userSeq = 0;
    std::uint16_t seq = 0;
    bool replace = false;
    // All three fields are read before anything changes, so a cut message leaves the field item
    // where it is.
    if (!in(userSeq) || !in(seq) || !in(replace))
        return;
    ItemManager* items = Items();
    ITEM::ItemInfo record;
    if (items == nullptr || !items->RemoveItem(seq, &record))
        return;
    UserInfor* me = UserInfoManager::MyClient;
    if (me == nullptr || me->uUserSeq != userSeq)
        return;
    // A null result means nothing was added to the carried list, and then the follow-up for a new
    // item is skipped as well.
    if (ItemUtil::NewUserItem(*me, record) != nullptr)
        ProcessGetItem(me, record, replace);
}

void GameScene::RecvFieldItemListAtDropPoints(int, const char* data, int length, unsigned char, int& cursor)
{
    Reader in(*this, data, length, cursor);
    std::int32_t count = 0;
    if (!in(count))
        return;
    ItemManager* items = Items();
    const unsigned char mapType = Cloud::MapData::GetMapType();
    const unsigned char mode = Cloud::MapData::GetMode();
    // A zero or negative count makes no pass, and one larger than the message ends at the first
    // missing field. Items made before that point stay.
    for (std::int32_t i = 0; i < count; ++i)
    {
        ITEM::ItemInfo record;
        std::uint8_t zone = 0;
        std::int32_t dropPoint = 0;
        // Here the index comes before the type, while the spawn and throw messages send the type
        // first. The order must stay as it is in each handler.
        if (!in(record.usSeq) || !in(record.iIndex) || !in(record.btType) || !in(record.btCount1) ||
            !in(record.btCount2) || !in(zone) || !in(dropPoint))
            return;
        ITEM::SetZone(record, zone);
        ITEM::SetDropPoint(record, dropPoint);
        // Without a manager the entries are still read, so the cursor ends behind the list.
        if (items != nullptr)
            items->CreateItemByDropPoint(record, mapType, mode);
    }
}

void GameScene::RecvFieldItemSpawn(int, const char* data, int length, unsigned char opcode, int& cursor)
{
    if (Cloud::GameData::GetGameState() != kGameStatePlaying)
        return;
    Reader in(*this, data, length, cursor, opcode);
    std::uint8_t sourceKind = 0, count = 0;
    std::uint32_t sourceId = 0;
    pf::Float3 base;
    if (!in(sourceKind) || !in(sourceId) || !in(base) || !in(count))
        return;
    if (sourceKind == kSourceEntity)
    {
        CEntityObject* object = CEntityObjectMgr::m_pThis != nullptr
                                    ? CEntityObjectMgr::m_pThis->FindEntityObject(sourceId)
                                    : nullptr;
        if (object == nullptr)
            return;
        // The height sent is replaced by that of the model as it stands on this client; x and z
        // stay as sent. A source that cannot be found ends the message before any item is read.
        base.y = object->GetModelPosition().y;
    }
    else if (sourceKind == kSourceUser)
    {
        UserInfor* user = FindUser(sourceId);
        if (user == nullptr || user->pCharModel == nullptr)
            return;
        base.y = user->pCharModel->getPosition3D().y;
    }
    else
    {
        return;
    }

    const unsigned char slot = Cloud::MapData::GetMapType();
    const bool useGrid = Cloud::GameData::GetIsOptimizeTest();
    GridMap* grid = useGrid ? Cloud::MapData::GetGridMap(slot) : nullptr;
    ItemManager* items = Items();
    for (std::uint8_t i = 0; i < count; ++i)
    {
        ITEM::ItemInfo record;
        pf::Float3 drop;
        // The entry is read in full before any test can skip it, so the continue below leaves the
        // cursor at the start of the next entry.
        if (!in(record.usSeq) || !in(record.btType) || !in(record.iIndex) || !in(record.btCount1) ||
            !in(record.btCount2) || !in(drop))
            return;
        // From the item's own point only x and z are kept.
        drop.y = base.y + kSpillLift;
        pf::Float3 spot;
        if (useGrid)
        {
            // Without the grid's cell the spot cannot be checked, so nothing is made there.
            const GridMap::Cell* cell = grid != nullptr ? grid->getCellByPos(drop) : nullptr;
            if (cell == nullptr)
                continue;
            spot = FreeSpot(cell->m_listObjects, drop, base);
        }
        else
        {
            // Without a grid the slot's whole collision list stands in for the cell.
            spot = FreeSpot(Cloud::MapData::GetMapCollisionObjects(slot), drop, base);
        }
        float distance = FLT_MAX;
        // The search fills in the distance before the chosen arm uses it. With the source at
        // height 5 the ray starts at 5.01; a floor at 3 gives 2.01, and the item lies at 3.
        spot.y = SearchNearMapObject(pf::Ray3(spot, pf::Float3{0.0f, -1.0f, 0.0f}), &distance, nullptr, true)
                     ? spot.y - distance
                     : kNoGroundHeight;
        ITEM::SetPosition(record, spot);
        if (items != nullptr)
            items->CreateItem(record);
    }
}

void GameScene::RecvItemUseEnd(int, const char* data, int length, unsigned char, int& cursor)
{
    if (Cloud::GameData::GetGameState() != kGameStatePlaying)
        return;
    Reader in(*this, data, length, cursor);
    std::uint32_t userSeq = 0;
    std::uint8_t kind = 0;
    if (!in(userSeq) || !in(kind))
        return;
    UserInfor* user = FindUser(userSeq);
    if (user == nullptr)
        return;
    // The casting bar and motion end before the fields that depend on the kind are read, so a cut
    // heal message still ends the cast.
    InitCastingBar(user);
    OffMotion(user, kMotionCastingItem);
    if (kind == kUseHeal)
    {
        std::uint8_t hero = 0;
        std::int16_t amount = 0;
        if (!in(hero) || !in(amount))
            return;
        // The heal counts only while the user still plays the hero named in the message; after a
        // change of hero it is dropped.
        if (user->btChar == hero)
            CharHealByItem(user, amount);
    }
    if (IsMe(user))
        GameSoundMgr::s_inst.Play2D("battle_use.ogg");
}

void GameScene::RecvArmorEquip(int, const char* data, int length, unsigned char, int& cursor)
{
    Reader in(*this, data, length, cursor);
    std::uint32_t userSeq = 0;
    std::uint8_t bit = 0;
    if (!in(userSeq) || !in(bit))
        return;
    if (UserInfor* user = FindUser(userSeq))
        EquipArmorByItem(user, bit);
}

void GameScene::RecvCharChangeByItem(int, const char* data, int length, unsigned char, int& cursor)
{
    Reader in(*this, data, length, cursor);
    std::uint32_t userSeq = 0;
    std::uint8_t hero = 0;
    std::int16_t first = 0, second = 0;
    if (!in(userSeq) || !in(hero) || !in(first) || !in(second))
        return;
    UserInfor* user = FindUser(userSeq);
    if (user == nullptr)
        return;
    ChangeCharByItem(user, hero, first, second);
    // The helmet window takes picks again once the change has come.
    if (auto* window = dynamic_cast<pf::LayerNode*>(getChildByTag(kTagHelmetList)))
        window->setTouchEnabled(true);
}

void GameScene::RecvWeaponChangeByItem(int, const char* data, int length, unsigned char, int& cursor)
{
    Reader in(*this, data, length, cursor);
    std::uint32_t userSeq = 0;
    std::uint8_t values[4] = {};
    if (!in(userSeq) || !in(values[0]) || !in(values[1]) || !in(values[2]) || !in(values[3]))
        return;
    if (UserInfor* user = FindUser(userSeq))
        ChangeWeaponByItem(user, values[0], values[1], values[2], values[3]);
}

void GameScene::RecvItemThrowDrop(int, const char* data, int length, unsigned char opcode, int& cursor)
{
    Reader in(*this, data, length, cursor, opcode);
    std::uint32_t userSeq = 0;
    ITEM::ItemInfo record;
    pf::Float3 start, velocity;
    if (!in(userSeq) || !in(record.usSeq) || !in(record.btType) || !in(record.iIndex) ||
        !in(record.btCount1) || !in(record.btCount2) || !in(start) || !in(velocity))
        return;
    ITEM::SetPosition(record, start);
    ItemManager* items = Items();
    if (items == nullptr)
        return;
    // The callback gets the velocity by reference, so UpdateThrowItem can change it during the
    // flight. It holds a plain pointer to the scene and must not be called once the scene is gone.
    items->UserItemDrop(record, velocity,
                        [this](pf::ModelNode* model, pf::Float3& v, const std::function<void()>& landed)
                        { UpdateThrowItem(model, v, landed); });
}
