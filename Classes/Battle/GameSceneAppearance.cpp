// Dressing a character model for its hero: helmet, tail, skill props, clips and start effects, the
// five costume slots, and the colours of the model's team; the duo partner's mark and place.
#include "Battle/GameScene.h"

#include "Cloud/GameData.h"
#include "Cloud/MapData.h"
#include "Common/Manager.h"
#include "Common/UserInfoManager.h"
#include "Common/UserInfor.h"
#include "Effects/EffectMgr.h"
#include "Reference/CItemRef.h"
#include "Reference/ItemData.h"
#include "Reference/ReferenceManager.h"
#include "System/Animate3DExtends.h"
#include "System/Grenade.h"
#include "UI/Game/UIBRHUD.h"
#include "UI/Game/UIBattleRoyalMiniMap.h"
#include "UtilFunction/UtilAnimation.h"
#include "UtilFunction/UtilCharSprite.h"
#include "UtilFunction/UtilEffect.h"
#include "UtilFunction/UtilTeam.h"

#include "pf/Actions.h"
#include "pf/Model3D.h"
#include "pf/Visual2D.h"
#include "pf/Widgets.h"

#include <cstdio>

namespace
{

using UtilCharSprite::GetPartNumber;
using UtilCharSprite::SetPartNumber;

constexpr std::uint16_t kWorldCamera = 2;
// Also the highest hero number UpdateCharSpr accepts. This hero gets no skill clip, its skill
// button is hidden, and its helmet and hair costumes are cleared.
constexpr unsigned char kNoSkillHero = 28;
constexpr unsigned char kTailHero = 11;
constexpr unsigned char kModeFreeForAll = 5;

// Record slots this file fills: the helmet is body node 0, the tail and the start effect are skill
// effect nodes 3 and 2, the skill mark is prop model 0, the shield's box is hit box 4.
constexpr int kHelmetNode = 0;
constexpr int kSkillMarkProp = 0;
constexpr int kShieldBox = 4;
constexpr int kPropCart = 3;
constexpr int kPropRunCart = 4;

// The position in the table is the slot number shared by pCostumeModel, btCostume and
// btCostumeVariant, so the order of the entries must not change on its own. itemType goes into the
// item lookup together with the costume number, and tag is the child tag on the parent node.
struct CostumeSlot
{
    unsigned char itemType;
    int tag;
};
// Head, body, back, helmet, hair. The body costume is made under tag 5 and then tagged 0, so that
// the motions find it as the model's companion.
constexpr CostumeSlot kCostumeSlots[5] = {{2, 4}, {3, 5}, {4, 6}, {6, 7}, {7, 8}};
constexpr int kBodySlot = 1;
constexpr int kBackSlot = 2;
constexpr int kHelmetSlot = 3;

// Colour 0 gives the first colour and any other value the second.
pf::Rgb8 TeamColour(unsigned char colour)
{
    return colour == 0 ? pf::Color3B::SARN : pf::Color3B::TORMO;
}

// Gives null both for a null node and for a node that is not a model, so callers need only one
// check.
pf::ModelNode* AsModel(pf::SceneNode* node)
{
    return dynamic_cast<pf::ModelNode*>(node);
}

// The sheet holds six icons per row, with rows 81 apart and icons 80 high. Hero 8 has index 7, so
// column 1 and row 1, which gives x 80 and y 81. The hero number must be at least 1.
pf::Rect2 HeroIconRect(unsigned char hero)
{
    const int index = hero - 1;
    return pf::Rect2{80.0f * static_cast<float>(index % 6), 81.0f * static_cast<float>(index / 6), 80.0f,
                     80.0f};
}

// An empty string stands for no model, no such mesh or no texture; SetMeshTexture ignores it, so
// the two can be chained without checks.
std::string MeshTexture(pf::ModelNode* model, std::size_t mesh)
{
    pf::MeshPart* part = model ? model->getMeshByIndex(mesh) : nullptr;
    return part ? part->getTextureFile() : std::string();
}

void SetMeshTexture(pf::ModelNode* model, std::size_t mesh, const std::string& texture)
{
    if (pf::MeshPart* part = model ? model->getMeshByIndex(mesh) : nullptr)
        if (!texture.empty())
            part->setTexture(texture);
}

// Both names are read before either is written, or the second write would only copy back what the
// first had just set. Calling it twice restores the start, so callers must run it once per change.
void SwapMeshTextures(pf::SceneNode* node, std::size_t a, std::size_t b)
{
    pf::ModelNode* model = AsModel(node);
    const std::string first = MeshTexture(model, a);
    const std::string second = MeshTexture(model, b);
    if (first.empty() && second.empty())
        return;
    SetMeshTexture(model, a, second);
    SetMeshTexture(model, b, first);
}

// The first diffuse texture of a material of a loaded model file.
const pf::TextureRecord* FileDiffuse(const std::string& file, std::size_t material)
{
    // Null when the file is not found in the cache, has no such material, or the material has no
    // diffuse texture; callers then leave the model's texture alone.
    const pf::ModelData* data = pf::ModelDataCache::Get().Find(file);
    const pf::MaterialRecord* record = data ? data->MaterialAt(material) : nullptr;
    return record ? record->FirstTexture(pf::TextureUsage::Diffuse) : nullptr;
}

// Colour team 1 wears the crosswise body pair; colour team 0 the textures of the model file itself.
void ApplyBodyColour(pf::ModelNode* model, unsigned char colour)
{
    if (!model)
        return;
    if (colour == 1)
    {
        UtilCharSprite::LoadDefaultTeamTextures();
        UtilCharSprite::ChangeBodyTextureByTeam(model, 1);
        return;
    }
    const pf::ModelData* data = model->getModelData();
    if (!data)
        return;
    // Meshes are paired by index, and the loop stops at the shorter of the two lists.
    for (std::size_t i = 0; i < model->getMeshCount() && i < data->Meshes().size(); ++i)
        model->getMeshByIndex(i)->setTexture(data->Meshes()[i].texture);
}

// Hero 11's helmet (or helmet costume) follows the body's first two meshes.
void FollowBodyMeshes(pf::ModelNode* part, pf::ModelNode* model)
{
    // The indices differ between the two models: body mesh 0 goes to part mesh 0, but body mesh 1
    // goes to part mesh 3. A missing model or texture on either side changes nothing.
    SetMeshTexture(part, 0, MeshTexture(model, 0));
    SetMeshTexture(part, 3, MeshTexture(model, 1));
}

// The helmets of these heroes carry one material per colour in their own file: material 0 for
// colour 0 and material 1 for colour 1.
bool HasHelmetMaterials(unsigned char hero)
{
    return hero == 15 || hero == 19 || hero == 20;
}

// Takes the slot by reference and clears it, so no record keeps pointing at a removed node. An
// empty slot or a node without a parent is fine.
void RemoveNode(pf::SceneNode*& node)
{
    if (node && node->getParent())
        node->removeFromParent();
    node = nullptr;
}

// The action is stored, not run, so the extra reference is what keeps it alive. It has to be given
// back before the node goes, which UpdateCharSpr does for the skill mark through DropKeptAction.
void KeepAction(pf::SceneNode* node, pf::Action* action)
{
    action->retain();
    node->setUserData(action);
}

// The start effect goes with the hero: effect-manager nodes are unregistered there; a begin effect
// made for the user into a skill pool leaves the pool first, or every rebuild would add one more.
void RemoveStartEffect(UserInfor& user)
{
    pf::SceneNode*& effect = user.pSkillEffectNode[UserInfor::kSkillEffectNode];
    if (!effect)
        return;
    EffectManager* effects = Manager::Effect();
    UtilEffect::Skill::ReleaseFromPool(effect);
    // A nonzero id means the effect manager knows the node and must remove it itself. Without an
    // id, or without a manager, the node is simply detached from its parent.
    if (const std::uint32_t id = effects ? effects->GetEffectID(effect) : 0)
        effects->RemoveEffect(id);
    else if (effect->getParent())
        effect->removeFromParent();
    effect = nullptr;
}

pf::Billboard* TemplateEffect(int key)
{
    EffectManager* effects = Manager::Effect();
    return effects ? effects->CreateEffect<pf::Billboard>(static_cast<EffectHelper::Key>(key)) : nullptr;
}

// The effect comes from one of two sources: the begin effect cache for the long list of heroes, or
// a template that is hung on the model or its right hand at once. Other heroes get none.
void BuildStartEffect(UserInfor& user, pf::ModelNode* model)
{
    const unsigned char hero = user.btChar;
    pf::SceneNode* effect = nullptr;
    switch (hero)
    {
    case 1:
    case 2:
    case 3:
    case 5:
    case 9:
    case 10:
    case 11:
    case 16:
    case 17:
    case 21:
    case 23:
    case 24:
        effect = UtilEffect::Skill::CacheBeginEffect(hero, user.btTeam);
        break;
    case 7:
        if ((effect = TemplateEffect(33)))
        {
            effect->setPosition3D(pf::Float3{7.2f, 25.0f, 4.8f});
            model->addChild(effect);
        }
        break;
    case 12:
        if ((effect = TemplateEffect(35)))
        {
            effect->setPosition3D(pf::Float3{0.0f, -1.0f, -5.0f});
            model->addChild(effect);
        }
        break;
    case 19:
        if ((effect = TemplateEffect(41)))
            if (pf::BoneSocket* hand = UtilCharSprite::GetBone(model, UtilCharSprite::RightHand))
                hand->addChild(effect);
        break;
    default:
        break;
    }
    // Hero 2's cached effect is additionally moved onto the left hand. If that bone is missing,
    // the effect stays in its pool with only its position changed.
    if (hero == 2 && effect)
    {
        effect->setPosition3D(pf::Float3{5.0f, -5.0f, -5.0f});
        if (pf::BoneSocket* hand = UtilCharSprite::GetBone(model, UtilCharSprite::LeftHand))
        {
            // On the model it goes with the model, so its pool lets it go.
            UtilEffect::Skill::ReleaseFromPool(effect);
            // Held across the move, because leaving the old parent may drop the last reference and
            // destroy the effect before the hand takes it.
            effect->retain();
            if (effect->getParent())
                effect->removeFromParent();
            hand->addChild(effect);
            effect->release();
        }
    }
    // Stored even when null, so the slot always matches the hero just built.
    user.pSkillEffectNode[UserInfor::kSkillEffectNode] = effect;
}

// Makes the mark hidden and tiny, with its action kept on the node and not started. Only heroes 2
// and 7 have one; for the others the slot stays as UpdateCharSpr cleared it.
void BuildSkillMark(UserInfor& user)
{
    const unsigned char hero = user.btChar;
    if (hero != 2 && hero != 7)
        return;
    pf::SceneNode* mark = pf::SceneNode::create();
    pf::TimedAction* action = nullptr;
    if (hero == 2)
    {
        if (pf::ImageNode* picture = pf::ImageNode::create("effect2_a8.pvr.ccz", pf::Rect2{830, 480, 70, 80}))
            mark->addChild(picture);
        // Once run, this leaves the mark up for 15 seconds and then hides it.
        action = pf::Sequence::create({pf::Delay::create(15.0f), pf::Hide::create()});
    }
    else
    {
        if (pf::ImageNode* picture = pf::ImageNode::create("effect5_a4.pvr.ccz", pf::Rect2{0, 880, 120, 120}))
            mark->addChild(picture);
        // The launcher's invoke time is its third skill value in the hero table.
        const float invoke = ReferenceManager::Character.GetArg3(7);
        // Once run, the mark grows from its starting scale of 0.01 to 0.6 over the invoke time and
        // then hides.
        action = pf::Sequence::create({pf::ScaleTo::create(invoke, 0.6f), pf::Hide::create()});
    }
    KeepAction(mark, action);
    mark->setScale(0.01f);
    mark->setVisible(false);
    mark->setCameraMask(kWorldCamera);
    // The mark hangs on the map layer and not on the character model, so it does not go away with
    // the model and has to be removed on its own.
    if (pf::LayerNode* layer = Cloud::MapData::GetLayer())
        layer->addChild(mark);
    user.pPropModel[kSkillMarkProp] = mark;
}

// Props start hidden; nothing in the building code shows them.
pf::ModelNode* LoadProp(const char* file)
{
    pf::ModelNode* prop = pf::ModelNode::create(file);
    if (!prop)
        return nullptr;
    prop->setRotation3D(pf::Float3{});
    prop->setPosition3D(pf::Float3{});
    prop->setCameraMask(kWorldCamera);
    prop->setVisible(false);
    prop->setTag(GameScene::kTagModelSkillProp);
    return prop;
}

// A prop on a bone (or on the model itself when bone is empty); none when the file does not load.
pf::ModelNode* HangProp(pf::ModelNode* model, const char* file, const char* bone)
{
    pf::ModelNode* prop = LoadProp(file);
    if (!prop)
        return nullptr;
    // The model is the fallback parent, so a prop whose bone is not found is still attached and
    // recorded.
    pf::SceneNode* parent = model;
    if (bone && *bone)
        if (pf::BoneSocket* socket = model->getAttachNode(bone))
            parent = socket;
    parent->addChild(prop, 0, GameScene::kTagModelSkillProp);
    return prop;
}

constexpr const char* kLeftHand = "ch02_Bip001 L Hand";
constexpr const char* kRightHand = "ch02_Bip001 R Hand";
constexpr const char* kLeftForearm = "ch02_Bip001 L Forearm";

// Props are built once per hero and kept: UpdateCharSpr does not remove them on a hero change, so
// coming back to an earlier hero finds them in their slots.
void BuildProps(UserInfor& user, pf::ModelNode* model)
{
    const unsigned char hero = user.btChar;
    // Hero numbers start at 1, so hero 1 uses index 0. The range check in UpdateCharSpr keeps this
    // index from going below zero.
    pf::SceneNode*& single = user.pHeroModel[hero - 1];
    // Returns the prop only when it has just been made. For one that already exists it returns
    // null, so the set-up in the cases below runs a single time.
    auto once = [&single, model](const char* file, const char* bone) -> pf::ModelNode*
    {
        if (single)
            return nullptr;
        pf::ModelNode* prop = HangProp(model, file, bone);
        single = prop;
        return prop;
    };
    switch (hero)
    {
    case 4:
        once("telescope01.c3b", kLeftHand);
        break;
    case 6:
        if (pf::ModelNode* shield = once("shield01.c3b", kLeftForearm))
        {
            shield->setRotation3D(pf::Float3{-26.0f, 27.0f, 34.0f});
            shield->setOpacity(200);
            shield->setForceDepthWrite(true);
            // The hit box is taken from the shield's own local box, so it exists only after the
            // shield has loaded.
            user.obbHitBox[kShieldBox] = pf::OBox3(shield->getLocalBox());
        }
        break;
    case 7:
        // With no bone given, the mortar sits on the model itself. Its clip is kept on the node to
        // be started later.
        if (pf::ModelNode* mortar = once("mortar01.c3b", nullptr))
            if (pf::Clip3D* clip = pf::Clip3D::create("mortar01.c3b"))
                if (Animate3DExtends* action = Animate3DExtends::create(clip))
                    KeepAction(mortar, action);
        break;
    case 9:
        once("hook01.c3b", kLeftHand);
        break;
    case 20:
        once("staff1.c3b", kRightHand);
        break;
    case 21:
        once("controller1.c3b", kRightHand);
        break;
    case 24:
        once("fryingpan1.c3b", kRightHand);
        break;
    case 25:
        once("hammer1.c3b", kRightHand);
        break;
    case 26:
        once("wateringcan1.c3b", kRightHand);
        break;
    case 10:
    case 11:
    case 18:
    {
        // Two neighbouring slots per hero: hero 10 uses 18 and 19, hero 11 uses 20 and 21, hero 18
        // uses 34 and 35. Each is checked separately, so a half that failed to load is tried again
        // on the next build.
        pf::SceneNode*& first = user.pHeroPartModel[(hero - 1) * 2];
        pf::SceneNode*& second = user.pHeroPartModel[(hero - 1) * 2 + 1];
        const char* fileA = hero == 10 ? "big_pistol01.c3b" : hero == 11 ? "cat_glove01.c3b" : "blade01a.c3b";
        const char* fileB = hero == 10 ? "big_pistol01.c3b" : hero == 11 ? "cat_glove01.c3b" : "blade01b.c3b";
        if (!first)
        {
            // The blades go right then left; the pistols and gloves left (turned over) then right.
            first = HangProp(model, fileA, hero == 18 ? kRightHand : kLeftHand);
            if (first && hero == 18)
                first->setPosition3D(pf::Float3{0.0f, 0.1f, 0.0f});
            else if (first)
                first->setRotation3D(pf::Float3{180.0f, 0.0f, 0.0f});
        }
        if (!second)
            second = HangProp(model, fileB, hero == 18 ? kLeftHand : kRightHand);
        // Outside the creation checks on purpose: gloves kept from an earlier build must also take
        // the present colour.
        if (hero == kTailHero)
            for (pf::SceneNode* glove : {first, second})
                if (glove)
                    glove->setColor(TeamColour(user.btStartTeam));
        break;
    }
    default:
        break;
    }
}

// Hero 11's helmet costume takes the body's textures; the tail then follows the team, not the colour.
void ApplyTailHeroCostume(UserInfor& user)
{
    // Does nothing for other heroes or without a helmet costume, so both UpdateCostumeSpr and
    // ChangeCharTeamColor can call it unconditionally.
    if (user.btChar != kTailHero)
        return;
    pf::ModelNode* costume = AsModel(user.pCostumeModel[kHelmetSlot]);
    if (!costume)
        return;
    FollowBodyMeshes(costume, user.pCharModel);
    // Colour and team can differ: in mode 5 with the local user on team 0, another user of team 0
    // is drawn in colour 1, yet this tail takes the colour for team 0.
    if (pf::SceneNode* tail = user.pSkillEffectNode[UserInfor::kTailNode])
        tail->setColor(TeamColour(user.btTeam));
}

bool HoldsClip(const std::string& file)
{
    const pf::ModelEntry* entry = pf::ModelBook::Get().Find(file);
    return entry && !entry->clips.empty();
}

// Handles both kinds of picture node; null or any other type is ignored, so callers can pass the
// result of getChildByTag directly. A nine-slice image gets its own file set again together with
// the new rectangle.
void SetRect(pf::SceneNode* node, const pf::Rect2& rect)
{
    if (auto* image = dynamic_cast<pf::ImageNode*>(node))
        image->setTextureRect(rect);
    else if (auto* slices = dynamic_cast<pf::NineSliceImage*>(node))
        slices->setTexture(slices->getFile(), rect);
}

} // namespace

