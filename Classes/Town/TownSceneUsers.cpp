// Town users and their character models: the shared body with its team textures, hit boxes, helmet,
// tail, costumes, name plate, speech balloon, emoticon bubble, toys and the attachments the battle code
// uses on the same records; releasing them, and the lookups of users and dummy figures.
#include "System/InteractionSystem.h"
#include "Town/TownScene.h"

#include "Cloud/CameraData.h"
#include "Cloud/CharData.h"
#include "Cloud/GameData.h"
#include "Cloud/MapData.h"
#include "Cloud/NetData.h"
#include "Common/ItemUtil.h"
#include "Common/Manager.h"
#include "Common/MyClientData.h"
#include "Common/UserInfoManager.h"
#include "Common/UserInfor.h"
#include "Effects/CEffectMgr.h"
#include "Reference/ReferenceManager.h"
#include "System/Animate3DExtends.h"
#include "System/CharStatusCalculator.h"
#include "Town/CCharDummy.h"
#include "Town/TownToyObject.h"
#include "UI/Foundation/UIMediatorTown.h"
#include "UtilFunction/UtilAnimation.h"
#include "UtilFunction/UtilCharSprite.h"
#include "UtilFunction/UtilEffect.h"
#include "UtilFunction/UtilGUI.h"

#include "pf/Actions.h"
#include "pf/Ext.h"
#include "pf/Model3D.h"
#include "pf/Visual2D.h"

#include <cstdio>

