// The weapon HUD of the battle (not a node itself): the two weapon slots with their icons, bullet
// counts and sliding bullet images, and the reload button with its auto-reload cool sprite.
#pragma once

#include "pf/Math.h"

#include <vector>

class CommonScene;
class GameScene;
struct StWeaponData;
struct StItemData;
struct Table_Item_Etc;
namespace ITEM
{
struct ItemInfo;
}
namespace pf
{
class Button;
class LayerNode;
class SceneNode;
class NineSliceImage;
} // namespace pf

class UIWeapon
{
public:
    // What a slot shows now: its weapon and the counts written into it.
    struct Slot
    {
        const StWeaponData* pWeapon = nullptr;
        int iMagazine = 0; // loaded
        int iReserve = 0;
    };

    // Children of a weapon slot button.
    enum SlotChildTag
    {
        kTagCountAnchor = 0,
        kTagIcon = 1,
        kTagBullet = 2,
        kTagEmptyMark = 3,
        kTagSlash = 4,
        kTagLoaded = 5,
        kTagReserve = 6,
        kTagUnlimited = 7,
        kTagReloadButton = 8,
        kTagReloadCool = 9,
        kTagWeaponCount = 10,
        kTagBeltMark = 11,
    };
    static constexpr int kTagListLayer = 49;
    static constexpr int kZListLayer = 301;

    // With a scene, builds the HUD on the layer (the battle scene is both).
    UIWeapon(pf::LayerNode* layer, GameScene* scene);
    UIWeapon(const UIWeapon&) = delete;
    UIWeapon& operator=(const UIWeapon&) = delete;

    // Builds the list layer, the two slots and the reload button; only with both a layer and a scene.
    void CreateUI(pf::LayerNode* layer, GameScene* scene);

    // Shows a weapon in slot 0 or 1 (hides the slot without one) with its used and reserve bullets.
    void UpdateWeapon(int slot, const StWeaponData* weapon, unsigned char used, unsigned char reserve);
    const Slot& GetSlot(unsigned char slot) const { return m_slots[slot < 2 ? slot : 0]; }
    // Marks the selected slot; the other slot dims.
    void ChangeWeaponType(int slot, const StWeaponData* weapon);
    int GetSelectedSlot() const { return m_iSelectedSlot; }
    // Redraws a slot's counts: loaded (magazine size minus the used count) and reserve (255 unlimited).
    void UpdateBullet(int slot, const StWeaponData* weapon, unsigned char used, unsigned char reserve,
                      bool reloading);
    // The loaded count after a shot, and the bullet image's slide.
    void ShootBullet(int slot, const StWeaponData* weapon, unsigned char used);
    void RunBulletAction(int slot);
    // The bullet image's slide rebuilt for the weapon at that speed rate (1.0 normal).
    void ResetBulletSpriteAnimation(int slot, const StWeaponData& weapon, float speed);
    float GetBulletAnimationRate(int slot) const
    {
        return slot >= 0 && slot < 2 ? m_fBulletRate[slot] : 1.0f;
    }
    // Places the reload button over the slot and shows it when the weapon can reload now.
    void UpdateReloadButton(int slot, const StWeaponData* weapon);
    // The cool sprite shows exactly while auto reload is off.
    void SetReloadCoolSpr();

    pf::LayerNode* GetListLayer() const { return m_pListLayer; }
    pf::Button* GetSlotButton(int slot) const
    {
        return slot >= 0 && slot < 2 ? m_pSlotButton[slot] : nullptr;
    }
    pf::Button* GetReloadButton() const { return m_pReloadButton; }
    pf::NineSliceImage* GetReloadCoolSprite() const { return m_pReloadCool; }
    bool IsReloadButtonShown() const { return m_bReloadShown; }
    pf::Float2 GetBulletStartPos(int slot) const
    {
        return slot >= 0 && slot < 2 ? m_vBulletStart[slot] : pf::Float2{};
    }