// Rebuilds everything that depends on the hero: it first clears what the previous hero left, then
// makes the new parts in the user's current colour.
void GameScene::UpdateCharSpr(UserInfor* user)
{
    if (!user || !user->pCharModel)
        return;
    pf::ModelNode* model = user->pCharModel;
    const unsigned char hero = user->btChar;
    // Later code indexes arrays with hero - 1, so 0 must not get past this point.
    if (hero < 1 || hero > kNoSkillHero)
        return;
    // The number on the recorded helmet tells which hero the model is dressed for, which makes
    // repeated calls cheap. With no helmet recorded, the whole build runs again.
    if (user->pBodyModel[kHelmetNode] && GetPartNumber(user->pBodyModel[kHelmetNode]) == hero)
        return;

    RemoveNode(user->pBodyModel[kHelmetNode]);
    RemoveNode(user->pSkillEffectNode[UserInfor::kTailNode]);
    // All clip slots are cleared because most heroes fill only the first; after hero 4, the next
    // hero would otherwise keep its second clip.
    for (auto*& clip : user->pAnimation)
        clip = nullptr;
    RemoveStartEffect(*user);
    // Must come before RemoveNode, which clears the slot and with it the way to the kept action.
    UtilEffect::DropKeptAction(user->pPropModel[kSkillMarkProp]);
    RemoveNode(user->pPropModel[kSkillMarkProp]);

    // The skill button belongs to the local player's screen, so other users' hero changes must not
    // touch it.
    if (user == UserInfoManager::MyClient)
        if (auto* button = dynamic_cast<pf::Button*>(getChildByTag(kTagSkillButton)))
        {
            button->setVisible(hero != kNoSkillHero);
            if (hero != kNoSkillHero)
                if (auto* icon = dynamic_cast<pf::ImageNode*>(button->getChildByTag(0)))
                {
                    icon->setTexture("basic7_a4.pvr.ccz");
                    icon->setTextureRect(HeroIconRect(hero));
                    const pf::Extent2 size = button->getContentSize();
                    icon->setPosition(pf::Float2{size.width / 2.0f, size.height / 2.0f});
                }
        }

    // btStartTeam holds the colour last applied by ChangeCharTeamColor, so new parts match the
    // textures the body already wears.
    const unsigned char colour = user->btStartTeam;
    const std::string helmetFile = UtilCharSprite::GetHelmetFileName(hero);
    if (pf::ModelNode* helmet = pf::ModelNode::create(helmetFile))
    {
        helmet->setRotation3D(pf::Float3{});
        helmet->setPosition3D(pf::Float3{});
        if (pf::BoneSocket* head = model->getAttachNode("ch02_Bip001 Head"))
            head->addChild(helmet, 0, UtilCharSprite::kTagHelmet);
        helmet->setCameraMask(kWorldCamera);
        // This number is what the check at the top compares on the next call.
        SetPartNumber(helmet, hero);
        if (hero == 21)
            helmet->setForceDepthWrite(true);
        // Colour 0 needs no work, because a freshly loaded helmet already has the textures of its
        // file.
        if (colour == 1)
        {
            if (hero == kTailHero)
                FollowBodyMeshes(helmet, model);
            else if (HasHelmetMaterials(hero))
                if (const pf::TextureRecord* texture = FileDiffuse(helmetFile, 1))
                    helmet->setTexture(texture->file);
        }
        user->pBodyModel[kHelmetNode] = helmet;
    }

    if (hero == kTailHero)
    {
        char file[32];
        std::snprintf(file, sizeof file, "tail%d.c3b", hero);
        if (pf::ModelNode* tail = pf::ModelNode::create(file))
        {
            if (pf::BoneSocket* spine = model->getAttachNode("ch02_Bip001 Spine"))
                spine->addChild(tail, 0, UtilCharSprite::kTagTail);
            tail->setCameraMask(kWorldCamera);
            SetPartNumber(tail, hero);
            tail->setColor(TeamColour(colour));
            user->pSkillEffectNode[UserInfor::kTailNode] = tail;
        }
    }

    if (hero != kNoSkillHero)
    {
        char file[40];
        // The number is padded to two digits. Hero 4 gets ch02_01_skill04.c3b in slot 0 and
        // ch02_01_skill04_2.c3b in slot 1. Hero 6 also has a _1 file, which goes into slot 2, so
        // the suffixes do not match the slot numbers.
        std::snprintf(file, sizeof file, "ch02_01_skill%02d.c3b", hero);
        user->pAnimation[0] = pf::Clip3D::create(file);
        if (hero == 4 || hero == 6)
        {
            std::snprintf(file, sizeof file, "ch02_01_skill%02d_2.c3b", hero);
            user->pAnimation[1] = pf::Clip3D::create(file);
        }
        if (hero == 6)
        {
            std::snprintf(file, sizeof file, "ch02_01_skill%02d_1.c3b", hero);
            user->pAnimation[2] = pf::Clip3D::create(file);
        }
    }

    BuildStartEffect(*user, model);
    BuildSkillMark(*user);
    BuildProps(*user, model);
    model->setCameraMask(kWorldCamera);
}