namespace
{

// The camera mask put on the models and marks built here. Nodes added to a body later need it too,
// which is why it is set again after dressing.
constexpr std::uint16_t kWorldCamera = 2;
constexpr unsigned char kLastHero = 28;
constexpr unsigned char kTailHero = 11;
constexpr unsigned char kDepthSortHero = 21;
constexpr unsigned char kPlayerKind = 1;
constexpr unsigned char kTownHpMode = 17;
// Marks the idle loop on the body. LoadChar sets it and UpdateCostumeSpr passes it to
// UpdateAnimation, so both mean the same action.
constexpr int kIdleClipTag = 2000;
constexpr const char* kHeadBone = "ch02_Bip001 Head";
constexpr const char* kSpineBone = "ch02_Bip001 Spine";
// The record's helmet and hit-mark slots of pBodyModel.
constexpr int kHelmetNode = 0;
// Unlike the helmet, the hit mark hangs on the map layer and not on the body, so it outlives a
// reload of the model.
constexpr int kHitMarkNode = 1;
// These index btCostume, btCostumeVariant, pCostumeModel and kCostumeTypes alike, so the four must
// keep the same slot order.
constexpr int kHeadSlot = 0;
constexpr int kBodySlot = 1;
constexpr int kBackSlot = 2;
constexpr int kHelmetSlot = 3;
// Item type of each costume slot.
constexpr unsigned char kCostumeTypes[5] = {2, 3, 4, 6, 7};

const pf::Rect2 kJumpFrames[4] = {
    {400, 0, 100, 100}, {500, 0, 100, 100}, {600, 0, 100, 100}, {700, 0, 100, 100}};
// A point in texture pixels, not relative to the frame: in the first frame it lies 49 pixels in
// and 98 down.
const pf::Float2 kJumpPivot{449, 98};
const pf::Rect2 kHitMarkRect{820, 630, 100, 135};
const pf::Float2 kHitMarkPivot{872, 760};
// Team markers by set and team, with their pivots.
const pf::Rect2 kMarkerRects[2][2] = {{{150, 640, 20, 25}, {190, 640, 20, 25}},
                                      {{170, 665, 20, 25}, {210, 665, 20, 25}}};
// Within a set both teams' pivots sit at the same place in their rectangles. In set 0, (170 - 150)
// / 20 and (210 - 190) / 20 both give 1. ChangeCharacter relies on this: it swaps the rectangle
// and leaves the anchor alone.
const pf::Float2 kMarkerPivots[2][2] = {{{170, 653}, {210, 653}}, {{170, 678}, {210, 678}}};
const pf::Rect2 kBalloonFrameRect{500, 240, 220, 60};
const pf::Rect2 kEmoticonRect{0, 365, 80, 95};
const pf::Rgba8 kBalloonTextColour{105, 77, 77, 255};

// Any value other than 1, including 0, takes the second colour.
pf::Rgb8 TeamColour(unsigned char team)
{
    return team == 1 ? pf::Color3B::TORMO : pf::Color3B::SARN;
}

// Takes the node off its parent and clears the caller's pointer, which is passed by reference. A
// null pointer or a node without a parent is accepted.
void Forget(pf::SceneNode*& node)
{
    if (node && node->getParent())
        node->removeFromParent();
    node = nullptr;
}

// The team byte a model is coloured with: the hero's own byte, or the team byte for a hero outside
// the table.
unsigned char TeamOf(const UserInfor& user, unsigned char hero)
{
    return hero >= 1 && hero <= kLastHero ? user.btCharTeam[hero] : user.btTeam;
}

// Walks from model to data, material and diffuse texture, and gives null as soon as one of them is
// missing. The string belongs to the model's data, so it must not be kept longer than that.
const std::string* MaterialDiffuse(const pf::ModelNode* model, const char* material)
{
    const pf::ModelData* data = model ? model->getModelData() : nullptr;
    const pf::MaterialRecord* record = data ? data->FindMaterial(material) : nullptr;
    const pf::TextureRecord* texture = record ? record->FirstTexture(pf::TextureUsage::Diffuse) : nullptr;
    return texture ? &texture->file : nullptr;
}

// Team 1 wears the body and eye textures of the model's own materials.
void TextureTeamBody(pf::ModelNode* body)
{
    const std::string* skin = MaterialDiffuse(body, "ch02_03_body1");
    const std::string* eyes = MaterialDiffuse(body, "ch02_03_eye");
    // Meshes 1 and 2 share the eye texture and mesh 0 takes the skin. A material that is not found
    // leaves its meshes with the texture they were loaded with.
    if (eyes)
        for (std::size_t mesh : {1u, 2u})
            if (pf::MeshPart* part = body->getMeshByIndex(mesh))
                part->setTexture(*eyes);
    if (skin)
        if (pf::MeshPart* part = body->getMeshByIndex(0))
            part->setTexture(*skin);
}

// The model is loaded only to measure it and is not put in the scene. A file that fails to load
// gives an empty default box.
pf::Box3 BoxOf(const char* file)
{
    pf::ModelNode* model = pf::ModelNode::create(file);
    return model ? model->getLocalBox() : pf::Box3{};
}

// Hangs a collision model invisibly on a bone, so that it moves with the skeleton and can be found
// by its tag, and returns its box. If the bone is missing the box is still returned, but nothing
// is hung.
pf::Box3 HangHidden(pf::ModelNode* body, const char* file, const char* bone, int tag)
{
    pf::ModelNode* model = pf::ModelNode::create(file);
    if (!model)
        return pf::Box3{};
    if (pf::BoneSocket* socket = body->getAttachNode(bone))
    {
        socket->addChild(model, 0, tag);
        model->setCameraMask(kWorldCamera);
        model->setVisible(false);
    }
    return model->getLocalBox();
}

// An empty model holding one sprite of the rectangle, anchored on its pivot, hidden, on the layer.
pf::ModelNode* LayerMark(pf::LayerNode* layer, const pf::Rect2& rect, const pf::Float2& pivot, float scale)
{
    pf::ModelNode* holder = pf::ModelNode::create();
    if (pf::ImageNode* sprite = pf::ImageNode::create("effect1_a4.pvr.ccz", rect))
    {
        sprite->setAnchorPoint(TownScene::CenterToAnchorPoint(pivot, rect));
        // Tag 0 is how SetMarkRect finds the sprite again when the team changes.
        holder->addChild(sprite, 0, 0);
    }
    holder->setScale(scale);
    holder->setVisible(false);
    holder->setCameraMask(kWorldCamera);
    holder->setLightMask(1);
    if (layer)
        layer->addChild(holder);
    return holder;
}

// Changes the picture of a marker made by LayerMark. A null marker, or one whose sprite could not
// be created, is left as it is.
void SetMarkRect(pf::SceneNode* marker, const pf::Rect2& rect)
{
    if (auto* sprite = marker ? dynamic_cast<pf::ImageNode*>(marker->getChildByTag(0)) : nullptr)
        sprite->setTextureRect(rect);
}

// The plate is a child of the body and shares its scale: with the 0.4 set in LoadChar, a height of
// 22 becomes 8.8 on the layer. RefreshNickName finds plate and label again by the two tags.
void BuildNamePlate(pf::ModelNode* body, const UserInfor& user)
{
    pf::Billboard* plate = pf::Billboard::create();
    plate->setPosition3D(pf::Float3{0.0f, 22.0f, 0.0f});
    plate->setScale(0.2f);
    body->addChild(plate, 0, TownScene::kTagNamePlate);
    pf::Label* name = UtilGUI::CreateHighQualitySystemFont(
        user.szNickname, 15.0f, true, pf::Extent2{}, pf::TextHAlignment::Center, pf::TextVAlignment::Center);
    if (!name)
        return;
    name->setTextColor(pf::Rgba8(pf::Color3B::TORMO, 255));
    name->enableOutline(pf::Rgba8(pf::Color3B::SARN, 255), 5);
    name->setPosition(pf::Float2{});
    // The player's own name is hidden. This compares with MyClient, so MyClient must be set before
    // the model is loaded.
    name->setVisible(&user != UserInfoManager::MyClient);
    plate->addChild(name, 0, TownScene::kTagNameLabel);
}

// Builds the balloon hidden and with empty text; the two tags are the way back to it and its
// label.
void BuildSpeechBalloon(pf::ModelNode* body, bool mine)
{
    pf::Billboard* balloon = pf::Billboard::create();
    balloon->setPosition3D(pf::Float3{0.0f, mine ? 23.0f : 26.0f, 0.0f});
    balloon->setScale(0.1f);
    balloon->setVisible(false);
    body->addChild(balloon, 0, TownScene::kTagSpeechBalloon);
    // The fallback width in case the frame picture is missing: 220 + 50 = 270, which leaves the
    // text 270 - 20 = 250.
    float width = kBalloonFrameRect.size.width + 50.0f;
    if (pf::NineSliceImage* frame = pf::NineSliceImage::create("ui3_a8.pvr.ccz", kBalloonFrameRect))
    {
        pf::Extent2 size = frame->getContentSize();
        size.width += 50.0f;
        width = size.width;
        frame->setContentSize(size);
        // Set slightly back, so that the text at depth 0 is drawn in front of the frame.
        frame->setPosition3D(pf::Float3{0.0f, 0.0f, -0.1f});
        balloon->addChild(frame);
    }
    pf::Label* text =
        UtilGUI::CreateHighQualitySystemFont("", 15.0f, true, pf::Extent2{width - 20.0f, 0.0f},
                                             pf::TextHAlignment::Center, pf::TextVAlignment::Center);
    if (!text)
        return;
    text->setTextColor(kBalloonTextColour);
    text->setLineSpacing(-2.0f);
    text->setOverflow(pf::Label::Overflow::Shrink);
    text->setPosition(pf::Float2{0.0f, 4.0f});
    balloon->addChild(text, 0, TownScene::kTagSpeechLabel);
}

// The bubble, its frame (tag 2) and the emoticon (tag 1) each start at opacity 0, so all three
// must be faded in before the whole can be seen.
void BuildEmoticonBubble(pf::ModelNode* body)
{
    pf::Billboard* bubble = pf::Billboard::create("ui4_a8.pvr.ccz", kEmoticonRect);
    bubble->setAnchorPoint(pf::Float2{0.5f, 0.5f});
    bubble->setPosition3D(pf::Float3{0.0f, 15.0f, 0.0f});
    bubble->setScale(0.1f);
    bubble->setOpacity(0);
    body->addChild(bubble, 0, TownScene::kTagEmoticon);
    if (pf::ImageNode* frame = pf::ImageNode::create("ui4_a8.pvr.ccz", kEmoticonRect))
    {
        frame->setAnchorPoint(pf::Float2{0.0f, 0.5f});
        frame->setPosition3D(pf::Float3{90.0f, 70.0f, 0.0f});
        frame->setContentSize(pf::Extent2{80.0f * 1.1f, 95.0f * 1.1f});
        frame->setOpacity(0);
        bubble->addChild(frame, 0, 2);
    }
    pf::ImageNode* emoticon = pf::ImageNode::create();
    emoticon->setAnchorPoint(pf::Float2{0.0f, 0.5f});
    // A little in front of the frame, which lies at depth 0; the global order of 1 also puts it
    // after nodes of order 0.
    emoticon->setPosition3D(pf::Float3{95.0f, 77.0f, 0.1f});
    emoticon->setGlobalZOrder(1.0f);
    emoticon->setOpacity(0);
    bubble->addChild(emoticon, 0, 1);
}

} // namespace

