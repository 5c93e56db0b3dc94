// Small builders on top of the effect templates: flying bullet cases, the orientation of a bullet
// mark, the dynamite's fuse spark, the heroes' skill start effects with their per-team pools, and
// the full-screen overlays of a battle.
#pragma once

#include "pf/Math.h"

#include <cstdint>

namespace pf
{
class Billboard;
class ColorLayer;
class MeshPart;
class NineSliceImage;
class SceneNode;
} // namespace pf
struct UserInfor;

// The kind of case a weapon ejects (the weapon-effect table).
enum eCartridgeType : std::uint8_t
{
    CARTRIDGE_TYPE_0 = 0,
    CARTRIDGE_TYPE_1,
    CARTRIDGE_TYPE_2,
    CARTRIDGE_TYPE_3,
    CARTRIDGE_TYPE_4,
    CARTRIDGE_TYPE_5,
    CARTRIDGE_TYPE_6,
    CARTRIDGE_TYPE_COUNT,
};

namespace UtilEffect
{

// Stops and releases the action a node keeps (retained) as its user data, and clears it.
void DropKeptAction(pf::SceneNode* node);

// A billboard bullet case whose replay jumps and hides; none for a type outside 0-6 or without
// the effect manager.
pf::Billboard* CreateCartridgeEffect(unsigned char cartridgeType);
// The transform that lays a bullet mark flat on a surface of that unit normal, upright as the
// current camera sees it, 0.2 units off the surface.
pf::Matrix4 GenerateBulletMarkMatrix(const pf::Float3& normal);
// The fuse-spark billboard at the centre of the mesh's box; none without a mesh or manager.
pf::Billboard* CreateDynamiteIgnitionEffect(const pf::MeshPart* mesh);

namespace Skill
{
// The skill start effect of a hero; none for heroes without one (14, 18, 22, 25, 28 and others).
pf::Billboard* CreateBeginEffect(unsigned char hero, unsigned char team);
// A new one on the map layer, appended to the pool of (hero - 1, team).
pf::Billboard* CacheBeginEffect(unsigned char hero, unsigned char team);
// Takes the effect out of its pool (a node that leaves the layer for a model); false when no pool
// holds it.
bool ReleaseFromPool(const pf::SceneNode* node);
// Whether a pool holds the node, which then lives as long as the layer.
bool IsPooled(const pf::SceneNode* node);
// Plays a pooled start effect: the oldest once it has hidden, else a new one.
void PlayEffect(unsigned char hero, unsigned char team, const pf::Float3& position);
// The skill start of a user's hero; a zero position means the user's model position.
void ShowEffect(const UserInfor& user, const pf::Float3& position);
} // namespace Skill

namespace ScreenEffect
{
pf::ColorLayer* CreateFlashBangEffect();
pf::ColorLayer* CreateBurningEffect();
pf::ColorLayer* CreateFadeInOutEffect();
// None without the effect manager.
pf::NineSliceImage* CreateSmokeEffect();
} // namespace ScreenEffect

} // namespace UtilEffect
