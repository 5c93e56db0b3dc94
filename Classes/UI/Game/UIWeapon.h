// The weapon HUD of the battle (not a node itself): the two weapon slots with their bullet counts.
#pragma once

class CommonScene;
struct StWeaponData;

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

    // The consumable waiting to be used, 0 when none.
    unsigned short m_usEquipUseTypeItemSeq = 0;

private:
    CommonScene* m_pScene = nullptr;
    Slot m_slots[2];
};