// Turns a pivot in texture pixels into an anchor from 0 to 1. Texture y runs down and anchor y
// runs up, hence the 1 minus. The hit mark's pivot (872, 760) in (820, 630, 100, 135) gives x = 52
// / 100 = 0.52 and y = 1 - 130 / 135, about 0.04. An empty rectangle gives the centre instead of a
// division by zero.
pf::Float2 TownScene::CenterToAnchorPoint(const pf::Float2& pivot, const pf::Rect2& rect)
{
    const float w = rect.size.width;
    const float h = rect.size.height;
    if (w == 0.0f || h == 0.0f)
        return pf::Float2{0.5f, 0.5f};
    return pf::Float2{(pivot.x - rect.origin.x) / w, 1.0f - (pivot.y - rect.origin.y) / h};
}

// Fills the record for userSeq, loads its model and gives it full HP and barrier. The model comes
// without helmet or costumes: those are put on by UpdateChar or ChangeCharacter. The result is
// null when there is no user manager.
UserInfor* TownScene::AddUser(unsigned char hero, unsigned char country, unsigned char kind, unsigned char,
                              unsigned int userSeq, unsigned char, unsigned char team, bool stampJoinTime)
{
    UserInfoManager* users = Manager::User();
    if (!users)
        return nullptr;
    UserInfor* user = users->AllocUser(userSeq);
    const bool known = hero >= 1 && hero <= kLastHero;
    user->bVisible = true;
    user->btUserType = kind;
    user->uUserSeq = userSeq;
    user->btChar = known ? hero : 1;
    user->btCountry = country;
    user->bIsPlayer = true;
    user->btTeam = team;
    user->btStartTeam = team;
    // No table is indexed past its end: a hero outside 1-28 has no byte of its own.
    if (known)
        user->btCharTeam[hero] = team;

    // Has to come before LoadChar, which compares the user with MyClient for the name plate, the
    // balloon height and the toy icons. Offline or in single play the first player added becomes
    // MyClient; otherwise the sequence number must match the account's. Once set, it is not
    // replaced here.
    if (kind == kPlayerKind && UserInfoManager::MyClient == nullptr)
    {
        const bool mine = Cloud::NetData::GetIsOffline() || Cloud::GameData::GetIsSingle() ||
                          userSeq == Common::GetMyClientData()->uUserSeq;
        if (mine)
            UserInfoManager::MyClient = user;
    }

    // The record may still carry a model from an earlier use. Costumes, helmet and tail hang on
    // that body and go with it, so their pointers are only cleared. The jump effect, hit mark and
    // footprints hang on the layer and are kept for LoadChar to reuse.
    if (user->pCharModel)
    {
        if (user->pCharModel->getParent())
            user->pCharModel->removeFromParent();
        user->pCharModel = nullptr;
        for (auto*& node : user->pCostumeModel)
            node = nullptr;
        user->pBodyModel[kHelmetNode] = nullptr;
        user->pSkillEffectNode[UserInfor::kTailNode] = nullptr;
    }
    user->pCharModel = LoadChar(hero, user);

    user->fLaunchValue = 0.0f;
    user->vLaunchVelocity = pf::Float3{};
    // A hero outside 1-28 gets the HP and barrier of hero 1, the same hero that btChar falls back
    // to.
    const unsigned char maxima = known ? hero : 1;
    user->iMaxHP = CharStatusCalculator::GetMaxHP(maxima, kTownHpMode);
    user->sHP = static_cast<short>(user->iMaxHP);
    user->iMaxBarrier = CharStatusCalculator::GetMaxBarrier(maxima);
    user->sBarrier = static_cast<short>(user->iMaxBarrier);
    if (stampJoinTime)
        user->fJoinTime = Cloud::GameData::GetGameTime();
    return user;
}

