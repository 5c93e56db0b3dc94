/*
 * Registers the character clips, turns them into actions, and plays extra clips on a user's weapon
 * and costume models. Character clips are stored in Cloud::CharData under a type and a kind, and
 * the held weapon can decide the kind; the Equip part keeps its own registry by slot and item
 * number. Registration has to come before the lookups, and RegistAnimation reads hero arguments
 * from the reference data, so that data must be loaded by then. ReleaseAnimations empties both
 * stores and lets the clips be registered again.
 */
#include "UtilFunction/UtilAnimation.h"

#include "Cloud/CharData.h"
#include "Common/UserInfor.h"
#include "Reference/ItemData.h"
#include "Reference/ReferenceManager.h"
#include "System/Animate3DExtends.h"

#include "pf/Model3D.h"

#include <cstdio>
#include <map>

namespace UtilAnimation
{

Animate3DExtends* CreateCharacterAnimate(unsigned char type, unsigned char kind)
{
    pf::Clip3D* clip = Cloud::CharData::GetCharacterAnimation(type, kind);
    return clip ? Animate3DExtends::create(clip) : nullptr;
}

// The listed types have a single clip, under kind 0, whatever the user holds; the others follow
// the weapon. With a weapon of animation type 3, type 10 gives kind 3 and type 14 gives 0. A new
// type that has only a kind 0 clip needs a case here too.
unsigned char GetAnimTypeByWeapon(unsigned char type, const StWeaponData* weapon)
{
    if (!weapon)
        return 0;
    switch (type)
    {
    case 2:
    case 3:
    case 4:
    case 5:
    case 6:
    case 7:  // pump and cart
    case 14: // death
    case 17:
    case 18: // grenade
    case 21: // item
        return 0;
    default:
        return weapon->m_byAnimationType;
    }
}

Animate3DExtends* CreateCharacterAnimateForWeapon(unsigned char type, const StWeaponData* weapon)
{
    // Without a weapon the requested type is dropped and the idle clip of kind 0 is used.
    if (!weapon)
        return CreateCharacterAnimate(0, static_cast<unsigned char>(0));
    return CreateCharacterAnimate(type, GetAnimTypeByWeapon(type, weapon));
}

pf::Clip3D* GetCharacterAnimation(unsigned char type, unsigned char kind)
{
    return Cloud::CharData::GetCharacterAnimation(type, kind);
}

// Unlike CreateCharacterAnimateForWeapon, this keeps the requested type when there is no weapon
// and asks for its kind 0.
pf::Clip3D* GetCharacterAnimationForWeapon(unsigned char type, const StWeaponData* weapon)
{
    return GetCharacterAnimation(type, GetAnimTypeByWeapon(type, weapon));
}

// The range is given as two times but passed on as a start and a length: from 1.0 to 2.5 becomes
// 1.0 and 1.5.
Animate3DExtends* CreateCharacterAnimate(unsigned char type, unsigned char kind, float from, float to)
{
    pf::Clip3D* clip = Cloud::CharData::GetCharacterAnimation(type, kind);
    // A range that ends before it starts plays nothing of the clip.
    return clip ? Animate3DExtends::create(clip, from, to > from ? to - from : 0.0f) : nullptr;
}

Animate3DExtends* CreateCharacterAnimateForWeapon(unsigned char type, const StWeaponData* weapon, float from,
                                                  float to)
{
    // Without a weapon the range is dropped along with the type: the whole idle clip of kind 1 is
    // used, not kind 0 as in the overload without a range.
    if (!weapon)
        return CreateCharacterAnimate(0, static_cast<unsigned char>(1));
    return CreateCharacterAnimate(type, GetAnimTypeByWeapon(type, weapon), from, to);
}

pf::TimedAction* CreateItemEquipSequence()
{
    // The rise and the fade run side by side for 1.5 seconds, and only then does the node remove
    // itself. Inside the Parallel, RemoveSelf would take the node away before the effect is seen.
    return pf::Sequence::create(
        {pf::Parallel::create({pf::MoveBy::create(1.5f, pf::Float2{0.0f, 50.0f}), pf::FadeOut::create(1.5f)}),
         pf::RemoveSelf::create()});
}

namespace
{
struct ClipEntry
{
    unsigned char type;
    unsigned char kind;
    const char* file;
};

// Every clip but the emotions, which follow a numbering of their own.
constexpr ClipEntry kCharacterClips[] = {
    {0, 0, "ch02_01_idle07.c3b"},
    {0, 1, "ch02_01_idle01.c3b"},
    {0, 2, "ch02_01_idle06.c3b"},
    {0, 3, "ch02_01_idle02.c3b"},
    {0, 4, "ch02_01_idle05.c3b"},
    {0, 5, "ch02_01_idle04.c3b"},
    {1, 0, "ch02_01_run07.c3b"},
    {1, 1, "ch02_01_run01.c3b"},
    {1, 2, "ch02_01_run06.c3b"},
    {1, 3, "ch02_01_run02.c3b"},
    {1, 4, "ch02_01_run05.c3b"},
    {1, 5, "ch02_01_run04.c3b"},
    {2, 0, "ch02_01_pump01.c3b"},
    {3, 0, "ch02_01_run_pump01.c3b"},
    {4, 0, "ch02_01_cart01.c3b"},
    {5, 0, "ch02_01_run_cart01.c3b"},
    {6, 0, "ch02_01_cart01_jump01_2.c3b"},
    {7, 0, "ch02_01_cart01_jump01_1.c3b"},
    {8, 1, "ch02_01_run_shot01_1.c3b"},
    {8, 2, "ch02_01_run_shot04_1.c3b"},
    {8, 3, "ch02_01_run_shot02_1.c3b"},
    {8, 4, "ch02_01_run_knife01_1.c3b"},
    {8, 5, "ch02_01_run_mace01_1.c3b"},
    {10, 1, "ch02_01_shot01.c3b"},
    {10, 2, "ch02_01_shot04.c3b"},
    {10, 3, "ch02_01_shot02.c3b"},
    {10, 4, "ch02_01_knife01.c3b"},
    {10, 5, "ch02_01_mace01.c3b"},
    {11, 1, "ch02_01_run_shot01_2.c3b"},
    {11, 2, "ch02_01_run_shot04_2.c3b"},
    {11, 3, "ch02_01_run_shot02_2.c3b"},
    {11, 4, "ch02_01_run_knife01_2.c3b"},
    {11, 5, "ch02_01_run_mace01_2.c3b"},
    {12, 1, "ch02_01_jump01_2.c3b"},
    {12, 2, "ch02_01_jump01_2.c3b"},
    {12, 3, "ch02_01_jump02_2.c3b"},
    {12, 4, "ch02_01_jump04_2.c3b"},
    {12, 5, "ch02_01_jump03_2.c3b"},
    {13, 1, "ch02_01_jump01_1.c3b"},
    {13, 2, "ch02_01_jump01_1.c3b"},
    {13, 3, "ch02_01_jump02_1.c3b"},
    {13, 4, "ch02_01_jump04_1.c3b"},
    {13, 5, "ch02_01_jump03_1.c3b"},
    {14, 0, "ch02_01_die.c3b"},
    {15, 1, "ch02_01_reload01.c3b"},
    {15, 2, "ch02_01_reload01.c3b"},
    {15, 3, "ch02_01_reload02.c3b"},
    {15, 4, "ch02_01_reload02.c3b"},
    {15, 5, "ch02_01_reload02.c3b"},
    {16, 1, "ch02_01_run_reload01.c3b"},
    {16, 2, "ch02_01_run_reload01.c3b"},
    {16, 3, "ch02_01_run_reload02.c3b"},
    {16, 4, "ch02_01_run_reload02.c3b"},
    {16, 5, "ch02_01_run_reload02.c3b"},
    {17, 0, "ch02_01_grenade.c3b"},
    {18, 0, "ch02_01_run_grenade.c3b"},
    {19, 1, "ch02_01_swap1.c3b"},
    {19, 2, "ch02_01_swap1.c3b"},
    {19, 3, "ch02_01_swap2.c3b"},
    {19, 4, "ch02_01_swap2.c3b"},
    {19, 5, "ch02_01_swap2.c3b"},
    {20, 1, "ch02_01_run_swap1.c3b"},
    {20, 2, "ch02_01_run_swap1.c3b"},
    {20, 3, "ch02_01_run_swap2.c3b"},
    {20, 4, "ch02_01_run_swap2.c3b"},
    {20, 5, "ch02_01_run_swap2.c3b"},
    {21, 0, "ch02_01_item1.c3b"},
    {22, 1, "ch02_01_shot01_charge.c3b"},
    {22, 2, "ch02_01_shot04_charge.c3b"},
    {22, 3, "ch02_01_shot02_charge.c3b"},
    {22, 4, "ch02_01_shot02.c3b"},
    {22, 5, "ch02_01_shot02.c3b"},
    {23, 1, "ch02_01_run_shot01_1.c3b"},
    {23, 2, "ch02_01_run_shot04_1.c3b"},
    {23, 3, "ch02_01_run_shot02_1.c3b"},
    {23, 4, "ch02_01_run_knife01_1.c3b"},
    {23, 5, "ch02_01_run_mace01_1.c3b"},
    {26, 1, "ch02_01_spray01.c3b"},
    {26, 2, "ch02_01_run_spray01.c3b"},
    {27, 0, "ch02_01_balloon01.c3b"},
    {27, 1, "ch02_01_idle08.c3b"},
    {27, 2, "ch02_01_jump05_1.c3b"},
    {27, 3, "ch02_01_jump05_2.c3b"},
    {27, 4, "ch02_01_run08.c3b"},
    {27, 5, "pogo1_idle.c3b"},
    {27, 6, "pogo1_jump1.c3b"},
    {27, 7, "pogo1_run.c3b"},
};
constexpr unsigned char kEmotionType = 24;
constexpr unsigned char kEmotionCount = 5;
constexpr unsigned char kMoreEmotionType = 25;
constexpr unsigned char kMoreEmotionCount = 32;

// Keeps a second call from adding the clips again. It must be cleared whenever the store is
// emptied, or the next registration would add nothing.
bool s_charactersRegistered = false;

void AddEmotion(unsigned char type, unsigned char kind, int number)
{
    // A name with a two-digit number takes 22 bytes with its terminator; snprintf would cut a
    // longer one at the buffer's end.
    char file[32];
    std::snprintf(file, sizeof file, "ch02_01_emotion%02d.c3b", number);
    Cloud::CharData::AddCharacterAnimation(type, kind, file);
}
} // namespace

void RegisterCharacterAnimations()
{
    if (s_charactersRegistered)
        return;
    s_charactersRegistered = true;
    for (const ClipEntry& clip : kCharacterClips)
        Cloud::CharData::AddCharacterAnimation(clip.type, clip.kind, clip.file);
    for (unsigned char k = 1; k <= kEmotionCount; ++k)
        AddEmotion(kEmotionType, k, k);
    // Kinds start again at 1 while the file numbers run on: kind 1 of this type is emotion 06 and
    // kind 32 is emotion 37.
    for (unsigned char k = 1; k <= kMoreEmotionCount; ++k)
        AddEmotion(kMoreEmotionType, k, k + kEmotionCount);
}

namespace Equip
{

namespace
{

// Item numbers are unique only within a slot, hence one map per slot: item 42 has rifle clips in
// slot 0 and a helmet clip in slot 5.
struct Registry
{
    std::map<int, pf::Ref<pf::Clip3D>> shot[kSlotCount];
    std::map<int, pf::Ref<pf::Clip3D>> reload[kSlotCount];
    std::map<int, SkillAnimation> skill[kSlotCount];
    std::map<int, pf::Ref<pf::Clip3D>> skillClips[kSlotCount]; // holds the skill entries' clips
};

Registry& Get()
{
    // Built on the first call, so the registry is ready however early something is added to it.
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

// Types 0-4 are their own slot, while 6 and 7 become slots 5 and 6. Type 5 and those above 7 have
// no slot and give -1, which callers must check or pass only to functions that test the slot.
int SlotOfItemType(unsigned char itemType)
{
    if (itemType <= 4)
        return itemType;
    if (itemType == 6 || itemType == 7)
        return itemType - 1;
    return -1;
}

// The first entry for a slot and item wins, and a later one is ignored. A bad slot or a clip that
// cannot be created leaves the registry unchanged. The numbers matter only for Skill: PlayOnce
// takes them as start, middle and end frame, Repeat as first frame, total playing time and last
// frame.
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
        // Checked before both insertions so that the skill entry and the reference holding its
        // clip always belong together.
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
    // The playing times are copied at registration, with fractions cut off, so later changes to
    // the hero data do not reach these entries.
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

// The pointer leads into the registry. Adding entries does not move it, since map nodes stay in
// place, but it dies with ReleaseAnimations.
const SkillAnimation* GetSkillAnimation(int slot, int itemNumber)
{
    if (!ValidSlot(slot))
        return nullptr;
    const auto& map = Get().skill[slot];
    auto it = map.find(itemNumber);
    return it == map.end() ? nullptr : &it->second;
}

// Takes the item type, not the slot. A type without a slot becomes -1, which the lookup rejects,
// so the answer is false.
bool IsSkillAnimation(unsigned char itemNumber, unsigned char itemType)
{
    return GetSkillAnimation(SlotOfItemType(itemType), itemNumber) != nullptr;
}

namespace
{

// The frame numbers of the skill entries count at this rate: frames 0 to 30 last one second.
constexpr float kSkinFrameRate = 30.0f;

// The slot must be valid, as nothing is checked here. Slots 0 and 1 are the weapons and the
// costume array starts at slot 2, so slot 5 reads btCostume[3].
int ItemOfSlot(const UserInfor& user, int slot)
{
    if (slot == 0)
        return user.btWeapon1;
    if (slot == 1)
        return user.btWeapon2;
    return user.btCostume[slot - 2];
}

pf::SceneNode* NodeOfSlot(const UserInfor& user, int slot)
{
    // Follows the same slot layout as ItemOfSlot; the two must change together, or a clip would
    // run on another item's model.
    return slot < 2 ? static_cast<pf::SceneNode*>(user.pWeaponModel[slot]) : user.pCostumeModel[slot - 2];
}

// The walk the skin clips share: make returns the action of a slot's entry, or null for none.
template <class Make> void PlayOnSlots(UserInfor* user, Make make)
{
    if (!user)
        return;
    for (int slot = 0; slot < kSlotCount; ++slot)
    {
        pf::TimedAction* action = make(slot, ItemOfSlot(*user, slot));
        if (!action)
            continue;
        pf::SceneNode* node = NodeOfSlot(*user, slot);
        if (!node)
            return;
        // Earlier actions stop first; otherwise the old clip would go on running beside the new
        // one on the same node.
        node->stopAllActions();
        node->setUserObject(action);
        node->runAction(action);
    }
}

} // namespace

void PlayReloadAnimation(UserInfor* user)
{
    // An item without a registered clip gives null, and PlayOnSlots then leaves that slot's
    // running actions alone.
    PlayOnSlots(user,
                [](int slot, int item) -> pf::TimedAction*
                {
                    pf::Clip3D* clip = GetReloadAnimation(slot, item);
                    return clip ? Animate3DExtends::create(clip) : nullptr;
                });
}

void PlayShotAnimation(UserInfor* user)
{
    PlayOnSlots(user,
                [](int slot, int item) -> pf::TimedAction*
                {
                    pf::Clip3D* clip = GetShotAnimation(slot, item);
                    return clip ? Animate3DExtends::create(clip) : nullptr;
                });
}

void PlaySkillStartAnimation(UserInfor* user)
{
    PlayOnSlots(user,
                [](int slot, int item) -> pf::TimedAction*
                {
                    const SkillAnimation* skill = GetSkillAnimation(slot, item);
                    if (!skill || !skill->clip)
                        return nullptr;
                    // Only the opening part plays here; the frames from p2 to p3 wait for
                    // PlaySkillEndAnimation. Item 18 in slot 5 plays frames 0 to 30 now and 30 to
                    // 35 at the end.
                    if (skill->action == PlayOnce)
                        return Animate3DExtends::createWithFrames(skill->clip, skill->p1, skill->p2,
                                                                  kSkinFrameRate);
                    // For Repeat the loop runs from p1 to p3, because p2 holds a time and not a
                    // frame.
                    Animate3DExtends* part =
                        Animate3DExtends::createWithFrames(skill->clip, skill->p1, skill->p3, kSkinFrameRate);
                    const float duration = skill->clip->getDuration();
                    // Counts how many whole clip durations fit into p2: a time of 3 with a clip of
                    // 0.8 gives 3.75, cut to 3. A clip without duration gives 0 instead of a
                    // division by zero.
                    const int times =
                        duration > 0.0f ? static_cast<int>(static_cast<float>(skill->p2) / duration) : 0;
                    // When the time is shorter than one clip duration, the part still plays once.
                    if (!part || times <= 0)
                        return part;
                    return pf::Repeat::create(part, static_cast<unsigned>(times));
                });
}

// Sets one slot's model back to frame 0 without playing the closing part. Unlike
// PlaySkillEndAnimation, it does not go through PlayOnSlots, so the node's other actions are not
// stopped here.
void StopSkillAnimation(UserInfor* user, unsigned char itemType)
{
    const int slot = SlotOfItemType(itemType);
    // The slot test has to come before ItemOfSlot, which would read btCostume[-3] for slot -1.
    if (!user || slot < 0)
        return;
    const SkillAnimation* skill = GetSkillAnimation(slot, ItemOfSlot(*user, slot));
    pf::SceneNode* node = NodeOfSlot(*user, slot);
    if (!skill || !skill->clip || !node)
        return;
    if (Animate3DExtends* rest = Animate3DExtends::createWithFrames(skill->clip, 0, 0, kSkinFrameRate))
        node->runAction(rest);
}

void PlaySkillEndAnimation(UserInfor* user)
{
    PlayOnSlots(user,
                [](int slot, int item) -> pf::TimedAction*
                {
                    const SkillAnimation* skill = GetSkillAnimation(slot, item);
                    if (!skill || !skill->clip)
                        return nullptr;
                    // PlayOnce goes on from the frame where the start part ended. Repeat has no
                    // closing part: PlayOnSlots stops the loop and the model returns to frame 0.
                    if (skill->action == PlayOnce)
                        return Animate3DExtends::createWithFrames(skill->clip, skill->p2, skill->p3,
                                                                  kSkinFrameRate);
                    return Animate3DExtends::createWithFrames(skill->clip, 0, 0, kSkinFrameRate);
                });
}

} // namespace Equip

void ReleaseAnimations()
{
    Cloud::CharData::ReleaseCharacterAnimations();
    s_charactersRegistered = false;
    // Assigning an empty registry releases its clip references for all slots at once.
    Equip::Get() = Equip::Registry();
}

} // namespace UtilAnimation
