#include "UI/Game/UIWeapon.h"

#include "Common/ItemInfo.h"
#include "Reference/ItemData.h"

UIWeapon::UIWeapon(CommonScene* scene, CommonScene*) : m_pScene(scene) {}

void UIWeapon::UpdateWeapon(unsigned char slot, const StWeaponData* weapon, int magazine, int reserve)
{
    if (slot >= 2)
        return;
    m_slots[slot] = Slot{weapon, magazine, reserve};
}

void UIWeapon::ChangeWeaponType(int slot, const StWeaponData* weapon)
{
    if (weapon == nullptr || slot < 0 || slot >= 2)
        return;
    m_iSelectedSlot = slot;
}

void UIWeapon::UpdateBullet(int slot, const StWeaponData* weapon, unsigned char fired, unsigned char reserve,
                            bool)
{
    if (slot < 0 || slot >= 2)
        return;
    const int magazine = weapon ? weapon->m_nMagazine - fired : 0;
    m_slots[slot] = Slot{weapon, magazine, reserve};
}

void UIWeapon::ShootBullet(int slot, const StWeaponData* weapon, unsigned char fired)
{
    if (slot < 0 || slot >= 2)
        return;
    m_slots[slot].pWeapon = weapon;
    m_slots[slot].iMagazine = weapon ? weapon->m_nMagazine - fired : 0;
}

void UIWeapon::RunBulletAction(int slot)
{
    if (slot >= 0 && slot < 2)
        ++m_iBulletActions[slot];
}

// The bullet pictures come with the HUD's nodes; the rate is kept for them.
void UIWeapon::ResetBulletSpriteAnimation(int slot, const StWeaponData* /*weapon*/, float rate)
{
    if (slot >= 0 && slot < 2)
        m_fBulletRate[slot] = rate;
}

void UIWeapon::OpenInven(int slot, unsigned char equipped, const std::vector<const ITEM::ItemInfo*>& items,
                         const std::vector<const StItemData*>& rows)
{
    if (slot < 0 || slot >= 2)
        return;
    for (Inventory& inventory : m_inventory)
        inventory.bOpen = false;
    Inventory& inventory = m_inventory[slot];
    inventory.bOpen = true;
    inventory.btEquipped = equipped;
    inventory.vecItems = items;
    inventory.vecRows = rows;
}

void UIWeapon::CloseInven(int slot)
{
    if (slot < 0 || slot >= 2)
        return;
    m_inventory[slot] = Inventory{};
}

void UIWeapon::InitUseTypeItemSlot()
{
    m_usEquipUseTypeItemSeq = 0;
}

void UIWeapon::ChangeNextUseTypeItem(const std::vector<const ITEM::ItemInfo*>& items,
                                     const std::vector<const Table_Item_Etc*>& rows)
{
    std::size_t next = 0;
    for (std::size_t i = items.size(); i-- > 0;)
        if (items[i] != nullptr && items[i]->usSeq == m_usEquipUseTypeItemSeq)
        {
            next = i + 1 < items.size() ? i + 1 : 0;
            break;
        }
    if (next >= items.size() || next >= rows.size() || items[next] == nullptr || rows[next] == nullptr)
    {
        InitUseTypeItemSlot();
        return;
    }
    m_usEquipUseTypeItemSeq = items[next]->usSeq;
}