// Builds the body that all heroes share and hangs on it whatever does not depend on the costume.
// The hero number is used only to pick the team. Nodes on the layer are created only if the record
// does not have them yet, so loading a second time does not double them.
pf::ModelNode* TownScene::LoadChar(unsigned char hero, UserInfor* user)
{
    if (!user)
        return nullptr;
    pf::ModelNode* body = pf::ModelNode::create(UtilCharSprite::kBodyModel);
    if (!body)
        return nullptr;
    const unsigned char team = TeamOf(*user, hero);
    pf::LayerNode* layer = Cloud::MapData::GetLayer();
    body->setRotation3D(pf::Float3{});
    body->setPosition3D(pf::Float3{});
    if (team == 1)
        TextureTeamBody(body);
    body->setTag(kTagBody);
    body->setCameraMask(kWorldCamera);
    body->setLightMask(1);
    if (layer)
        layer->addChild(body, 0, kTagBody);
    UtilCharSprite::CreateAndAttachShadow(body, 1, false);

    // Boxes 0 and 2 come from models that are only measured, boxes 1 and 3 from models hung on the
    // head and spine bones.
    user->obbHitBox[0] = pf::OBox3(BoxOf("collision_ch02_Head2.c3b"));
    user->obbHitBox[1] = pf::OBox3(HangHidden(body, "collision_ch02_Head1.c3b", kHeadBone, kTagHeadBox));
    user->obbHitBox[2] = pf::OBox3(BoxOf("collision_ch02_Spine2.c3b"));
    user->obbHitBox[3] = pf::OBox3(HangHidden(body, "collision_ch02_Spine1.c3b", kSpineBone, kTagSpineBox));

    // Children inherit this scale, so positions and sizes set on the parts of the body are in
    // unscaled body units.
    body->setScale(0.4f);
    if (Animate3DExtends* idle = UtilAnimation::CreateCharacterAnimate(0, static_cast<unsigned char>(0)))
    {
        pf::RepeatForever* loop = pf::RepeatForever::create(idle);
        loop->setTag(kIdleClipTag);
        body->runAction(loop);
    }

    // The effect hangs on the layer and stays in the record, so a reloaded model finds it here and
    // does not make another.
    if (!user->pSkillEffectNode[UserInfor::kJumpEffectNode])
        if (pf::Billboard* dust = CEffectMgr::CreateBillBoard("effect1_a4.pvr.ccz", kJumpFrames, kJumpPivot,
                                                              0.1f, 4, 0.05f, false))
        {
            user->pSkillEffectNode[UserInfor::kJumpEffectNode] = dust;
            if (layer)
                layer->addChild(dust);
        }
    if (!user->pBodyModel[kHitMarkNode])
    {
        pf::ModelNode* mark = pf::ModelNode::create();
        if (pf::ImageNode* sprite = pf::ImageNode::create("basic2_a4.pvr.ccz", kHitMarkRect))
        {
            sprite->setAnchorPoint(CenterToAnchorPoint(kHitMarkPivot, kHitMarkRect));
            mark->addChild(sprite, 0, 0);
        }
        mark->setScale(0.06f);
        mark->setVisible(false);
        mark->setCameraMask(kWorldCamera);
        mark->setLightMask(1);
        if (layer)
            layer->addChild(mark);
        user->pBodyModel[kHitMarkNode] = mark;
    }
    // The first marker stands for all of them: they are created together here and cleared together
    // in ReleaseUser.
    if (!user->pFootprint[0][0])
    {
        const int colour = team == 1 ? 1 : 0;
        for (int set = 0; set < 2; ++set)
            for (auto*& marker : user->pFootprint[set])
                marker = LayerMark(layer, kMarkerRects[set][colour], kMarkerPivots[set][colour], 0.05f);
    }

    BuildNamePlate(body, *user);
    BuildSpeechBalloon(body, user == UserInfoManager::MyClient);

    // The toy kinds run from 1 to 3, each with its own tag above kTagToyBase. A kind that cannot
    // be created is skipped and the others still follow.
    for (int kind = 1; kind <= 3; ++kind)
    {
        TownToyObject* toy = TownToyObject::Create(static_cast<TAG_TOY>(kind));
        if (!toy)
            continue;
        body->addChild(toy, 0, kTagToyBase + kind);
        if (toy->IsValidSpr3d())
            toy->AttachMesh(body);
        // Only the player's own toys get an icon in the UI.
        if (user == UserInfoManager::MyClient && mediator)
            mediator->CreateToyIcon(toy);
        if (kind == 2)
        {
            // Only toy 2 needs the key frame event. The old listener is removed first: overwriting
            // the map entry alone would leave it registered with no handle to remove it by.
            RemoveFrameListener(user->uUserSeq);
            m_mapFrameListeners[user->uUserSeq] = pf::EventRouter::Get().addCustomListener(
                pf::ClipPlayer::kKeyFrameEvent,
                [this](pf::CustomEvent& event) { AnimNotifyShowBalloonMesh(event); });
        }
    }

    BuildEmoticonBubble(body);
    // Everything on the body is seen by the world camera only.
    body->setCameraMask(kWorldCamera);
    return body;
}

