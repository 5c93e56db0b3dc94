/*
 * Builds and refreshes the visible 3D character: a body in team textures, with hero parts, weapons
 * and costumes hung on its bones. A full refresh colours the body, adds missing hero parts, swaps
 * weapons and costumes and starts the animation near the end, because dressing the body replaces
 * its action. Parts are found again by their child tag, and the number kept in a node's user data
 * decides whether a hero part or weapon can stay; costumes are rebuilt at each update. The shared
 * team textures are copied from the cached body model, so that model must be cached before they
 * can take effect.
 */
#include "UtilFunction/UtilCharSprite.h"

#include "Cloud/CharData.h"
#include "Cloud/GUIData.h"
#include "Common/AssertLog.h"
#include "Common/MyClientData.h"
#include "Common/UserInfor.h"
#include "Effects/EffectMgr.h"
#include "Reference/ReferenceManager.h"
#include "System/Animate3DExtends.h"
#include "Town/TownToyObject.h"
#include "UtilFunction/UtilAnimation.h"
#include "UtilFunction/UtilEffect.h"
#include "UtilFunction/UtilItem.h"

#include "pf/Model3D.h"
#include "pf/Visual2D.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <optional>

namespace UtilCharSprite
{

namespace
{

constexpr std::uint16_t kWorldCamera = 2;
constexpr std::uint32_t kLightMask = 1;
// Shares no bit with kLightMask (1 & 2 = 0), so a mesh moved to this mask no longer matches the
// mask given to the parts.
constexpr std::uint32_t kUnlitMeshLightMask = 2;

// Names of materials inside the body model. The default team textures are looked up by them, so
// they must change together with the model file.
constexpr const char* kSarnMaterial = "ch02_03_body1";
constexpr const char* kTormoMaterial = "ch02_03_eye";
constexpr const char* kShotPointMesh = "shot_point_01";
constexpr const char* kOptionMesh = "option";
constexpr const char* kSecondPistolModel = "pistol27_2.c3b";
constexpr const char* kAlphaTestProgram = "Shader3DPositionNormalTextureAlphaTest";
constexpr const char* kSkinAlphaTestProgram = "Shader3DSkinPositionNormalTextureAlphaTest";

// A second weapon that comes as a pair: the weapon bone carries the item's own model and the left
// forearm carries kSecondPistolModel.
constexpr int kSecondPistolItem = 24;
constexpr unsigned char kDynamiteNumber = 2;
// The hero with a tail part. The helmet is special too: its meshes 0 and 3 are textured one by
// one, like those of the body.
constexpr unsigned char kTailHero = 11;
constexpr unsigned char kDepthHelmetHero = 21;
constexpr unsigned char kMeleeWeaponType = 6;

// Back items that hang on the right clavicle instead of the spine. Changing from one of these to
// another item can therefore change the bone, which UpdateBack has to allow for.
constexpr int kBackAttachItems[] = {16, 64, 72, 100, 125, 148, 171, 179, 186};
constexpr int kDepthHeadItems[] = {1, 6, 7, 8, 13, 14, 19, 37, 58, 60, 63, 103, 110};
// These are item keys, compared with m_nKey, unlike the item numbers in the lists above. The items
// here show both team textures, while kOtherTeamOnlyKey shows just the other team's.
constexpr int kTeamColourKeys[] = {2031, 2032, 2033};
constexpr int kOtherTeamOnlyKey = 4019;

// Item types of the costume parts and their part index in the option maps.
constexpr unsigned char kHeadType = 2;
constexpr unsigned char kBodyType = 3;
constexpr unsigned char kBackType = 4;
constexpr unsigned char kHelmetType = 6;
constexpr unsigned char kHairType = 7;

// Copies of the records, so they do not depend on the cache entry they came from. An empty value
// means not found yet, and the next request looks again.
std::optional<pf::TextureRecord> s_sarnTexture;
std::optional<pf::TextureRecord> s_tormoTexture;

template <std::size_t N> bool Contains(const int (&list)[N], int value)
{
    return std::find(std::begin(list), std::end(list), value) != std::end(list);
}

pf::ModelNode* AsModel(pf::SceneNode* node)
{
    return dynamic_cast<pf::ModelNode*>(node);
}

const pf::TextureRecord* TeamTexture(unsigned char team)
{
    // Team 0 is Sarn and any other value counts as Tormo. The result is null while the texture has
    // not been found, and SetMeshTexture then leaves the mesh alone.
    return team == 0 ? GetSarnTexture() : GetTormoTexture();
}

const pf::TextureRecord* OtherTeamTexture(unsigned char team)
{
    return team == 0 ? GetTormoTexture() : GetSarnTexture();
}

void SetMeshTexture(pf::ModelNode* model, std::size_t mesh, const pf::TextureRecord* texture)
{
    // Missing input keeps the mesh's current texture, so colouring done before the textures are
    // available has no effect and must be repeated.
    if (!model || !texture)
        return;
    if (pf::MeshPart* m = model->getMeshByIndex(mesh))
        m->setTexture(texture->file);
}

// The first diffuse texture of a material of a cached model, by name or index.
const pf::TextureRecord* CachedDiffuse(const std::string& file, const std::string& material)
{
    // An uncached file, an unknown material and a material without a diffuse texture all end in
    // null, so callers need a single test.
    const pf::ModelData* data = pf::ModelDataCache::Get().Find(file);
    const pf::MaterialRecord* m = data ? data->FindMaterial(material) : nullptr;
    return m ? m->FirstTexture(pf::TextureUsage::Diffuse) : nullptr;
}

const pf::TextureRecord* CachedDiffuse(const std::string& file, std::size_t material)
{
    const pf::ModelData* data = pf::ModelDataCache::Get().Find(file);
    const pf::MaterialRecord* m = data ? data->MaterialAt(material) : nullptr;
    return m ? m->FirstTexture(pf::TextureUsage::Diffuse) : nullptr;
}

bool HasHelmetMaterials(unsigned char hero)
{
    // These helmets have one material per team: index 0 is used for team 0 and index 1 for the
    // others, and its texture goes onto the whole helmet.
    return hero == 15 || hero == 19 || hero == 20;
}

const StItemData* FindItem(int itemNumber, unsigned char itemType)
{
    return ReferenceManager::Item.GetItemByNumType(itemNumber, itemType);
}

// A new part loaded from a file: no turn or offset, the tag and number, the world camera, light 1.
pf::ModelNode* LoadPart(const std::string& file, int tag, int number)
{
    pf::ModelNode* part = CreatePartModel(file, tag, kWorldCamera, kLightMask);
    // SetPartNumber ignores a null node, so a failed load passes through here and reaches the
    // caller as null.
    SetPartNumber(part, number);
    return part;
}

void RunClipForever(pf::ModelNode* model, const char* modelName)
{
    // The callers pass the model's own file name as the clip name. When no clip comes of it, no
    // action is started and the model stands still.
    if (pf::Clip3D* clip = pf::Clip3D::create(modelName))
        if (Animate3DExtends* action = Animate3DExtends::create(clip))
            model->runAction(pf::RepeatForever::create(action));
}

// Removes the child tagged tag and, when other differs, the one tagged other.
void RemoveTagged(pf::SceneNode* parent, int tag, int other)
{
    if (!parent)
        return;
    // The old part may hang under the slot's usual tag or under the tag the caller uses now, so
    // both are cleared; when they are equal, one removal does it.
    parent->removeChildByTag(tag);
    if (other != tag)
        parent->removeChildByTag(other);
}

} // namespace

// ---- Bones and team textures ----

const char* GetBoneName(Bone bone)
{
    switch (bone)
    {
    case ShotPoint:
        return "shot_point_01";
    case Head:
        return "ch02_Bip001 Head";
    case Spine:
        return "ch02_Bip001 Spine";
    case Weapon:
        return "ch02_Bip001 Prop1";
    case RightClavicle:
        return "ch02_Bip001 R Clavicle";
    case LeftForearm:
        return "ch02_Bip001 L Forearm";
    case LeftHand:
        return "ch02_Bip001 L Hand";
    case RightHand:
        return "ch02_Bip001 R Hand";
    }
    // A value outside the enumeration gives an empty name, which GetBone answers with null.
    return "";
}

pf::BoneSocket* GetBone(pf::ModelNode* model, Bone bone)
{
    return GetBone(model, GetBoneName(bone));
}

pf::BoneSocket* GetBone(pf::ModelNode* model, const std::string& boneName)
{
    if (!model || boneName.empty())
        return nullptr;
    return model->getAttachNode(boneName);
}

void LoadDefaultTeamTextures()
{
    // Both texture getters call this each time, so the finished case leaves at once. While the
    // body model is not cached nothing is stored, and a later call tries again.
    if (s_sarnTexture && s_tormoTexture)
        return;
    if (!pf::ModelDataCache::Get().Find(kBodyModel))
        return;
    if (const pf::TextureRecord* t = CachedDiffuse(kBodyModel, kSarnMaterial))
        s_sarnTexture = *t;
    if (const pf::TextureRecord* t = CachedDiffuse(kBodyModel, kTormoMaterial))
        s_tormoTexture = *t;
}

const pf::TextureRecord* GetSarnTexture()
{
    LoadDefaultTeamTextures();
    return s_sarnTexture ? &*s_sarnTexture : nullptr;
}

const pf::TextureRecord* GetTormoTexture()
{
    LoadDefaultTeamTextures();
    return s_tormoTexture ? &*s_tormoTexture : nullptr;
}

void ChangeBodyTextureByTeam(pf::ModelNode* model, unsigned char team)
{
    if (!model)
    {
        AssertLog::Line(kSourcePath, "ChangeBodyTextureByTeam", 269);
        return;
    }
    // On the body, meshes 1 and 2 carry the team's own texture and mesh 0 the other team's. Team 0
    // therefore shows Sarn on 1 and 2 and Tormo on 0.
    SetMeshTexture(model, 1, TeamTexture(team));
    SetMeshTexture(model, 2, TeamTexture(team));
    SetMeshTexture(model, 0, OtherTeamTexture(team));
}

void UpdateCharColor(pf::ModelNode* model, pf::ModelNode* helmet, unsigned char team, unsigned char hero)
{
    if (!model)
        return;
    // Reads the model cache directly instead of the shared copies. If the body model is not
    // cached, both are null and the body meshes keep their textures.
    const pf::TextureRecord* first = CachedDiffuse(kBodyModel, kSarnMaterial);
    const pf::TextureRecord* second = CachedDiffuse(kBodyModel, kTormoMaterial);
    if (team != 1)
    {
        SetMeshTexture(model, 1, first);
        SetMeshTexture(model, 2, first);
        SetMeshTexture(model, 0, second);
        return;
    }
    SetMeshTexture(model, 1, second);
    SetMeshTexture(model, 2, second);
    SetMeshTexture(model, 0, first);
    if (!helmet)
        return;
    if (hero == kTailHero)
    {
        // The helmet takes over the files now set on the body, so the body must be coloured first.
        // Helmet mesh 0 follows body mesh 0, the other team's texture, and helmet mesh 3 follows
        // body mesh 1, the team's own.
        pf::MeshPart* body0 = model->getMeshByIndex(0);
        pf::MeshPart* body1 = model->getMeshByIndex(1);
        if (pf::MeshPart* m = helmet->getMeshByIndex(0); m && body0)
            m->setTexture(body0->getTextureFile());
        if (pf::MeshPart* m = helmet->getMeshByIndex(3); m && body1)
            m->setTexture(body1->getTextureFile());
    }
    else if (HasHelmetMaterials(hero))
    {
        if (const pf::TextureRecord* t = CachedDiffuse(GetHelmetFileName(hero), 1))
            helmet->setTexture(t->file);
    }
}

// ---- Helmet, tail and weapons ----

pf::ModelNode* CreatePartModel(const std::string& file, int tag, std::uint16_t cameraMask,
                               std::uint32_t lightMask)
{
    pf::ModelNode* part = pf::ModelNode::create(file);
    if (!part)
        return nullptr;
    // With its own turn and offset cleared, the part is placed by whatever it is attached to.
    // Attaching it is left to the caller.
    part->setRotation3D(pf::Float3{});
    part->setPosition3D(pf::Float3{});
    part->setTag(tag);
    part->setCameraMask(cameraMask);
    part->setLightMask(lightMask);
    return part;
}

std::string GetHelmetFileName(unsigned char hero)
{
    char name[32];
    // Hero 28 uses the file helmet0.c3b, the others the file with their own number. The longest
    // possible name, helmet255.c3b, has 13 characters and fits the buffer.
    std::snprintf(name, sizeof name, "helmet%d.c3b", hero == 28 ? 0 : hero);
    return name;
}

void ApplyHelmetTeamTexture(pf::ModelNode* helmet, unsigned char team, unsigned char hero)
{
    if (!helmet)
        return;
    LoadDefaultTeamTextures();
    // Mesh 3 takes the team's texture and mesh 0 the other team's. A hero that falls into neither
    // branch keeps the textures of the helmet file.
    if (hero == kTailHero)
    {
        SetMeshTexture(helmet, 3, TeamTexture(team));
        SetMeshTexture(helmet, 0, OtherTeamTexture(team));
    }
    else if (HasHelmetMaterials(hero))
    {
        if (const pf::TextureRecord* t = CachedDiffuse(GetHelmetFileName(hero), team == 0 ? 0u : 1u))
            helmet->setTexture(t->file);
    }
}

pf::ModelNode* CreateHelmetMesh(unsigned char hero, bool front)
{
    // The part number is the hero and not the number in the file name, so hero 28 is stored as 28
    // and HeroPart recognises the helmet although its file is helmet0.c3b.
    pf::ModelNode* helmet = LoadPart(GetHelmetFileName(hero), kTagHelmet, hero);
    if (!helmet)
        return nullptr;
    if (front)
        helmet->setGlobalZOrder(kFrontZOrder);
    if (hero == kDepthHelmetHero)
        helmet->setForceDepthWrite(true);
    return helmet;
}

pf::ModelNode* createTailMesh(unsigned char hero, bool front)
{
    char file[32];
    std::snprintf(file, sizeof file, "tail%d.c3b", hero);
    pf::ModelNode* tail = LoadPart(file, kTagTail, hero);
    if (tail && front)
        tail->setGlobalZOrder(kFrontZOrder);
    return tail;
}

namespace
{

// The hero part on a bone when it is that hero's; another hero's part is removed.
pf::ModelNode* HeroPart(pf::ModelNode* model, Bone bone, int tag, unsigned char hero)
{
    pf::BoneSocket* socket = GetBone(model, bone);
    pf::ModelNode* part = socket ? AsModel(socket->getChildByTag(tag)) : nullptr;
    // A reused model may still wear the previous hero's part. Removing it and returning null makes
    // the caller build the right one.
    if (part && GetPartNumber(part) != hero)
    {
        socket->removeChildByTag(tag);
        return nullptr;
    }
    return part;
}

} // namespace

bool changeHelmetTextureByTeam(pf::ModelNode* model, unsigned char team, unsigned char hero)
{
    // The result tells whether this hero's helmet is in place, not whether a texture changed. On
    // false UpdateSprite makes the helmet and then calls again to colour it.
    pf::ModelNode* helmet = HeroPart(model, Head, kTagHelmet, hero);
    if (!helmet)
        return false;
    ApplyHelmetTeamTexture(helmet, team, hero);
    return true;
}

bool changeTailColorByTeam(pf::ModelNode* model, unsigned char team, unsigned char hero)
{
    pf::ModelNode* tail = HeroPart(model, Spine, kTagTail, hero);
    if (!tail)
        return false;
    // The tail is tinted with a team colour, unlike the helmet, which changes textures.
    tail->setColor(team == 0 ? pf::Color3B::SARN : pf::Color3B::TORMO);
    return true;
}

pf::ModelNode* createWeaponMesh(int itemNumber, unsigned char slot, bool front)
{
    // Turns the slot into an item type: 1 becomes 0, 2 becomes 1, 3 becomes 5 and other slots
    // become 8. The slot itself is used as the child tag, by which UpdateWeapon finds the weapon
    // later.
    const unsigned char type = slot == 1 ? 0 : slot == 2 ? 1 : slot == 3 ? 5 : 8;
    const StItemData* item = FindItem(itemNumber, type);
    if (!item)
        return nullptr;
    pf::ModelNode* weapon = LoadPart(item->m_szModelName, slot, itemNumber);
    if (!weapon)
        return nullptr;
    RunClipForever(weapon, item->m_szModelName);
    // The mesh is hidden but stays in use: the spark of grenade 2 is created from it, so a grenade
    // model without this mesh gets no spark.
    pf::MeshPart* shotPoint = weapon->getMeshByName(kShotPointMesh);
    if (shotPoint)
        shotPoint->setVisible(false);
    if (front)
        weapon->setGlobalZOrder(kFrontZOrder);
    if (type == 5 && itemNumber == kDynamiteNumber && shotPoint)
        if (pf::Billboard* spark = UtilEffect::CreateDynamiteIgnitionEffect(shotPoint))
        {
            spark->setCameraMask(kWorldCamera);
            spark->setTag(kTagSpark);
            EffectManager::PlayEffect(spark, pf::Float3{});
            weapon->addChild(spark);
        }
    CheckItemAndThenAlphaBlending(weapon, type, itemNumber);
    return weapon;
}

bool shouldRefreshWeapon(pf::ModelNode* model, int itemNumber, unsigned char slot)
{
    pf::BoneSocket* bone = GetBone(model, Weapon);
    pf::SceneNode* current = bone ? bone->getChildByTag(slot) : nullptr;
    // The answer is also true when the model or its weapon bone is missing, so the caller still
    // has to check the bone before using it.
    return !(AsModel(current) && GetPartNumber(current) == itemNumber);
}

void UpdateWeapon(pf::ModelNode* model, int itemNumber, unsigned char slot, bool front)
{
    // The same item in the same slot keeps its node and its running clip. Without this test each
    // refresh would load the weapon again and restart its motion.
    if (!shouldRefreshWeapon(model, itemNumber, slot))
        return;
    pf::BoneSocket* bone = GetBone(model, Weapon);
    if (!bone)
        return;
    pf::BoneSocket* forearm = GetBone(model, LeftForearm);
    if (slot == kTagGrenade)
    {
        if (pf::SceneNode* grenade = bone->getChildByTag(kTagGrenade))
            grenade->removeChildByTag(kTagSpark);
        bone->removeChildByTag(kTagGrenade);
    }
    else
    {
        // The old weapon goes before the new one is made, so an item number without a row or model
        // leaves the slot empty. The second pistol hangs on another bone and does not go with the
        // weapon, so it is removed separately.
        bone->removeChildByTag(slot);
        if (slot == kTagWeapon2 && forearm && forearm->getChildrenCount() > 0)
            forearm->removeChildByTag(kTagSecondPistol);
    }
    pf::ModelNode* weapon = createWeaponMesh(itemNumber, slot, front);
    if (!weapon)
        return;
    bone->addChild(weapon);
    // The extra pistol is optional: without the forearm bone or the model file the weapon simply
    // stays single. It gets no part number, since the weapon's own number already decides when
    // both are replaced.
    if (itemNumber == kSecondPistolItem && slot == kTagWeapon2 && forearm)
        if (pf::ModelNode* pistol = pf::ModelNode::create(kSecondPistolModel))
        {
            pistol->setCameraMask(kWorldCamera);
            pistol->setLightMask(kLightMask);
            pistol->setTag(kTagSecondPistol);
            forearm->addChild(pistol);
        }
}

void updateWeaponVisible(pf::ModelNode* model, unsigned char shownSlot)
{
    pf::BoneSocket* bone = GetBone(model, Weapon);
    if (!bone)
        return;
    for (int tag = kTagWeapon1; tag <= kTagGrenade; ++tag)
        if (pf::SceneNode* weapon = bone->getChildByTag(tag))
            weapon->setVisible(shownSlot == tag - 1);
}

void getSubWeaponAnimation(pf::Clip3D*& anim, int secondWeapon, unsigned char shownSlot)
{
    // Just the lobby pistol clip is open to replacement; null or another clip stays as passed. The
    // caller's pointer is changed in place, so this must run before the clip is started.
    if (!anim || anim != Cloud::CharData::GetLobbyPistolAnimation())
        return;
    if (shownSlot == 1)
    {
        const StWeaponData* weapon = ReferenceManager::Item.GetWeaponByNumType(secondWeapon, 1);
        // A melee second weapon takes the knife or the mace clip, depending on its item. With
        // another weapon type or no weapon row the pistol clip stays.
        if (weapon && weapon->m_byWeaponType == kMeleeWeaponType)
            anim = UtilItem::NeedKnifeAnimation(FindItem(secondWeapon, 1))
                       ? Cloud::CharData::GetLobbyKnifeAnimation()
                       : Cloud::CharData::GetLobbyMaceAnimation();
    }
    else if (shownSlot == 2)
        anim = Cloud::CharData::GetLobbyMaceAnimation();
}

// ---- Item models ----

void CheckItemAndThenAlphaBlending(pf::ModelNode* model, unsigned char itemType, int itemNumber)
{
    if (!model)
        return;
    const StItemData* item = FindItem(itemNumber, itemType);
    const StBlendingInfo* info = item ? ReferenceManager::Item.GetBlendingInfo(item->m_nKey) : nullptr;
    if (!info)
        return;
    pf::ModelNode* target = model;
    // Index 0 stands for the model itself. With an index past the end of the children, or a child
    // that is not a model, nothing is changed.
    if (info->m_byChildIndex != 0)
    {
        const auto& children = model->getChildren();
        target = info->m_byChildIndex < children.size() ? AsModel(children[info->m_byChildIndex]) : nullptr;
        if (!target)
            return;
    }
    const std::vector<std::string> meshes = CItemRef::GetBlendingTargetMeshes(info);
    // An empty list means that blending applies to the target as a whole instead of to named
    // meshes.
    if (meshes.empty())
    {
        target->setBlendFunc(pf::BlendMode::ALPHA_PREMULTIPLIED);
        return;
    }
    // With no shader to change and the lighting to be kept, neither step of the loop below would
    // apply.
    if (!info->m_byAlphaTestShader && info->m_byKeepLighting)
        return;
    for (const std::string& name : meshes)
    {
        pf::MeshPart* mesh = target->getMeshByName(name);
        if (!mesh)
            continue;
        if (info->m_byAlphaTestShader)
            model->setMaterial(pf::Material3D::createWithProgramName(mesh->isSkinned() ? kSkinAlphaTestProgram
                                                                                       : kAlphaTestProgram));
        if (!info->m_byKeepLighting)
        {
            mesh->setLightMask(kUnlitMeshLightMask);
            mesh->setBlendFunc(pf::BlendMode::ALPHA_PREMULTIPLIED);
            mesh->setForceDepthWrite(true);
        }
    }
}

std::string VariantTextureName(const std::string& texture, unsigned char variant)
{
    // The folder is dropped first, so an underscore in it does not count. Worked: models/hat_3.png
    // with variant 2 gives hat_2.png, and variant 0 counts as 1 and gives hat_1.png. A name
    // without an underscore gives an empty string.
    const auto slash = texture.find_last_of('/');
    std::string name = slash == std::string::npos ? texture : texture.substr(slash + 1);
    const auto underscore = name.find_last_of('_');
    if (underscore == std::string::npos)
        return {};
    name.erase(underscore + 1);
    return name + std::to_string(variant == 0 ? 1 : variant) + ".png";
}

void CheckItemRandomNum(pf::ModelNode* model, unsigned char itemType, int itemNumber, unsigned char variant)
{
    const StItemData* item = model ? FindItem(itemNumber, itemType) : nullptr;
    if (!item || item->m_byHasOptions == 0)
        return;
    pf::MeshPart* mesh = model->getMeshByName(kOptionMesh);
    if (!mesh)
        return;
    const std::string texture = VariantTextureName(mesh->getTextureFile(), variant);
    // An empty name means that the texture does not follow the numbered pattern, and the mesh
    // keeps what it has.
    if (!texture.empty())
        mesh->setTexture(texture);
}

// ---- Animation, rotation, shadow, default body ----

void UpdateAnimation(pf::ModelNode* model, pf::Clip3D* anim, AnimationRepeat repeat, int tag, bool childFlag,
                     TownToyObject* toy, pf::Action* toyAction)
{
    if (!model)
        return;
    // Everything is stopped before the new action exists, so when none can be created the model
    // and the toy stand still and do not go on with the old motion.
    model->stopAllActions();
    if (toy)
        toy->StopToyAction();
    Animate3DExtends* clip = Animate3DExtends::create(anim);
    if (!clip)
        return;
    if (clip->getDuration() <= clip->getElapsed())
        clip->step(0.0f);

    pf::Action* action = clip;
    switch (repeat)
    {
    case RepeatForever:
        action = pf::RepeatForever::create(clip);
        break;
    case PlayOnce:
        break;
    case RepeatForeverWithPause:
        // The pause is part of the repeated sequence, so 0.2 s pass after each run of the clip and
        // not just once.
        action = pf::RepeatForever::create(pf::Sequence::create({clip, pf::Delay::create(0.2f)}));
        break;
    case RepeatOnce:
        action = pf::Repeat::create(clip, 1);
        break;
    }
    // A tag of -1 leaves the action untagged. UpdateBody passes a real tag, because it fetches the
    // action again by it.
    if (tag != -1)
        action->setTag(tag);
    model->runAction(action);

    // The body costume moves with the body.
    if (pf::ModelNode* child = AsModel(model->getChildByTag(childFlag ? 0 : kTagBodyCostume)))
    {
        // The costume runs its own clone of the finished action, repeat and pause included, and
        // both start together. Stopping first ends the endless loop that InitAnimation may have
        // started. With childFlag the child with tag 0 is taken instead of the body costume.
        child->stopAllActions();
        pf::Action* copy = action->clone();
        copy->setTag(action->getTag());
        child->runAction(copy);
    }
    // The toy was stopped above in either case; without an action for it, it is not started again.
    if (toy && toyAction)
    {
        toy->SetVisibleMesh(true);
        toy->PlayToyAction(toyAction);
        toyAction->setTag(kToyActionTag);
    }
}

void ApplyRotation(pf::ModelNode* model, const pf::Float3& direction)
{
    if (!model)
        return;
    const pf::Float3 forward = direction.normalized();
    // Builds three axes from the up axis and the direction. Worked: up (0, 1, 0) and forward (0,
    // 0, 1) give right (1, 0, 0), which is no turn at all; forward (1, 0, 0) gives right (0, 0,
    // -1), a quarter turn.
    const pf::Float3 up = model->getNodeToWorldTransform().up();
    const pf::Float3 right = up.cross(forward).normalized();
    // A direction along the up axis leaves no side axis: keep the current turn.
    if (right.isZero())
        return;
    pf::Matrix4 turn;
    // The columns are the turned x, y and z axes, so the model's z axis ends up along the
    // direction.
    turn.setColumn(0, pf::Float4{right, 0.0f});
    turn.setColumn(1, pf::Float4{up, 0.0f});
    turn.setColumn(2, pf::Float4{forward, 0.0f});
    model->setAdditionalTransform(turn);
}

void ApplyRotation(UserInfor* user, const pf::Float3& direction)
{
    if (!user || !user->pCharModel)
        return;
    // The height is dropped so that the character turns without tilting: (3, 5, 4) becomes (0.6,
    // 0, 0.8). A direction straight up or down leaves no length, and the current turn is kept.
    const pf::Float3 flat = pf::Float3{direction.x, 0.0f, direction.z}.normalized();
    if (flat.lengthSquared() <= 2e-37f)
        return;
    ApplyRotation(user->pCharModel, flat);
}

void ApplyRotation(UserInfor* user)
{
    if (user)
        ApplyRotation(user, user->vRotation);
}

void CreateAndAttachShadow(pf::ModelNode* model, int tag, bool front)
{
    if (!model)
        return;
    // The holder is turned by -90 degrees about x, which lays the upright sprite flat, and sits
    // 0.1 above the model's origin. An earlier shadow is not looked for or removed, so a second
    // call adds another one.
    pf::ModelNode* holder = pf::ModelNode::create();
    if (pf::Sprite* sprite = pf::Sprite::create("effect1_a8.pvr.ccz", pf::Rect2{120, 0, 28, 28}))
        holder->addChild(sprite);
    holder->setPosition3D(pf::Float3{0.0f, 0.1f, 0.0f});
    holder->setRotation3D(pf::Float3{-90.0f, 0.0f, 0.0f});
    if (front)
        holder->setGlobalZOrder(kFrontZOrder);
    else
        holder->setCameraMask(kWorldCamera);
    holder->setLightMask(kLightMask);
    if (tag != -1)
        holder->setTag(tag);
    model->addChild(holder);
}

pf::ModelNode* CreateDefaultBody(float scale, bool shadow, bool front, bool animate)
{
    // The body comes back unattached and without team colours; the caller adds it to a scene and
    // dresses it. Its shadow is untagged, so it cannot be fetched by tag later.
    pf::ModelNode* model = pf::ModelNode::create(kBodyModel);
    if (!model)
        return nullptr;
    model->setRotation3D(pf::Float3{});
    model->setPosition3D(pf::Float3{});
    model->setScale(scale);
    if (animate)
        UpdateAnimation(model, Cloud::CharData::GetCharacterAnimation(0, 1), RepeatForever, -1);
    if (shadow)
        CreateAndAttachShadow(model, -1, front);
    return model;
}

const char* GetBackAttachNodeNameByItemNum(int itemNumber)
{
    return GetBoneName(Contains(kBackAttachItems, itemNumber) ? RightClavicle : Spine);
}

int GetPartNumber(const pf::SceneNode* node)
{
    // The number is stored in the pointer value itself: 24 is kept as an address of value 24, with
    // nothing allocated or to be freed. The user data of a part must therefore not be used for a
    // real pointer. A missing node reads as 0.
    return node ? static_cast<int>(reinterpret_cast<std::intptr_t>(node->getUserData())) : 0;
}

void SetPartNumber(pf::SceneNode* node, int number)
{
    if (node)
        node->setUserData(reinterpret_cast<void*>(static_cast<std::intptr_t>(number)));
}

// ---- Costumes ----

pf::ModelNode* createCostume(const StItemData* item, int tag)
{
    if (!item)
        return nullptr;
    pf::ModelNode* costume = LoadPart(item->m_szModelName, tag, item->m_nItemNumber);
    if (costume)
        CheckItemAndThenAlphaBlending(costume, item->m_byItemType, item->m_nItemNumber);
    return costume;
}

namespace Costume
{

void InitBack(pf::ModelNode* costume, int itemNumber)
{
    if (costume && itemNumber == 11)
        costume->setRotation3D(pf::Float3{90.0f, 0.0f, 0.0f});
}

void InitHead(pf::ModelNode* costume, int itemNumber)
{
    if (costume && Contains(kDepthHeadItems, itemNumber))
        costume->setForceDepthWrite(true);
}

bool NeedRefreshByChangingColor(int itemKey)
{
    return Contains(kTeamColourKeys, itemKey) || itemKey == kOtherTeamOnlyKey;
}

void UpdateColor(pf::ModelNode* costume, int itemKey, unsigned char team)
{
    if (!costume || !NeedRefreshByChangingColor(itemKey))
        return;
    LoadDefaultTeamTextures();
    // The three keys of kTeamColourKeys get the team's texture on mesh 3 and the other team's on
    // mesh 0; kOtherTeamOnlyKey gets just mesh 0.
    if (itemKey != kOtherTeamOnlyKey)
        SetMeshTexture(costume, 3, TeamTexture(team));
    SetMeshTexture(costume, 0, OtherTeamTexture(team));
}

void InitAnimation(pf::ModelNode* costume, const StItemData* item)
{
    if (!costume || !item)
        return;
    // A costume with a skill clip gets no endless loop here, since its motion is played by
    // UtilAnimation::Equip when the skill is used.
    if (UtilAnimation::Equip::IsSkillAnimation(static_cast<unsigned char>(item->m_nItemNumber),
                                               item->m_byItemType))
        return;
    RunClipForever(costume, item->m_szModelName);
}

void InitCostumeOption(pf::ModelNode* costume, unsigned char itemType, int itemNumber)
{
    unsigned char variant = 0;
    // The variant comes from the local player's saved options for the hero selected in the
    // interface, not from the model being dressed. An item without a saved option uses variant 0.
    const unsigned char hero = Cloud::GUIData::GetSelectedCharacterIndex();
    const int part = itemType == kHeadType     ? 0
                     : itemType == kBodyType   ? 1
                     : itemType == kBackType   ? 2
                     : itemType == kHelmetType ? 3
                     : itemType == kHairType   ? 4
                                               : -1;
    // Only heroes 1-28 have option maps; any other selection reads variant 0.
    if (hero >= 1 && hero <= 28 && part >= 0)
    {
        const auto& options = Common::GetMyClientData()->mapCostumeOption[hero - 1][part];
        if (auto it = options.find(static_cast<unsigned char>(itemNumber)); it != options.end())
            variant = it->second;
    }
    CheckItemRandomNum(costume, itemType, itemNumber, variant);
}

namespace
{

// The item and its costume (none when either is missing).
pf::ModelNode* MakeCostume(int itemNumber, unsigned char itemType, int tag, const StItemData*& item)
{
    // The item is handed back even when its model cannot be loaded. UpdateHelmet relies on this to
    // tell an item that does not exist from one without a usable model.
    item = FindItem(itemNumber, itemType);
    return item ? createCostume(item, tag) : nullptr;
}

// Clears the part's tags on its parent, then makes the new costume.
pf::ModelNode* ReplaceCostume(pf::SceneNode* parent, int defaultTag, int tag, int itemNumber,
                              unsigned char itemType, const StItemData*& item)
{
    // Removal comes first and does not depend on the new item, so an item number without a row
    // empties the slot.
    RemoveTagged(parent, defaultTag, tag);
    return MakeCostume(itemNumber, itemType, tag, item);
}

} // namespace

pf::ModelNode* UpdateHead(pf::ModelNode* model, int itemNumber, unsigned char team, int tag)
{
    pf::BoneSocket* head = GetBone(model, Head);
    if (!head)
        return nullptr;
    const StItemData* item = nullptr;
    pf::ModelNode* costume = ReplaceCostume(head, kTagHeadCostume, tag, itemNumber, kHeadType, item);
    // By now the old costume is gone, so returning here leaves the head without one. The other
    // costume updates clear their slots in the same way.
    if (!costume)
        return nullptr;
    InitHead(costume, itemNumber);
    InitCostumeOption(costume, kHeadType, itemNumber);
    UpdateColor(costume, item->m_nKey, team);
    InitAnimation(costume, item);
    head->addChild(costume);
    return costume;
}

pf::ModelNode* UpdateBody(pf::ModelNode* model, int itemNumber, int tag)
{
    if (!model)
        return nullptr;
    const StItemData* item = nullptr;
    pf::ModelNode* costume = ReplaceCostume(model, kTagBodyCostume, tag, itemNumber, kBodyType, item);
    if (!costume)
        return nullptr;
    InitCostumeOption(costume, kBodyType, itemNumber);
    InitAnimation(costume, item);
    // Restarts the body under a known tag so that its action can be fetched and cloned below. The
    // new costume is not a child yet, so this call cannot set it moving.
    UpdateAnimation(model, Cloud::CharData::GetCharacterAnimation(0, 0), RepeatForever, tag, true);
    if (pf::Action* bodyAction = model->getActionByTag(tag))
    {
        // Drops the costume's own loop in favour of a clone of the body's action, so that costume
        // and body move alike from the same start.
        costume->stopAllActions();
        pf::Action* copy = bodyAction->clone();
        copy->setTag(tag);
        costume->runAction(copy);
    }
    model->addChild(costume);
    return costume;
}

pf::ModelNode* UpdateBack(pf::ModelNode* model, int itemNumber, int tag)
{
    pf::BoneSocket* parent = GetBone(model, GetBackAttachNodeNameByItemNum(itemNumber));
    if (!parent)
        return nullptr;
    // The previous item may have hung on the other bone, so both are cleared. Clearing just the
    // new parent would leave two back items after a change from, say, item 16 on the clavicle to
    // one on the spine.
    RemoveTagged(GetBone(model, Spine), kTagBackCostume, tag);
    RemoveTagged(GetBone(model, RightClavicle), kTagBackCostume, tag);
    const StItemData* item = nullptr;
    pf::ModelNode* costume = MakeCostume(itemNumber, kBackType, tag, item);
    if (!costume)
        return nullptr;
    InitBack(costume, itemNumber);
    InitCostumeOption(costume, kBackType, itemNumber);
    InitAnimation(costume, item);
    parent->addChild(costume);
    return costume;
}

pf::ModelNode* UpdateHelmet(pf::ModelNode* model, int itemNumber, unsigned char team, int tag)
{
    pf::BoneSocket* head = GetBone(model, Head);
    if (!head)
        return nullptr;
    const StItemData* item = nullptr;
    pf::ModelNode* costume = ReplaceCostume(head, kTagHelmetCostume, tag, itemNumber, kHelmetType, item);
    pf::SceneNode* heroHelmet = head->getChildByTag(kTagHelmet);
    if (!item && heroHelmet)
        heroHelmet->setVisible(true); // no helmet costume: the hero's own shows again
    if (!costume)
        return nullptr;
    InitCostumeOption(costume, kHelmetType, itemNumber);
    UpdateColor(costume, item->m_nKey, team);
    InitAnimation(costume, item);
    // Reached only with a costume in hand. An item whose model failed to load has returned above
    // and leaves the hero's own helmet as it was.
    if (heroHelmet)
        heroHelmet->setVisible(false);
    head->addChild(costume);
    return costume;
}

pf::ModelNode* UpdateHair(pf::ModelNode* model, int itemNumber, int tag)
{
    pf::BoneSocket* head = GetBone(model, Head);
    if (!head)
        return nullptr;
    const StItemData* item = nullptr;
    pf::ModelNode* costume = ReplaceCostume(head, kTagHairCostume, tag, itemNumber, kHairType, item);
    if (!costume)
        return nullptr;
    InitCostumeOption(costume, kHairType, itemNumber);
    InitAnimation(costume, item);
    head->addChild(costume);
    return costume;
}

} // namespace Costume

// ---- The whole model ----

void UpdateSprite(pf::ModelNode* model, unsigned char team, unsigned char hero, int weapon1, int weapon2,
                  unsigned char shownSlot, const int costumes[5], pf::Clip3D* anim, AnimationRepeat repeat,
                  bool front, std::uint16_t cameraMask)
{
    if (!model)
    {
        AssertLog::Line(kSourcePath, "UpdateSprite", 727);
        return;
    }
    ChangeBodyTextureByTeam(model, team);

    // A missing hero part is made, hung on its bone and coloured.
    using Colour = bool (*)(pf::ModelNode*, unsigned char, unsigned char);
    using Make = pf::ModelNode* (*)(unsigned char, bool);
    auto ensure = [&](Bone bone, Colour colour, Make make)
    {
        // The colouring function doubles as the test for the part: false means that this hero's
        // part is absent, so it is made, attached and coloured by a second call. Attaching must
        // come before that call, which searches the bone.
        if (colour(model, team, hero))
            return;
        pf::BoneSocket* socket = GetBone(model, bone);
        if (pf::ModelNode* part = socket ? make(hero, front) : nullptr)
        {
            socket->addChild(part);
            colour(model, team, hero);
        }
    };
    ensure(Head, changeHelmetTextureByTeam, CreateHelmetMesh);
    if (hero == kTailHero)
        ensure(Spine, changeTailColorByTeam, createTailMesh);
    else if (pf::BoneSocket* spine = GetBone(model, Spine))
        spine->removeChildByTag(kTagTail); // a model that was the tailed hero before

    UpdateWeapon(model, weapon1, kTagWeapon1, false);
    UpdateWeapon(model, weapon2, kTagWeapon2, false);
    UpdateWeapon(model, weapon2, kTagGrenade, false);

    // updateWeaponVisible walks the weapon bone only, so the pistol on the forearm has to follow
    // shownSlot separately.
    if (pf::BoneSocket* forearm = GetBone(model, LeftForearm))
        if (pf::SceneNode* pistol = forearm->getChildByTag(kTagSecondPistol))
        {
            if (shownSlot != 1)
                pistol->setVisible(false);
            else if (weapon2 == kSecondPistolItem)
                pistol->setVisible(true);
        }
    updateWeaponVisible(model, shownSlot);

    // A null costume list is treated as five zeros, so the slots are still refreshed and not
    // skipped.
    const int noCostumes[5] = {};
    if (!costumes)
        costumes = noCostumes;
    // The list runs head, body, back, helmet, hair, the same order as the part index in
    // InitCostumeOption.
    Costume::UpdateHead(model, costumes[0], team, kTagHeadCostume);
    Costume::UpdateBody(model, costumes[1], kTagBodyCostume);
    Costume::UpdateBack(model, costumes[2], kTagBackCostume);
    Costume::UpdateHelmet(model, costumes[3], team, kTagHelmetCostume);
    Costume::UpdateHair(model, costumes[4], kTagHairCostume);

    getSubWeaponAnimation(anim, weapon2, shownSlot);
    // Has to follow UpdateBody, which starts a clip of its own on the body. With childFlag false
    // it also reaches the body costume under kTagBodyCostume and moves it to the requested clip.
    UpdateAnimation(model, anim, repeat, -1, false);
    // Comes after the parts are attached, because they were loaded with kWorldCamera, which a
    // different cameraMask has to replace.
    model->setCameraMask(cameraMask, true);
}

} // namespace UtilCharSprite
