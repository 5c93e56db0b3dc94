// The weapon HUD of the battle (not a node itself): the two weapon slots with their icons, bullet
// counts and sliding bullet images, the reload button with its auto-reload cool sprite, the
// battle-royale inventories and the consumable item slot.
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
class Widget;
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

    // ---- Battle royale: the inventory of each weapon slot, the carried-weapon counts and the belt ----
    // Children of an inventory cell (tags 0-7 as on a slot) and of the item slot.
    enum UseTypeItemChildTag
    {
        kTagUseTypeItemIcon = 12,
        kTagUseTypeItemCount = 13,
        kTagNextUseTypeItemButton = 14,
    };
    static constexpr int kInvenRows[2] = {4, 3};
    static constexpr float kInvenRowGap = 88.0f;

    // Opens a slot's column of cells for the carried weapons of that slot and their item rows (same
    // order); the weapon whose item number is equipped takes row 0.
    void OpenInven(int slot, unsigned char equipped, const std::vector<const ITEM::ItemInfo*>& items,
                   const std::vector<const StItemData*>& rows);
    // Clears and hides the cells and gives the slot's own button back.
    void CloseInven(int slot);
    // Open while the row-0 cell is shown.
    bool IsOpenInven(int slot) const;
    // Controller focus moved; leaving the slot's cells closes its inventory.
    void onInvenFocusChanged(pf::Widget* lost, pf::Widget* got, int slot);
    // Makes a cell if missing; null for a row out of range or without the list layer.
    pf::Button* CreateInvenUI(int slot, int row);
    void setInvenWeaponEmpty(pf::Button* cell, int slot);
    pf::Button* GetInvenCell(int slot, int row) const;

    // The "+%d" label of slot 0 (0-4) or slot 1 (0-3); other values are ignored.
    void setLabelWeaponCount(int slot, int count);
    int GetLabelWeaponCount(int slot) const { return slot >= 0 && slot < 2 ? m_iWeaponCount[slot] : 0; }
    void showLabelWeaponCount();
    // The belt mark on both slots; the belt adds the last cell of each inventory.
    void setBeltItem();
    bool IsBeltItemShown() const { return m_bBeltItem; }

    // ---- Battle-royale tabs for controller play (0, 1 the weapon slots, 2 the item slot) ----
    virtual ~UIWeapon();
    void SetBattleRoyalWeaponTab(int tab) { m_iBattleRoyalWeaponTab = tab; }
    int GetBattleRoyalWeaponTab() const { return m_iBattleRoyalWeaponTab; }
    virtual void UpdateBattleRoyalWeaponTabImg();
    // The item tab cycles the consumable; a weapon tab equips the next carried weapon of that slot.
    virtual void KeyDownBattleRoyalDpadDownBtn();

    // ---- The consumable item slot (every mode); it keeps the shown item's sequence as user data ----
    void CreateUseTypeItemSlot();
    // Empties and hides the slot.
    void InitUseTypeItemSlot();
    // Moves on to the carried consumable after the one shown (wrapping; the first when none of them
    // is shown). Item i's etc row is rows[i]; a missing item or row empties the slot.
    void ChangeNextUseTypeItem(const std::vector<const ITEM::ItemInfo*>& items,
                               const std::vector<const Table_Item_Etc*>& rows);
    // After a pick-up or a use.
    void UpdateUseTypeItemSlot(const ITEM::ItemInfo* item, const Table_Item_Etc* row);
    // The sequence the slot shows, 0 for none.
    unsigned short GetEquipUseTypeItemSeq() const;
    pf::Button* GetUseTypeItemSlot() const { return m_pUseTypeItemSlot; }

    // The consumable whose use is being cast, 0 when none.
    unsigned short m_usEquipUseTypeItemSeq = 0;

private:
    void ClearInvenCells(int slot);
    void ShowUseTypeItem(const ITEM::ItemInfo& item, const Table_Item_Etc& row);

    int m_iWeaponCount[2] = {};
    bool m_bBeltItem = false;
    CommonScene* m_pScene = nullptr;
    Slot m_slots[2];
    int m_iSelectedSlot = 0;
    float m_fBulletRate[2] = {1.0f, 1.0f};
    int m_iBattleRoyalWeaponTab = 0;
    GameScene* m_pGameScene = nullptr;
    pf::LayerNode* m_pListLayer = nullptr;
    pf::Button* m_pSlotButton[2] = {};
    pf::Button* m_pInvenCell[2][4] = {};
    pf::Button* m_pUseTypeItemSlot = nullptr;
    pf::Button* m_pReloadButton = nullptr;
    pf::NineSliceImage* m_pReloadCool = nullptr;
    pf::Float2 m_vBulletStart[2];
    bool m_bReloadShown = false;
};