// Takes off the old helmet, tail and the first two effect nodes, then puts on those of the given
// hero. With change true the hero is also stored in btChar, even when there is no body to dress.
// UpdateCharSpr passes false, since it dresses for the hero already stored.
void TownScene::DressHero(UserInfor* user, unsigned char hero, bool change)
{
    pf::ModelNode* body = user->pCharModel;
    Forget(user->pBodyModel[kHelmetNode]);
    Forget(user->pSkillEffectNode[UserInfor::kTailNode]);
    for (auto*& clip : user->pAnimation)
        clip = nullptr;
    for (int i = 0; i < 2; ++i)
        Forget(user->pEffectNode[i]);

    // Looked up for the new hero, because each hero has its own team byte in btCharTeam.
    const unsigned char team = TeamOf(*user, hero);
    if (change)
        user->btChar = hero;
    if (!body)
        return;
    char file[32];
    if (pf::ModelNode* helmet = pf::ModelNode::create(UtilCharSprite::GetHelmetFileName(hero)))
    {
        helmet->setRotation3D(pf::Float3{});
        helmet->setPosition3D(pf::Float3{});
        if (pf::BoneSocket* head = body->getAttachNode(kHeadBone))
            head->addChild(helmet, 0, UtilCharSprite::kTagHelmet);
        helmet->setCameraMask(kWorldCamera);
        helmet->setLightMask(1);
        // UpdateCharSpr later compares this number with btChar to see whether the helmet is still
        // the right one.
        UtilCharSprite::SetPartNumber(helmet, hero);
        helmet->setVisible(true);
        if (hero == kDepthSortHero)
            helmet->setDepthSortNearest(true);
        UtilCharSprite::UpdateCharColor(body, helmet, team, hero);
        user->pBodyModel[kHelmetNode] = helmet;
    }
    if (hero == kTailHero)
    {
        // Only hero 11 has a tail, so the name becomes tail11.c3b.
        std::snprintf(file, sizeof file, "tail%d.c3b", hero);
        if (pf::ModelNode* tail = pf::ModelNode::create(file))
        {
            tail->setRotation3D(pf::Float3{});
            tail->setPosition3D(pf::Float3{});
            if (pf::BoneSocket* spine = body->getAttachNode(kSpineBone))
                spine->addChild(tail, 0, UtilCharSprite::kTagTail);
            tail->setCameraMask(kWorldCamera);
            tail->setLightMask(1);
            UtilCharSprite::SetPartNumber(tail, hero);
            tail->setColor(TeamColour(team));
            user->pSkillEffectNode[UserInfor::kTailNode] = tail;
        }
    }
    // Set again because helmet and tail have joined the body since LoadChar set it.
    body->setCameraMask(kWorldCamera);
}