// Brings the five slots in line with the user's costume numbers, then puts the body costume in
// step with the model.
void GameScene::UpdateCostumeSpr(UserInfor* user)
{
    if (!user || !user->pCharModel)
        return;
    pf::ModelNode* model = user->pCharModel;
    for (int slot = 0; slot < 5; ++slot)
    {
        const CostumeSlot& kind = kCostumeSlots[slot];
        pf::SceneNode*& node = user->pCostumeModel[slot];
        // A costume is kept only when its number matches and its variant is 0; one with a variant
        // is rebuilt on each call.
        if (node && GetPartNumber(node) == user->btCostume[slot] && user->btCostumeVariant[slot] == 0)
            continue;
        // The old costume goes before the lookups, so a number without an item, or a model that
        // fails to load, leaves the slot empty and not wrongly filled.
        RemoveNode(node);
        // This writes to the user record itself, not to a local copy, so the cleared numbers stay
        // cleared if the hero changes later.
        if (user->btChar == kNoSkillHero && slot >= kHelmetSlot)
            user->btCostume[slot] = 0;

        const int number = user->btCostume[slot];
        const StItemData* item = ReferenceManager::Item.GetItemByNumType(number, kind.itemType);
        if (!item)
            continue;
        pf::ModelNode* costume = pf::ModelNode::create(item->m_szModelName);
        if (!costume)
            continue;
        costume->setRotation3D(slot == kBackSlot && number == 11 ? pf::Float3{90.0f, 0.0f, 0.0f}
                                                                 : pf::Float3{});
        costume->setPosition3D(pf::Float3{});
        costume->setLightMask(1);

        pf::SceneNode* parent = nullptr;
        switch (slot)
        {
        case kBodySlot:
            parent = model;
            break;
        case kBackSlot:
            parent = model->getAttachNode(UtilCharSprite::GetBackAttachNodeNameByItemNum(number));
            break;
        default:
            parent = model->getAttachNode("ch02_Bip001 Head");
            break;
        }
        // Without a place to hang it the costume is not recorded, and the slot stays null.
        if (!parent)
            continue;
        parent->addChild(costume, 0, kind.tag);
        if (slot == kBodySlot)
            costume->setTag(kTagModelCompanion);
        // The hero's helmet is hidden and not removed, because UpdateCharSpr still reads the hero
        // number from it.
        if (slot == kHelmetSlot && user->pBodyModel[kHelmetNode])
            user->pBodyModel[kHelmetNode]->setVisible(false);
        UtilCharSprite::CheckItemAndThenAlphaBlending(costume, kind.itemType, number);
        UtilCharSprite::CheckItemRandomNum(costume, kind.itemType, number, user->btCostumeVariant[slot]);
        // Must be stored before the next call, which looks the helmet costume up in this slot.
        node = costume;
        if (slot == kHelmetSlot)
            ApplyTailHeroCostume(*user);

        costume->setCameraMask(kWorldCamera);
        // The number compared at the top of the loop on the next call.
        SetPartNumber(costume, number);
        if (HoldsClip(item->m_szModelName) &&
            !UtilAnimation::Equip::IsSkillAnimation(static_cast<unsigned char>(number), kind.itemType))
            if (pf::Clip3D* clip = pf::Clip3D::create(item->m_szModelName))
                if (Animate3DExtends* action = Animate3DExtends::create(clip))
                    costume->runAction(pf::RepeatForever::create(action));
    }

    // The body costume moves with the model's idle clip.
    pf::SceneNode* body = model->getChildByTag(kTagModelCompanion);
    pf::Action* idle = model->getActionByTag(kTagMotionClip);
    if (body && idle)
    {
        // The old motion is stopped first, so that two with the same tag never run together on the
        // costume. The clip is cloned because the original is already running on the model. This
        // also runs when the body costume was kept.
        body->stopActionByTag(kTagMotionClip);
        pf::Action* copy = idle->clone();
        copy->setTag(kTagMotionClip);
        body->runAction(copy);
    }
}

