// Dresses the shared skeletal body model per player: team textures, the hero's helmet (and one
// hero's tail), the weapons of three slots on the hand bone, the five costume parts, a blob shadow
// and an animation. Everything a later call needs is kept in the model itself: child nodes on
// named bones with fixed tags, with the item or hero number as each child's user data.
#pragma once

#include <cstdint>
#include <string>

namespace pf
{
class Action;
class BoneSocket;
class Clip3D;
class ModelNode;
class SceneNode;
struct Float3;
struct TextureRecord;
} // namespace pf
struct StItemData;
struct UserInfor;
class TownToyObject;

namespace UtilCharSprite
{

constexpr const char* kBodyModel = "ch02_01.c3b";
constexpr const char* kSourcePath = "jni/../../../Classes/UtilFunction/UtilCharSprite";

enum Bone : std::uint8_t
{
    ShotPoint = 1,
    Head = 2,
    Spine = 3,
    Weapon = 4,
    RightClavicle = 5,
    LeftForearm = 6,
    LeftHand = 7,
    RightHand = 8,
};

// Tags of the parts on the model and its bones.
enum PartTag : int
{
    kTagHelmet = 0,
    kTagWeapon1 = 1,
    kTagWeapon2 = 2,
    kTagGrenade = 3,
    kTagHeadCostume = 4,
    kTagBodyCostume = 5,
    kTagBackCostume = 6,
    kTagHelmetCostume = 7,
    kTagHairCostume = 8,
    kTagTail = 10,
    kTagSpark = 1,        // on the dynamite's model
    kTagSecondPistol = 2, // on the left forearm
};

enum AnimationRepeat : std::uint8_t
{
    RepeatForever = 0,
    PlayOnce = 1,
    RepeatForeverWithPause = 2,
    RepeatOnce = 3,
};

// Global z order of parts drawn in front.
constexpr float kFrontZOrder = 300.0f;
// The action tag of a toy's motion.
constexpr int kToyActionTag = 2000;

// ---- Bones and team textures ----
// The empty text for values outside 1-8.
const char* GetBoneName(Bone bone);
// The bone's attach node, or none.
pf::BoneSocket* GetBone(pf::ModelNode* model, Bone bone);
pf::BoneSocket* GetBone(pf::ModelNode* model, const std::string& boneName);
// Finds both team textures in the cached body data once; until both are found, each call tries again.
void LoadDefaultTeamTextures();
const pf::TextureRecord* GetSarnTexture();
const pf::TextureRecord* GetTormoTexture();
// Body meshes 1 and 2 get the team's texture, mesh 0 the other team's.
void ChangeBodyTextureByTeam(pf::ModelNode* model, unsigned char team);
void UpdateCharColor(pf::ModelNode* model, pf::ModelNode* helmet, unsigned char team, unsigned char hero);

// ---- Helmet, tail and weapons ----
// A part model loaded from a file: no turn or offset, with the tag and masks; none when it does not load.
pf::ModelNode* CreatePartModel(const std::string& file, int tag, std::uint16_t cameraMask,
                               std::uint32_t lightMask);
// "helmet%d.c3b" with the hero number; hero 28 wears "helmet0.c3b".
std::string GetHelmetFileName(unsigned char hero);
// Hero 11's helmet: mesh 3 the team's texture, mesh 0 the other team's. Heroes 15, 19 and 20: the
// diffuse texture of the helmet file's material of the team (the first is Sarn's, the second Tormo's).
void ApplyHelmetTeamTexture(pf::ModelNode* helmet, unsigned char team, unsigned char hero);
pf::ModelNode* CreateHelmetMesh(unsigned char hero, bool front);
pf::ModelNode* createTailMesh(unsigned char hero, bool front);
bool changeHelmetTextureByTeam(pf::ModelNode* model, unsigned char team, unsigned char hero);
bool changeTailColorByTeam(pf::ModelNode* model, unsigned char team, unsigned char hero);
pf::ModelNode* createWeaponMesh(int itemNumber, unsigned char slot, bool front);
bool shouldRefreshWeapon(pf::ModelNode* model, int itemNumber, unsigned char slot);
void UpdateWeapon(pf::ModelNode* model, int itemNumber, unsigned char slot, bool front);
void updateWeaponVisible(pf::ModelNode* model, unsigned char shownSlot);
void getSubWeaponAnimation(pf::Clip3D*& anim, int secondWeapon, unsigned char shownSlot);

// ---- Item models ----
void CheckItemAndThenAlphaBlending(pf::ModelNode* model, unsigned char itemType, int itemNumber);
void CheckItemRandomNum(pf::ModelNode* model, unsigned char itemType, int itemNumber, unsigned char variant);
// The texture a variant gives: "path/cap_red_2.png" with 3 gives "cap_red_3.png" (0 counts as 1).
std::string VariantTextureName(const std::string& texture, unsigned char variant);

// ---- Animation, rotation, shadow, default body ----
void UpdateAnimation(pf::ModelNode* model, pf::Clip3D* anim, AnimationRepeat repeat, int tag,
                     bool childFlag = false, TownToyObject* toy = nullptr, pf::Action* toyAction = nullptr);
void ApplyRotation(pf::ModelNode* model, const pf::Float3& direction);
void ApplyRotation(UserInfor* user, const pf::Float3& direction);
void ApplyRotation(UserInfor* user);
void CreateAndAttachShadow(pf::ModelNode* model, int tag, bool front);
pf::ModelNode* CreateDefaultBody(float scale, bool shadow, bool front, bool animate);

// The bone the back costume of that item hangs on.
const char* GetBackAttachNodeNameByItemNum(int itemNumber);

// ---- Costumes ----
pf::ModelNode* createCostume(const StItemData* item, int tag);

namespace Costume
{
void InitBack(pf::ModelNode* costume, int itemNumber);
void InitHead(pf::ModelNode* costume, int itemNumber);
bool NeedRefreshByChangingColor(int itemKey);
void UpdateColor(pf::ModelNode* costume, int itemKey, unsigned char team);
void InitAnimation(pf::ModelNode* costume, const StItemData* item);
void InitCostumeOption(pf::ModelNode* costume, unsigned char itemType, int itemNumber);
// Each returns the new costume, or none when the bone or the item is missing.
pf::ModelNode* UpdateHead(pf::ModelNode* model, int itemNumber, unsigned char team, int tag);
pf::ModelNode* UpdateBody(pf::ModelNode* model, int itemNumber, int tag);
pf::ModelNode* UpdateBack(pf::ModelNode* model, int itemNumber, int tag);
pf::ModelNode* UpdateHelmet(pf::ModelNode* model, int itemNumber, unsigned char team, int tag);
pf::ModelNode* UpdateHair(pf::ModelNode* model, int itemNumber, int tag);
} // namespace Costume

// Brings a whole hero model up to date; costumes are head, body, back, helmet and hair.
void UpdateSprite(pf::ModelNode* model, unsigned char team, unsigned char hero, int weapon1, int weapon2,
                  unsigned char shownSlot, const int costumes[5], pf::Clip3D* anim, AnimationRepeat repeat,
                  bool front, std::uint16_t cameraMask);

// The number a part keeps in its user data.
int GetPartNumber(const pf::SceneNode* node);
void SetPartNumber(pf::SceneNode* node, int number);

} // namespace UtilCharSprite
