#include "UI/Game/UIWeapon.h"

UIWeapon::UIWeapon(CommonScene* scene, CommonScene*) : m_pScene(scene) {}

void UIWeapon::UpdateWeapon(unsigned char slot, const StWeaponData* weapon, int magazine, int reserve)
{
    if (slot >= 2)
        return;
    m_slots[slot] = Slot{weapon, magazine, reserve};
}