// Gives the colour to draw a user in, which is not always the team. With custom teams, everyone
// gets 0. In mode 5, everyone but the local user gets the opposite of the local team, so with the
// local user on team 1 all others are 0.
unsigned char GameScene::GetUserCharColor(const UserInfor* user) const
{
    if (!user || Cloud::GameData::GetIsUseCustomTeam())
        return 0;
    const UserInfor* me = UserInfoManager::MyClient;
    if (Cloud::MapData::GetMode() == kModeFreeForAll && me && user != me)
        return me->btTeam == 0 ? 1 : 0;
    return user->btTeam;
}

// Repaints everything that shows the team, but only when the colour differs from the one last
// applied.
void GameScene::ChangeCharTeamColor(UserInfor& user)
{
    const unsigned char colour = GetUserCharColor(&user);
    // More than a shortcut: the cart textures below are swapped and not set, so a second run with
    // the same colour would turn them back.
    if (colour == user.btStartTeam)
        return;
    pf::ModelNode* model = user.pCharModel;
    // The body comes first, because hero 11's helmet copies its textures from the body meshes.
    ApplyBodyColour(model, colour);

    pf::ModelNode* helmet = AsModel(user.pBodyModel[kHelmetNode]);
    if (user.btChar == kTailHero)
    {
        FollowBodyMeshes(helmet, model);
        if (pf::SceneNode* tail = user.pSkillEffectNode[UserInfor::kTailNode])
            tail->setColor(TeamColour(colour));
        // Slots 20 and 21, the same pair BuildProps fills for hero 11.
        for (int i = 0; i < 2; ++i)
            if (pf::SceneNode* glove = user.pHeroPartModel[(kTailHero - 1) * 2 + i])
                glove->setColor(TeamColour(colour));
    }
    else if (helmet && HasHelmetMaterials(user.btChar))
        if (const pf::TextureRecord* texture = FileDiffuse(helmet->getFile(), colour))
            helmet->setTexture(texture->file);

    // The two footprint sets have their own pictures, and in both the colour 1 version lies 40 to
    // the right of the colour 0 one.
    for (pf::SceneNode* print : user.pFootprint[0])
        if (print)
            SetRect(print->getChildByTag(0),
                    colour == 1 ? pf::Rect2{190, 640, 20, 25} : pf::Rect2{150, 640, 20, 25});
    for (pf::SceneNode* print : user.pFootprint[1])
        if (print)
            SetRect(print->getChildByTag(0),
                    colour == 1 ? pf::Rect2{210, 665, 20, 25} : pf::Rect2{170, 665, 20, 25});

    if (model)
    {
        if (pf::SceneNode* plate = model->getChildByTag(kTagModelNamePanel))
        {
            if (auto* name = dynamic_cast<pf::Label*>(plate->getChildByTag(6)))
            {
                name->setTextColor(pf::Rgba8(TeamColour(colour), 255));
                // The outline takes the opposite team's colour, so the name stands out from its
                // own border.
                name->enableOutline(pf::Rgba8(TeamColour(colour == 0 ? 1 : 0), 255), 1);
            }
            SetRect(plate->getChildByTag(2),
                    colour == 1 ? pf::Rect2{870, 252, 75, 14} : pf::Rect2{870, 225, 75, 14});
            const pf::Rect2 fill = colour == 1 ? pf::Rect2{876, 266, 61, 13} : pf::Rect2{876, 239, 61, 13};
            // Children 0 and 1 share one rectangle, so they must be changed together.
            SetRect(plate->getChildByTag(0), fill);
            SetRect(plate->getChildByTag(1), fill);
        }
        if (pf::SceneNode* pump = model->getChildByTag(kTagModelPumpMark))
            SetRect(pump->getChildByTag(0),
                    colour == 1 ? pf::Rect2{330, 400, 90, 90} : pf::Rect2{240, 400, 90, 90});
        SetRect(model->getChildByTag(kTagModelItemMark),
                colour == 1 ? pf::Rect2{240, 620, 120, 150} : pf::Rect2{360, 620, 120, 150});
    }

    // A grenade skin keeps its own look; only the plain grenade is recoloured, by tint on the
    // first model and by texture on the first mesh of the second.
    if (!Grenade::IsSkin(user.btThrow))
    {
        if (pf::ModelNode* base = user.pGrenadeModel[0])
            base->setColor(TeamColour(colour));
        if (pf::ModelNode* grenade = user.pGrenadeModel[1])
            if (pf::MeshPart* mesh = grenade->getMeshByIndex(0))
                mesh->setTexture(colour == 1 ? "brown01_diff.png" : "white01_diff.png");
    }
    // Meshes 0 and 3 trade textures on each colour change; a cart that is not there is skipped.
    SwapMeshTextures(user.pPropModel[kPropCart], 0, 3);
    SwapMeshTextures(user.pPropModel[kPropRunCart], 0, 3);
    // Has to follow the tail colouring above, since with a helmet costume the tail takes the
    // team's colour instead.
    ApplyTailHeroCostume(user);
    // Written last: it is the record that the early return compares with and that UpdateCharSpr
    // builds new parts from.
    user.btStartTeam = colour;
}

