#include "UtilFunction/UtilAnimation.h"

#include "Cloud/CharData.h"
#include "Reference/ReferenceManager.h"
#include "System/Animate3DExtends.h"

#include "pf/Model3D.h"

#include <map>

namespace UtilAnimation
{

Animate3DExtends* CreateCharacterAnimate(unsigned char type, unsigned char kind)
{
    pf::Clip3D* clip = Cloud::CharData::GetCharacterAnimation(type, kind);
    return clip ? Animate3DExtends::create(clip) : nullptr;
}

namespace Equip
{

namespace
{

struct Registry
{
    std::map<int, pf::Ref<pf::Clip3D>> shot[kSlotCount];
    std::map<int, pf::Ref<pf::Clip3D>> reload[kSlotCount];
    std::map<int, SkillAnimation> skill[kSlotCount];
    std::map<int, pf::Ref<pf::Clip3D>> skillClips[kSlotCount]; // holds the skill entries' clips
};

Registry& Get()
{
    static Registry registry;
    return registry;
}

bool ValidSlot(int slot)
{
    return slot >= 0 && slot < kSlotCount;
}

pf::Clip3D* Lookup(const std::map<int, pf::Ref<pf::Clip3D>>& map, int itemNumber)
{
    auto it = map.find(itemNumber);
    return it == map.end() ? nullptr : it->second.get();
}

} // namespace

int SlotOfItemType(unsigned char itemType)
{
    if (itemType <= 4)
        return itemType;
    if (itemType == 6 || itemType == 7)
        return itemType - 1;
    return -1;
}

void AddAnimation(int slot, int itemNumber, const std::string& file, AnimationType kind, ActionType action,
                  int p1, int p2, int p3)
{
    if (!ValidSlot(slot))
        return;
    pf::Clip3D* clip = pf::Clip3D::create(file);
    if (!clip)
        return;
    Registry& r = Get();
    switch (kind)
    {
    case Shot:
        r.shot[slot].emplace(itemNumber, clip);
        break;
    case Reload:
        r.reload[slot].emplace(itemNumber, clip);
        break;
    case Skill:
        if (r.skill[slot].count(itemNumber))
            return;
        r.skill[slot].emplace(itemNumber, SkillAnimation{clip, action, p1, p2, p3});
        r.skillClips[slot].emplace(itemNumber, clip);
        break;
    }
}

void RegistAnimation()
{
    AddAnimation(0, 42, "rifle1_skin2_shot1.c3b", Shot);
    AddAnimation(0, 42, "rifle1_skin2_reload1.c3b", Reload);
    AddAnimation(0, 43, "rifle3_skin3_shot1.c3b", Shot);
    AddAnimation(0, 43, "rifle3_skin3_reload1.c3b", Reload);
    AddAnimation(0, 113, "rifle3_skin4_shot1.c3b", Shot);
    AddAnimation(0, 113, "rifle3_skin4_reload1.c3b", Reload);
    AddAnimation(1, 21, "pistol15_skin1_shot1.c3b", Shot);
    const CCharacterRef& heroes = ReferenceManager::Character;
    AddAnimation(5, 18, "helmet6_skin3.c3b", Skill, PlayOnce, 0, 30, 35);
    AddAnimation(5, 36, "helmet12_skin3.c3b", Skill, PlayOnce, 0, 30, 35);
    AddAnimation(5, 51, "helmet17_skin3.c3b", Skill, Repeat, 0, static_cast<int>(heroes.GetArg1(17)), 2);
    AddAnimation(5, 42, "helmet14_skin3.c3b", Skill, Repeat, 0, static_cast<int>(heroes.GetArg2(14)), 2);
    AddAnimation(5, 66, "helmet22_skin3.c3b", Skill, Repeat, 0, static_cast<int>(heroes.GetArg1(22)), 16);
    AddAnimation(5, 9, "helmet3_skin3.c3b", Skill, Repeat, 1, 3, 3);
}

pf::Clip3D* GetShotAnimation(int slot, int itemNumber)
{
    return ValidSlot(slot) ? Lookup(Get().shot[slot], itemNumber) : nullptr;
}

pf::Clip3D* GetReloadAnimation(int slot, int itemNumber)
{
    return ValidSlot(slot) ? Lookup(Get().reload[slot], itemNumber) : nullptr;
}

const SkillAnimation* GetSkillAnimation(int slot, int itemNumber)
{
    if (!ValidSlot(slot))
        return nullptr;
    const auto& map = Get().skill[slot];
    auto it = map.find(itemNumber);
    return it == map.end() ? nullptr : &it->second;
}

bool IsSkillAnimation(unsigned char itemNumber, unsigned char itemType)
{
    return GetSkillAnimation(SlotOfItemType(itemType), itemNumber) != nullptr;
}

} // namespace Equip
} // namespace UtilAnimation
