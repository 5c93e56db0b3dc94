// Character animations as actions, and the animation registry of equipment skins: a weapon skin's
// own shot or reload motion and a costume skin's skill motion, by equipment slot and item number.
#pragma once

#include <cstdint>
#include <string>
#include <type_traits>

namespace pf
{
class Clip3D;
class TimedAction;
} // namespace pf
class Animate3DExtends;
struct StWeaponData;

struct UserInfor;

namespace UtilAnimation
{

// A new action over the whole character clip stored for (animation type, weapon animation kind);
// none when no clip is stored for the pair.
Animate3DExtends* CreateCharacterAnimate(unsigned char type, unsigned char kind);
// The weapon animation kind a clip type uses: 0 without a weapon row and for the types that ignore
// the weapon (2-7, 14, 17, 18, 21), otherwise the row's animation kind.
unsigned char GetAnimTypeByWeapon(unsigned char type, const StWeaponData* weapon);
// The same for the weapon's kind; without a weapon row the idle clip of kind 0, whatever the type.
Animate3DExtends* CreateCharacterAnimateForWeapon(unsigned char type, const StWeaponData* weapon);
// Taken only by a weapon-row pointer, so that a call with two numbers keeps meaning the kind form.
template <class Row, std::enable_if_t<std::is_same_v<Row, StWeaponData>, int> = 0>
Animate3DExtends* CreateCharacterAnimate(unsigned char type, const Row* weapon)
{
    return CreateCharacterAnimateForWeapon(type, weapon);
}

// The stored clip for the pair, or for the weapon's kind (GetAnimTypeByWeapon); none when absent.
pf::Clip3D* GetCharacterAnimation(unsigned char type, unsigned char kind);
pf::Clip3D* GetCharacterAnimationForWeapon(unsigned char type, const StWeaponData* weapon);
template <class Row, std::enable_if_t<std::is_same_v<Row, StWeaponData>, int> = 0>
pf::Clip3D* GetCharacterAnimation(unsigned char type, const Row* weapon)
{
    return GetCharacterAnimationForWeapon(type, weapon);
}
// The action over a time range of the clip; without a weapon row the whole idle clip of kind 1.
Animate3DExtends* CreateCharacterAnimate(unsigned char type, unsigned char kind, float from, float to);
Animate3DExtends* CreateCharacterAnimateForWeapon(unsigned char type, const StWeaponData* weapon, float from,
                                                  float to);
template <class Row, std::enable_if_t<std::is_same_v<Row, StWeaponData>, int> = 0>
Animate3DExtends* CreateCharacterAnimate(unsigned char type, const Row* weapon, float from, float to)
{
    return CreateCharacterAnimateForWeapon(type, weapon, from, to);
}
// The pick-up icon's action: up 50 points while fading out over 1.5 s, then the node goes.
pf::TimedAction* CreateItemEquipSequence();

// Loads every character clip into the shared store under (animation type, weapon animation kind);
// a second call does nothing.
void RegisterCharacterAnimations();
// Empties the character clip store and the skins' registry: the next registrations load them anew.
void ReleaseAnimations();

namespace Equip
{

// Equipment slots: 0 main weapon, 1 pistol, 2 head, 3 body, 4 back, 5 helmet, 6 hair costume.
constexpr int kSlotCount = 7;

enum AnimationType : std::uint8_t
{
    Shot = 0,
    Reload = 1,
    Skill = 2,
};

enum ActionType : std::uint8_t
{
    PlayOnce = 0,
    Repeat = 1,
};

struct SkillAnimation
{
    pf::Clip3D* clip = nullptr;
    ActionType action = PlayOnce;
    int p1 = 0;
    int p2 = 0;
    int p3 = 0;
};

// The slot of an item type (0, 1 weapons; 2-4 costumes; 6, 7 helmet and hair), or -1.
int SlotOfItemType(unsigned char itemType);

// Fills the registry with the skins of the game; the hero values come from the hero table.
void RegistAnimation();
// Loads the clip and stores it. Shot and reload: a key already present keeps its first clip; skill:
// a key already present drops the new entry; any other kind stores nothing. A clip that cannot be
// loaded stores nothing.
void AddAnimation(int slot, int itemNumber, const std::string& file, AnimationType kind,
                  ActionType action = PlayOnce, int p1 = 0, int p2 = 0, int p3 = 0);

pf::Clip3D* GetShotAnimation(int slot, int itemNumber);
pf::Clip3D* GetReloadAnimation(int slot, int itemNumber);
// Null when absent.
const SkillAnimation* GetSkillAnimation(int slot, int itemNumber);

// Whether the costume item of that item type has a skill animation.
bool IsSkillAnimation(unsigned char itemNumber, unsigned char itemType);

// The skins' own clips on the user's weapon and costume models, slot by slot: the reload clip once,
// and the skill-end part of a skill clip. A slot with a clip but no model ends the walk.
void PlayReloadAnimation(UserInfor* user);
void PlaySkillEndAnimation(UserInfor* user);
// The shot clip once; the skill-start part of a skill clip (frames p1-p2 once, or p1-p3 repeated
// p2 / duration times).
void PlayShotAnimation(UserInfor* user);
void PlaySkillStartAnimation(UserInfor* user);
// Sets the item type's slot back to the clip's rest pose, other actions left running.
void StopSkillAnimation(UserInfor* user, unsigned char itemType);

} // namespace Equip
} // namespace UtilAnimation