// Dresses the user as another hero and gives the footprints the colour of that hero's team, which
// can differ from the last one's. Costumes are not touched here.
void TownScene::ChangeCharacter(UserInfor* user, unsigned char hero)
{
    if (!user)
        return;
    DressHero(user, hero, true);
    if (!user->pFootprint[0][0])
        return;
    const int colour = TeamOf(*user, hero) == 1 ? 1 : 0;
    for (int set = 0; set < 2; ++set)
        for (pf::SceneNode* marker : user->pFootprint[set])
            SetMarkRect(marker, kMarkerRects[set][colour]);
}

// Dresses again only when the helmet does not carry the number of btChar, so calling it repeatedly
// costs little. With no helmet in the record it dresses every time.
void TownScene::UpdateCharSpr(UserInfor* user)
{
    if (!user || !user->pCharModel)
        return;
    pf::SceneNode* helmet = user->pBodyModel[kHelmetNode];
    if (helmet && UtilCharSprite::GetPartNumber(helmet) == user->btChar)
        return;
    DressHero(user, user->btChar, false);
}

// Brings the five costume slots in line with btCostume. A slot that already shows the right number
// is kept; any other is emptied and built anew. The helmet costume and the hero's own helmet
// exclude each other, so that slot also decides which of them is visible.
void TownScene::UpdateCostumeSpr(UserInfor* user)
{
    if (!user || !user->pCharModel)
        return;
    pf::ModelNode* body = user->pCharModel;
    pf::SceneNode* helmet = user->pBodyModel[kHelmetNode];
    // For hero 11 the helmet costume shows skin and eyes, so it copies the textures the body wears
    // now, which depend on the team; the tail is coloured to match. It reads the costume from the
    // record, so the slot must be filled before it is called.
    auto retextureTailHero = [user, body]()
    {
        auto* costume = dynamic_cast<pf::ModelNode*>(user->pCostumeModel[kHelmetSlot]);
        if (!costume || user->btChar != kTailHero)
            return;
        pf::MeshPart* skin = body->getMeshByIndex(0);
        pf::MeshPart* eyes = body->getMeshByIndex(1);
        if (pf::MeshPart* m = costume->getMeshByIndex(0); m && skin)
            m->setTexture(skin->getTextureFile());
        if (pf::MeshPart* m = costume->getMeshByIndex(3); m && eyes)
            m->setTexture(eyes->getTextureFile());
        if (pf::SceneNode* tail = user->pSkillEffectNode[UserInfor::kTailNode])
            tail->setColor(TeamColour(TeamOf(*user, user->btChar)));
    };
    for (int slot = 0; slot < 5; ++slot)
    {
        const unsigned char number = user->btCostume[slot];
        const unsigned char variant = user->btCostumeVariant[slot];
        pf::SceneNode*& node = user->pCostumeModel[slot];
        // A part with a variant other than 0 is always rebuilt, since only the number is stored on
        // the node and the variant cannot be compared.
        if (node && UtilCharSprite::GetPartNumber(node) == number && variant == 0)
        {
            // The costume may be unchanged while DressHero has just put on a new, visible helmet,
            // so the helmet is hidden again and the textures are copied once more.
            if (slot == kHelmetSlot && number != 0)
            {
                if (helmet)
                    helmet->setVisible(false);
                retextureTailHero();
            }
            continue;
        }
        Forget(node);
        const unsigned char type = kCostumeTypes[slot];
        const StItemData* item = ReferenceManager::Item.GetItemByNumType(number, type);
        if (!item)
        {
            // No item for this number: the hero's own helmet comes back into view in place of the
            // costume.
            if (slot == kHelmetSlot && helmet)
                helmet->setVisible(true);
            continue;
        }
        pf::ModelNode* costume = pf::ModelNode::create(item->m_szModelName);
        if (!costume)
            continue;
        // Back item 11 is turned 90 degrees about x; every other part keeps its own orientation.
        costume->setRotation3D(slot == kBackSlot && number == 11 ? pf::Float3{90.0f, 0.0f, 0.0f}
                                                                 : pf::Float3{});
        costume->setPosition3D(pf::Float3{});
        costume->setLightMask(1);
        pf::SceneNode* parent = nullptr;
        // The body part hangs on the body itself, the back part on a bone chosen by its number,
        // the rest on the head bone. A helmet number of 0 gets no parent and is therefore dropped
        // below.
        if (slot == kBodySlot)
            parent = body;
        else if (slot == kBackSlot)
            parent = body->getAttachNode(UtilCharSprite::GetBackAttachNodeNameByItemNum(number));
        else if (slot != kHelmetSlot || number != 0)
            parent = body->getAttachNode(kHeadBone);
        if (slot == kHelmetSlot && helmet)
            helmet->setVisible(number == 0);
        if (!parent)
            continue;
        // The body part follows the motion clips as child 0.
        parent->addChild(costume, 0, slot == kBodySlot ? 0 : slot + 4);
        if (slot == kHeadSlot && user->btChar == kDepthSortHero)
            costume->setDepthSortNearest(true);
        UtilCharSprite::CheckItemAndThenAlphaBlending(costume, type, number);
        UtilCharSprite::CheckItemRandomNum(costume, type, number, variant);
        // Stored before the call below, which finds the costume through the record.
        node = costume;
        if (slot == kHelmetSlot)
            retextureTailHero();
        costume->setCameraMask(kWorldCamera);
        // The number that the comparison at the top of the loop reads on the next call.
        UtilCharSprite::SetPartNumber(costume, number);
        const pf::ModelEntry* entry = pf::ModelBook::Get().Find(item->m_szModelName);
        // A costume plays its own clip in a loop only if its model has one and the item's
        // animation is not a skill animation.
        if (entry && !entry->clips.empty() && !UtilAnimation::Equip::IsSkillAnimation(number, type))
            if (pf::Clip3D* clip = pf::Clip3D::create(item->m_szModelName))
                if (Animate3DExtends* action = Animate3DExtends::create(clip))
                    costume->runAction(pf::RepeatForever::create(action));
    }
    // Runs on every call, also when no slot has changed, and sets the idle motion on the body with
    // its new parts in place.
    UtilCharSprite::UpdateAnimation(body, Cloud::CharData::GetCharacterAnimation(0, 0),
                                    UtilCharSprite::RepeatForever, kIdleClipTag);
}

