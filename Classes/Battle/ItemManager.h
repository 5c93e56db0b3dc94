// The items lying on the map of a battle or the town: one object per item with its model and the glow
// under it, the pick-up request, the camera-reach filter, fallen and exploded items and the drop throw.
#pragma once

#include "Common/ItemInfo.h"

#include "pf/Core.h"
#include "pf/Math.h"

#include <functional>
#include <list>
#include <string>
#include <vector>

namespace pf
{
class LayerNode;
class ModelNode;
class SceneNode;
} // namespace pf
struct DropItemInfo;

namespace ITEM
{

// A field item's record carries its tile zone in btExtra, its drop-point key in iValue[0] and the three
// floats of its position, bit for bit, in iValue[1..3].
unsigned char GetZone(const ItemInfo& info);
void SetZone(ItemInfo& info, unsigned char zone);
int GetDropPoint(const ItemInfo& info);
void SetDropPoint(ItemInfo& info, int dropPoint);
pf::Float3 GetPosition(const ItemInfo& info);
void SetPosition(ItemInfo& info, const pf::Float3& position);
// The record of an item the server announced with the start of the match.
ItemInfo FromDropItemInfo(const DropItemInfo& drop);

class Item_Base
{
public:
    Item_Base(unsigned short seq, int key, unsigned char count, signed char zone);
    // Takes the model and the glow out of the scene.
    virtual ~Item_Base();
    Item_Base(const Item_Base&) = delete;
    Item_Base& operator=(const Item_Base&) = delete;

    virtual unsigned char GetType() const = 0;
    // The model at the position; none when it cannot be loaded or one exists already.
    virtual pf::ModelNode* CreateSprite3D(const std::string& fileName, const pf::Float3& position) = 0;
    // The glow under the model; none while one exists or before the model.
    virtual pf::SceneNode* CreateEffect(const std::string& fileName, const pf::Rect2& rect);
    virtual void HideEffect();
    // Moves the glow under the model's current position and shows it.
    virtual void ShowEffect();
    // The largest float without a model or once the model fell below the map.
    virtual float DistanceSquared(const pf::Float3& point) const;
    virtual void GetItemInfo(ItemInfo& out) const;

    pf::ModelNode* GetSprite3D() const { return m_pSpr3d.get(); }
    pf::SceneNode* GetEffect() const { return m_pEffect.get(); }

    unsigned short m_nItemSeq = 0;
    int m_nItemKey = 0;
    unsigned char m_byCount = 0;
    signed char m_byZone = 0; // 0: placed by a player or at a plain position
    bool m_bPickupSent = false;
    pf::Ref<pf::ModelNode> m_pSpr3d;
    pf::Ref<pf::SceneNode> m_pEffect;
    pf::Float3 m_vDropVelocity;

protected:
    struct Look
    {
        float height;
        pf::Float3 rotation;
        float scale;
        bool lit;
        bool hideShotPoint;
    };
    pf::ModelNode* MakeModel(const std::string& fileName, const pf::Float3& position, const Look& look);
    pf::SceneNode* MakeGlow(const std::string& fileName, const pf::Rect2& rect);
    // How far above the given position the model stands (the glow sits that much lower).
    float m_fHeight = 0.5f;
};

class Item_Weapon : public Item_Base
{
public:
    Item_Weapon(unsigned short seq, int key, unsigned char count, signed char zone, unsigned char weaponNum,
                unsigned char count2);
    pf::ModelNode* CreateSprite3D(const std::string& fileName, const pf::Float3& position) override;
    void GetItemInfo(ItemInfo& out) const override;

    unsigned char m_byWeaponNum = 0;
    unsigned char m_byCount2 = 0;
};

class Item_Weapon_Rifle : public Item_Weapon
{
public:
    using Item_Weapon::Item_Weapon;
    unsigned char GetType() const override { return 0; }
};

class Item_Weapon_Pistol : public Item_Weapon
{
public:
    using Item_Weapon::Item_Weapon;
    unsigned char GetType() const override { return 1; }
};

class Item_Weapon_Grenade : public Item_Weapon
{
public:
    using Item_Weapon::Item_Weapon;
    unsigned char GetType() const override { return 5; }
    pf::ModelNode* CreateSprite3D(const std::string& fileName, const pf::Float3& position) override;
};

class Item_Etc : public Item_Base
{
public:
    Item_Etc(unsigned short seq, int key, unsigned char count, signed char zone, unsigned char kind);

