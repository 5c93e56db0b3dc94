// The weapon HUD of the battle (not a node itself): the two weapon slots with their bullet counts.
#pragma once

#include <vector>

class CommonScene;
struct StWeaponData;
struct StItemData;
struct Table_Item_Etc;
namespace ITEM
{
struct ItemInfo;
}

class UIWeapon
{
public:
    struct Slot
    {
        const StWeaponData* pWeapon = nullptr;
        int iMagazine = 0;
        int iReserve = 0;
    };

    UIWeapon(CommonScene* scene, CommonScene* owner);
    UIWeapon(const UIWeapon&) = delete;
    UIWeapon& operator=(const UIWeapon&) = delete;

    // Shows a weapon in slot 0 or 1 with its loaded and reserve bullets; other slots are ignored.
    void UpdateWeapon(unsigned char slot, const StWeaponData* weapon, int magazine, int reserve);
    const Slot& GetSlot(unsigned char slot) const { return m_slots[slot < 2 ? slot : 0]; }
    // Marks the slot in use (0 or 1); the buttons' highlight comes with the HUD's nodes.
    void ChangeWeaponType(int slot, const StWeaponData* weapon);
    int GetSelectedSlot() const { return m_iSelectedSlot; }
    // Redraws a slot's counts: loaded (magazine size minus the fired count) and reserve.
    void UpdateBullet(int slot, const StWeaponData* weapon, unsigned char fired, unsigned char reserve,
                      bool reloading);
    // One shot out of the slot's magazine (fired counts the bullets spent), and the re-chamber
    // movement after a single shot.
    void ShootBullet(int slot, const StWeaponData* weapon, unsigned char fired);
    void RunBulletAction(int slot);
    int GetBulletActionCount(int slot) const { return slot >= 0 && slot < 2 ? m_iBulletActions[slot] : 0; }
    // The bullet animation of slot 0 or 1 rebuilt at that speed rate (1.0 normal); other slots are ignored.
    void ResetBulletSpriteAnimation(int slot, const StWeaponData* weapon, float rate);
    float GetBulletAnimationRate(int slot) const
    {
        return slot >= 0 && slot < 2 ? m_fBulletRate[slot] : 1.0f;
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
    virtual ~UIWeapon() = default;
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
    int m_iBulletActions[2] = {};
    bool m_bWeaponCountShown = false;
    const Table_Item_Etc* m_pUseTypeItemRow = nullptr;
    float m_fBulletRate[2] = {1.0f, 1.0f};
    int m_iBattleRoyalWeaponTab = 0;
};
