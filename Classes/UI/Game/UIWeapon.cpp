#include "UI/Game/UIWeapon.h"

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

// The bullet pictures come with the slots' nodes; the rate is what they will run at.
void UIWeapon::ResetBulletSpriteAnimation(int slot, const StWeaponData*, float rate)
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