    unsigned char m_byKind = 0;
};

class Item_Etc_Helmet : public Item_Etc
{
public:
    using Item_Etc::Item_Etc;
    unsigned char GetType() const override { return 11; }
    pf::ModelNode* CreateSprite3D(const std::string& fileName, const pf::Float3& position) override;
};

class Item_Etc_Armor : public Item_Etc
{
public:
    using Item_Etc::Item_Etc;
    unsigned char GetType() const override { return 12; }
    pf::ModelNode* CreateSprite3D(const std::string& fileName, const pf::Float3& position) override;
};

class Item_Etc_HealKit : public Item_Etc
{
public:
    using Item_Etc::Item_Etc;
    unsigned char GetType() const override { return 14; }
    pf::ModelNode* CreateSprite3D(const std::string& fileName, const pf::Float3& position) override;
};

class Item_Etc_Toy : public Item_Etc
{
public:
    using Item_Etc::Item_Etc;
    unsigned char GetType() const override { return 15; }
    pf::ModelNode* CreateSprite3D(const std::string& fileName, const pf::Float3& position) override;
    // A toy shows no glow.
    pf::SceneNode* CreateEffect(const std::string& fileName, const pf::Rect2& rect) override;
};

} // namespace ITEM

class ItemManager
{
public:
    // Moves a flying item one tick: the model, its velocity (changed in place) and what to call on landing.
    using Thrower = std::function<void(pf::ModelNode*, pf::Float3&, const std::function<void()>&)>;

    static constexpr float kPickupReachSquared = 25.0f;
    static constexpr float kFallenHeight = -50.0f;

    ItemManager() = default;
    ~ItemManager();
    ItemManager(const ItemManager&) = delete;
    ItemManager& operator=(const ItemManager&) = delete;

    // Keeps the first layer given.
    void SetGameLayer(pf::LayerNode* layer);
    pf::LayerNode* GetGameLayer() const { return m_pGameLayer; }
    // Takes ownership of the record.
    void AddCreateWaitList(DropItemInfo* info);
    // False without a layer; else places and frees every waiting record in order.
    bool CreateItemForWaitList(unsigned char mapType, unsigned char mode);
    bool CreateItem(const ITEM::ItemInfo& info);
    bool CreateItemByDropPoint(const ITEM::ItemInfo& info, unsigned char mapType, unsigned char mode);
    // False when no item has the sequence; out (when given) receives its record.
    bool RemoveItem(unsigned short itemSeq, ITEM::ItemInfo* out = nullptr);
    void RemoveToyItem();
    // Shows a dropped item at its position and throws it with the velocity every 0.01 s.
    bool UserItemDrop(const ITEM::ItemInfo& info, const pf::Float3& velocity, const Thrower& thrower);
    // Items of the zone go unreported; items of no zone inside the box on x and z are reported in itemSeqs.
    void DestroyItemsByZoneExplosion(unsigned char zone, const pf::Box3& box,
                                     std::vector<unsigned short>& itemSeqs);
    // The pick-up request for items within 5 units of the local player's position.
    void CheckItemsDistance(unsigned int userSeq, const pf::Float3& position);
    void UpdateDrawFilterAll();
    // Not used by the game.
    void SetVisibleAllForTest(bool visible);
    // Every item on the map destroyed and the wait list freed.
    void InitItem();

    const std::list<DropItemInfo*>& GetWaitList() const { return m_listCreateWait; }
    const std::list<ITEM::Item_Base*>& GetItems() const { return m_listItems; }
    ITEM::Item_Base* FindItem(unsigned short itemSeq) const { return _FindItem(itemSeq); }

private:
    ITEM::Item_Base* _CreateItem(const ITEM::ItemInfo& info, const pf::Float3& position);
    ITEM::Item_Base* _CreateItemEtc(const ITEM::ItemInfo& info, const pf::Float3& position);
    // Model and glow into the layer, the item onto the list; false (item destroyed) without a model.
    bool _PlaceItem(ITEM::Item_Base* item, const std::string& modelFile, const pf::Float3& position);
    bool _CanCreate(const ITEM::ItemInfo& info) const;
    bool _MakeAt(const ITEM::ItemInfo& info, const pf::Float3& position);
    ITEM::Item_Base* _FindItem(unsigned short itemSeq) const;
    ITEM::Item_Base* _FindItem(unsigned short itemSeq, pf::Float3& position) const;
    void _DestroyFallItem();
    void _UpdateDrawFilterByItem(ITEM::Item_Base* item);
    void FreeWaitList();

    pf::LayerNode* m_pGameLayer = nullptr;
    std::list<ITEM::Item_Base*> m_listItems;
    // The records of the match start, in the form the lobby received them.
    std::list<DropItemInfo*> m_listCreateWait;
};