// Passes the duo partner's position and facing to the mini-map, and ignores calls for any other
// user.
void GameScene::UpdateCustomTeamPosition(UserInfor* user)
{
    const UserInfor* me = UserInfoManager::MyClient;
    // An index of 0 means there is no partner, so it must not be matched against a user's sequence
    // number.
    const unsigned int partner = Cloud::GameData::GetCustomTeamIndex();
    if (!user || !me || user == me || partner == 0 || user->uUserSeq != partner ||
        !Cloud::GameData::GetIsUseCustomTeam() || !user->pCharModel)
        return;
    // The mini-map lives in the battle-royale HUD, not among the scene's children.
    if (UIBattleRoyalMiniMap* map = m_pUIBRHUD != nullptr ? m_pUIBRHUD->GetMiniMap() : nullptr)
        map->SetTeamMemberInfo(user->vPosition, user->pCharModel->getNodeToWorldTransform().back());
}

// With custom teams on, the name plate is shown only over users on the local user's team, and the
// mark on it follows the same rule. Without custom teams the plate is left untouched.
void GameScene::UpdateCustomTeamMark(UserInfor* user)
{
    const UserInfor* me = UserInfoManager::MyClient;
    if (!user || !me || user == me || !Cloud::GameData::GetIsUseCustomTeam() || !user->pCharModel)
        return;
    pf::SceneNode* plate = user->pCharModel->getChildByTag(kTagModelNamePanel);
    if (!plate)
        return;
    const bool same = UtilTeam::IsSameTeam(user, me);
    plate->setVisible(same);
    if (pf::SceneNode* mark = plate->getChildByTag(5))
        mark->setVisible(same);
}