    // Battle royale: the carried weapons of a slot with their item rows (same order) and the item
    // number now in that slot; the cells come with the inventory's nodes.
    struct Inventory
    {
        bool bOpen = false;
        unsigned char btEquipped = 0;
        std::vector<const ITEM::ItemInfo*> vecItems;
        std::vector<const StItemData*> vecRows;
    };
    void OpenInven(int slot, unsigned char equipped, const std::vector<const ITEM::ItemInfo*>& items,
                   const std::vector<const StItemData*>& rows);
    void CloseInven(int slot);
    bool IsOpenInven(int slot) const { return slot >= 0 && slot < 2 && m_inventory[slot].bOpen; }
    const Inventory& GetInventory(int slot) const { return m_inventory[slot == 1 ? 1 : 0]; }

    // The consumable item slot: emptied, or moved on to the carried consumable after the one it
    // holds (wrapping; the first when it holds none of them). Item i's etc row is rows[i] (may be
    // null); a missing item or row empties the slot. The slot's nodes come with the item slot.
    void InitUseTypeItemSlot();
    void ChangeNextUseTypeItem(const std::vector<const ITEM::ItemInfo*>& items,
                               const std::vector<const Table_Item_Etc*>& rows);
    unsigned short GetEquipUseTypeItemSeq() const { return m_usEquipUseTypeItemSeq; }
    // Redraws the consumable slot for the item's etc row (count and icon come with the slot's nodes).
    void UpdateUseTypeItemSlot(const Table_Item_Etc* row) { m_pUseTypeItemRow = row; }
    const Table_Item_Etc* GetUseTypeItemRow() const { return m_pUseTypeItemRow; }
    // Shows the carried-weapon counts of both slots (battle royale).
    void showLabelWeaponCount() { m_bWeaponCountShown = true; }
    bool IsWeaponCountShown() const { return m_bWeaponCountShown; }

    // The consumable waiting to be used, 0 when none.
    unsigned short m_usEquipUseTypeItemSeq = 0;

    // ---- Battle-royale weapon tabs, chosen by the desktop keys ----
    virtual ~UIWeapon();
    void SetBattleRoyalWeaponTab(int tab) { m_iBattleRoyalWeaponTab = tab; }
    int GetBattleRoyalWeaponTab() const { return m_iBattleRoyalWeaponTab; }
    // The tab picture and the window's down action; their pictures come with the weapon window.
    virtual void UpdateBattleRoyalWeaponTabImg() {}
    virtual void KeyDownBattleRoyalDpadDownBtn() {}

    // ---- Battle royale: carried-weapon counts of the slots and the belt marker ----
    // The "+%d" label of slot 0 or 1.
    void setLabelWeaponCount(int slot, int count)
    {
        if (slot >= 0 && slot < 2)
            m_iWeaponCount[slot] = count;
    }
    int GetLabelWeaponCount(int slot) const { return slot >= 0 && slot < 2 ? m_iWeaponCount[slot] : 0; }
    // The belt marker on both weapon slots.
    void setBeltItem() { m_bBeltItem = true; }
    bool IsBeltItemShown() const { return m_bBeltItem; }

private:
    int m_iWeaponCount[2] = {};
    bool m_bBeltItem = false;
    CommonScene* m_pScene = nullptr;
    Slot m_slots[2];
    int m_iSelectedSlot = 0;
    Inventory m_inventory[2];
    bool m_bWeaponCountShown = false;
    const Table_Item_Etc* m_pUseTypeItemRow = nullptr;
    float m_fBulletRate[2] = {1.0f, 1.0f};
    int m_iBattleRoyalWeaponTab = 0;
    GameScene* m_pGameScene = nullptr;
    pf::LayerNode* m_pListLayer = nullptr;
    pf::Button* m_pSlotButton[2] = {};
    pf::Button* m_pReloadButton = nullptr;
    pf::NineSliceImage* m_pReloadCool = nullptr;
    pf::Float2 m_vBulletStart[2];
    bool m_bReloadShown = false;
};