// The order matters: DressHero makes the new helmet visible, and the costume step then hides it
// under a helmet costume and colours the new tail.
void TownScene::UpdateChar(UserInfor* user)
{
    UpdateCharSpr(user);
    UpdateCostumeSpr(user);
}

// Writes the record's current name into the existing plate. Nothing happens if the model, plate or
// label is missing.
void TownScene::RefreshNickName(UserInfor* user)
{
    if (!user || !user->pCharModel)
        return;
    pf::SceneNode* plate = user->pCharModel->getChildByTag(kTagNamePlate);
    if (auto* label = plate ? dynamic_cast<pf::Label*>(plate->getChildByTag(kTagNameLabel)) : nullptr)
        label->setString(user->szNickname);
}

// Undoes what the scene holds for a user: nodes, listener and the global pointers to the record.
// The record itself is left to the user manager. A null user is ignored.
void TownScene::ReleaseUser(UserInfor* user)
{
    if (!user)
        return;
    // Called while pCharModel still points to the model, since it is cleared further down.
    InteractionSystem::OnFigureModelGone(user->pCharModel);
    ItemUtil::ClearUserItems(*user);
    if (CEffectMgr::m_pThis)
        CEffectMgr::m_pThis->RemoveEffectDataByUserSeq(user->uUserSeq);

    const bool layer = Cloud::MapData::GetLayer() != nullptr;
    // Differs from Forget: without a map layer it leaves the node untouched and only clears the
    // pointer.
    auto forget = [layer](auto*& node)
    {
        if (layer && node && node->getParent())
            node->removeFromParent();
        node = nullptr;
    };
    // The carried grenade's effect billboard hangs on the grenade model.
    if (user->btThrow == 2)
        Forget(user->pEffectNode[6]);
    // The jump effect keeps its action as its user data.
    UtilEffect::DropKeptAction(user->pSkillEffectNode[UserInfor::kJumpEffectNode]);
    // This includes the tail, which is taken off while the body it hangs on still exists. The kept
    // jump action has to be dropped before this, as the pointer is gone afterwards.
    for (auto*& node : user->pSkillEffectNode)
        forget(node);
    for (auto*& node : user->pEffectNode)
        forget(node);
    for (auto*& node : user->pGrenadeModel)
        forget(node);
    forget(user->pIceModel);

    for (pf::SceneNode* node :
         {static_cast<pf::SceneNode*>(user->pBillboard[0]), static_cast<pf::SceneNode*>(user->pBillboard[1]),
          static_cast<pf::SceneNode*>(user->pWindBillboard)})
        UtilEffect::DropKeptAction(node);

    for (auto& set : user->pFootprint)
        for (auto*& marker : set)
            Forget(marker);
    Forget(user->pBodyModel[kHitMarkNode]);

    // Helmet and costumes are children of this model and leave with it, so only their pointers
    // need clearing below.
    forget(user->pCharModel);
    user->pBodyModel[kHelmetNode] = nullptr;
    for (auto*& node : user->pCostumeModel)
        node = nullptr;

    RemoveFrameListener(user->uUserSeq);
    // Neither MyClient nor the camera may go on pointing to a released record. With MyClient
    // cleared, the next AddUser can choose a new one.
    if (UserInfoManager::MyClient == user)
        UserInfoManager::MyClient = nullptr;
    if (Cloud::CameraData::GetCameraUserInformation() == user)
        Cloud::CameraData::SetCameraUserInformation(nullptr);

    for (auto*& spray : user->pSprayModel)
        Forget(spray);
    user->btSprayIndex = 0;
}

// Both the router and the map have to let go: the listener calls back into this scene, and the map
// holds the only handle for removing it. An unknown user is ignored.
void TownScene::RemoveFrameListener(unsigned int userSeq)
{
    const auto found = m_mapFrameListeners.find(userSeq);
    if (found == m_mapFrameListeners.end())
        return;
    pf::EventRouter::Get().removeListener(found->second);
    m_mapFrameListeners.erase(found);
}

// ReleaseUser is handed to the manager as a callback, so the scene gives up its nodes as part of
// the removal. ClearUsers does the same for the whole list.
void TownScene::RemoveGameUserList(unsigned int userSeq)
{
    if (UserInfoManager* users = Manager::User())
        users->RemoveUserByUserSeq(userSeq, [this](UserInfor& user) { ReleaseUser(&user); });
}

void TownScene::ClearUsers()
{
    if (UserInfoManager* users = Manager::User())
        users->ClearUsers([this](UserInfor& user) { ReleaseUser(&user); });
}

UserInfor* TownScene::FindUser(unsigned int userSeq) const
{
    UserInfoManager* users = Manager::User();
    return users ? users->GetUserByUserSeq(userSeq) : nullptr;
}

// Looks up by the manager's order and not by sequence number. Like FindUser, it gives null when
// there is no manager.
UserInfor* TownScene::FindUserByPosition(unsigned char order) const
{
    UserInfoManager* users = Manager::User();
    return users ? users->GetUserByOrder(order) : nullptr;
}

// Uses find and not the index operator, so asking for an unknown dummy adds no empty entry to the
// map.
CCharDummy* TownScene::FindDummy(unsigned int userSeq) const
{
    const auto it = m_mapDummy.find(userSeq);
    return it == m_mapDummy.end() ? nullptr : it->second;
}

// The predicate returns true to go on. The first dummy it refuses ends the walk and its key is
// returned; 0 means that none was refused. Empty entries are skipped without asking.
unsigned int TownScene::DummyMapForEachIf(const std::function<bool(CCharDummy&)>& predicate) const
{
    for (const auto& entry : m_mapDummy)
        if (entry.second && !predicate(*entry.second))
            return entry.first;
    return 0;
}
