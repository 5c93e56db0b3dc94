// Registering a user in the battle and building its character model: the shared body, the boxes of
// the hit tests, the name plate, the marks and bars over the head, the mode props and the effect
// billboards that follow the user.
#include "Battle/GameScene.h"

#include "App/GameSoundMgr.h"
#include "Cloud/GameData.h"
#include "Cloud/MapData.h"
#include "Cloud/NetData.h"
#include "Common/AssertLog.h"
#include "Common/Manager.h"
#include "Common/MyClientData.h"
#include "Common/UserInfoManager.h"
#include "Common/UserInfor.h"
#include "Effects/CEffectMgr.h"
#include "Effects/EffectMgr.h"
#include "System/Animate3DExtends.h"
#include "System/CharStatusCalculator.h"
#include "UtilFunction/UtilAnimation.h"
#include "UtilFunction/UtilCharSprite.h"
#include "UtilFunction/UtilEffect.h"
#include "UtilFunction/UtilGUI.h"
#include "UtilFunction/UtilModeCommon.h"

#include "pf/Actions.h"
#include "pf/Model3D.h"
#include "pf/Visual2D.h"

#include <cstring>

namespace
{

constexpr std::uint16_t kWorldCamera = 2;
// Highest hero number AddUser accepts. Anything outside 1 to 28 is replaced by hero 1 before the
// record, the icon or the maxima are worked out from it.
constexpr unsigned char kLastHero = 28;
constexpr unsigned char kBotKind = 2;
constexpr unsigned char kPlayerKind = 1;
// AddUser writes this into route entries 3 to 5 of the record on every call, so a reused record
// does not carry old values there.
constexpr unsigned char kNoRoute = 255;
constexpr float kModelScale = 0.4f;

// Slots of the record's prop models: holder, pump, running pump, cart, running cart.
constexpr int kPropPump = 1;
constexpr int kPropRunPump = 2;
constexpr int kPropCart = 3;
constexpr int kPropRunCart = 4;
// The record's skill effect nodes this builder fills: the jump effect and the pull effect.
// The record's hit boxes: head, head on its bone, body, body on its bone.
constexpr int kBoxHead = 0;
constexpr int kBoxHeadBone = 1;
constexpr int kBoxSpine = 2;
constexpr int kBoxSpineBone = 3;
// Freeze and thaw billboards of the record.
// Body node 1 is the fallen body.
constexpr int kDeadBodyNode = 1;

// The grenade effect templates in creation order, and the record slot each goes to.
constexpr int kGrenadeEffects[7][2] = {{58, 3}, {59, 0}, {60, 1}, {61, 2}, {62, 4}, {63, 5}, {64, 6}};
// Only the last one stays off the map layer: it hangs on a grenade model.
constexpr int kGrenadeEffectsOnLayer = 6;

// Stage types that start without the start call.
constexpr unsigned char kQuietStageA = 1;
constexpr unsigned char kQuietStageB = 5;

// The centre is given in sheet pixels, in the same space as the rect, not relative to the rect.
// The left footprint of team 0, for example, has its rect at (150, 640) sized 20 by 25 and its
// centre at (170, 653), which is its right edge, 13 pixels below the top.
pf::Float2 Anchor(const pf::Float2& centre, const pf::Rect2& rect)
{
    return GameScene::CenterToAnchorPoint(centre, rect);
}

// Hands the node back so that a create call can be wrapped directly. A null from a failed load
// passes through, and the caller still has to test for it.
template <class T> T* Mask(T* node)
{
    if (node)
        node->setCameraMask(kWorldCamera);
    return node;
}

// Keeps the action (retained) as the node's user data.
void KeepAction(pf::SceneNode* node, pf::Action* action)
{
    if (!node || !action)
        return;
    // User data is a bare pointer that holds no reference, so this retain keeps an action alive
    // while nothing runs it. It has to be balanced when the node is given up, which is why
    // RemoveLayerParts calls DropKeptAction on such nodes before it forgets them.
    action->retain();
    node->setUserData(action);
}

// A model with its stored repeating clip, hidden, as a child of the character.
pf::ModelNode* LoadProp(pf::ModelNode* model, const char* file, int clipType)
{
    pf::ModelNode* prop = Mask(pf::ModelNode::create(file));
    if (!prop)
        return nullptr;
    // A negative clip type means the prop has no clip of its own, as with the standing cart, which
    // passes -1. The clip is stored in the user data and not started here.
    if (clipType >= 0)
        if (Animate3DExtends* clip = UtilAnimation::CreateCharacterAnimate(
                static_cast<unsigned char>(clipType), static_cast<unsigned char>(0)))
            KeepAction(prop, pf::RepeatForever::create(clip));
    prop->setVisible(false);
    model->addChild(prop);
    return prop;
}

void SwapMeshTextures(pf::ModelNode* model, std::size_t a, std::size_t b)
{
    pf::MeshPart* first = model ? model->getMeshByIndex(a) : nullptr;
    pf::MeshPart* second = model ? model->getMeshByIndex(b) : nullptr;
    if (!first || !second)
        return;
    // The name is copied before the first mesh is changed. Without the copy both meshes would end
    // up with the second one's texture.
    const std::string texture = first->getTextureFile();
    first->setTexture(second->getTextureFile());
    second->setTexture(texture);
}

pf::Box3 ModelBox(const char* file)
{
    // This model is created just to be measured and is never added to the scene. A file that fails
    // to load gives a default box instead of stopping the build.
    pf::ModelNode* model = pf::ModelNode::create(file);
    return model ? model->getLocalBox() : pf::Box3{};
}

// The collision mesh hung hidden on its bone; its box is returned.
pf::Box3 AttachCollision(pf::ModelNode* model, const char* file, const char* bone, int tag)
{
    pf::ModelNode* mesh = Mask(pf::ModelNode::create(file));
    if (!mesh)
        return pf::Box3{};
    mesh->setVisible(false);
    // If the skeleton has no such bone the mesh is not attached, yet its box is still returned, so
    // a hit box value alone does not prove that the tagged node exists under the model.
    if (pf::BoneSocket* socket = model->getAttachNode(bone))
        socket->addChild(mesh, 0, tag);
    return mesh->getLocalBox();
}

pf::ImageNode* Picture(const char* file, const pf::Rect2& rect)
{
    return pf::ImageNode::create(file, rect);
}

pf::Rect2 HeroIconRect(unsigned char hero)
{
    // Hero numbers start at 1 while the sheet starts at cell 0, with six icons to a row, columns
    // 80 apart and rows 81 apart. Hero 8 gives index 7, column 1, row 1, so the rect starts at
    // (80, 81). Hero 0 would give a negative index, so the number must be corrected before it gets
    // here.
    const int index = hero - 1;
    return pf::Rect2{80.0f * static_cast<float>(index % 6), 81.0f * static_cast<float>(index / 6), 80.0f,
                     80.0f};
}

void BuildEmoticon(pf::ModelNode* model)
{
    const pf::Rect2 rect{0, 365, 80, 95};
    pf::Billboard* balloon =
        pf::Billboard::create("ui4_a8.pvr.ccz", rect, pf::Billboard::Mode::ViewPointOriented);
    // If the picture cannot be loaded, an empty billboard takes its place, so the emoticon node
    // and the tag on the model exist either way.
    if (!balloon)
        balloon = pf::Billboard::create(pf::Billboard::Mode::ViewPointOriented);
    balloon->setPosition3D(pf::Float3{0.0f, 15.0f, 0.0f});
    balloon->setScale(0.1f);
    // The balloon and its children are hidden through opacity, not visibility. Whoever shows an
    // emoticon has to raise the opacity of the parts as well.
    balloon->setOpacity(0);
    if (pf::ImageNode* picture = Picture("ui4_a8.pvr.ccz", rect))
    {
        picture->setAnchorPoint(pf::Float2{0.0f, 0.5f});
        picture->setPosition3D(pf::Float3{90.0f, 70.0f, 0.0f});
        picture->setContentSize(pf::Extent2{80.0f * 1.1f, 95.0f * 1.1f});
        picture->setOpacity(0);
        balloon->addChild(picture, 0, 2);
    }
    // Starts without a picture and is found by tag 1, while the balloon picture has tag 2. The
    // small z offset and the global order of 1 put it in front of the balloon.
    pf::ImageNode* emoticon = pf::ImageNode::create();
    emoticon->setAnchorPoint(pf::Float2{0.0f, 0.5f});
    emoticon->setPosition3D(pf::Float3{95.0f, 77.0f, 0.1f});
    emoticon->setOpacity(0);
    emoticon->setGlobalZOrder(1.0f);
    balloon->addChild(emoticon, 0, 1);
    model->addChild(balloon, 0, GameScene::kTagModelEmoticon);
}

void BuildPumpMark(pf::ModelNode* model, unsigned char colour)
{
    pf::ModelNode* mark = pf::ModelNode::create();
    if (pf::ImageNode* ring =
            Picture("ui_a8.pvr.ccz", colour == 0 ? pf::Rect2{240, 400, 90, 90} : pf::Rect2{330, 400, 90, 90}))
    {
        // The zero-length step snaps the ring back to 0.2 before it grows to 0.5 over one second.
        // Without it, the second round would start at 0.5 and the ring would stand still.
        ring->runAction(pf::RepeatForever::create(
            pf::Sequence::create({pf::ScaleTo::create(0.0f, 0.2f), pf::ScaleTo::create(1.0f, 0.5f)})));
        mark->addChild(ring, 0, 0);
    }
    mark->setPosition3D(pf::Float3{0.0f, 0.11f, 0.0f});
    // Turned a quarter about the x axis so that the ring lies flat, slightly above the model's
    // origin.
    mark->setRotation3D(pf::Float3{-90.0f, 0.0f, 0.0f});
    mark->setScale(0.5f);
    mark->setVisible(false);
    // Runs in the same one-second rhythm as the ring's growth: full opacity at the start, faded
    // out at the end. The loop starts now, although the mark stays hidden until something shows
    // it.
    mark->runAction(pf::RepeatForever::create(
        pf::Sequence::create({pf::FadeIn::create(0.0f), pf::FadeOut::create(1.0f)})));
    model->addChild(mark, 0, GameScene::kTagModelPumpMark);
}

void BuildGrenadeEffects(UserInfor& user, pf::LayerNode* layer)
{
    EffectManager* effects = Manager::Effect();
    if (!effects)
        return;
    for (int i = 0; i < 7; ++i)
    {
        // Creation order and record slot differ: template 58 goes to slot 3 and template 59 to
        // slot 0. Code that reads pEffectNode must use the slot, not the position in the table.
        auto* effect =
            effects->CreateEffect<pf::Billboard>(static_cast<EffectHelper::Key>(kGrenadeEffects[i][0]));
        // Stored even when creation failed, so a slot may be null and its users have to check.
        user.pEffectNode[kGrenadeEffects[i][1]] = effect;
        if (effect && layer && i < kGrenadeEffectsOnLayer)
            layer->addChild(effect);
    }
}

// A hidden picture node on the map layer, anchored at its centre point.
pf::SceneNode* LayerPicture(pf::LayerNode* layer, const char* file, const pf::Rect2& rect,
                            const pf::Float2& centre, float scale)
{
    // The outer node carries scale, visibility and camera mask, while the picture inside carries
    // the anchor. Scaling the outer node therefore keeps the chosen centre point in place. The
    // node is returned even if the picture could not be loaded.
    pf::SceneNode* node = pf::SceneNode::create();
    if (pf::ImageNode* picture = Picture(file, rect))
    {
        picture->setAnchorPoint(Anchor(centre, rect));
        node->addChild(picture, 0, 0);
    }
    node->setScale(scale);
    node->setVisible(false);
    node->setCameraMask(kWorldCamera);
    if (layer)
        layer->addChild(node);
    return node;
}

void BuildFootprints(UserInfor& user, pf::LayerNode* layer, unsigned char colour)
{
    const pf::Rect2 left = colour == 0 ? pf::Rect2{150, 640, 20, 25} : pf::Rect2{190, 640, 20, 25};
    const pf::Float2 leftCentre = colour == 0 ? pf::Float2{170, 653} : pf::Float2{210, 653};
    const pf::Rect2 right = colour == 0 ? pf::Rect2{170, 665, 20, 25} : pf::Rect2{210, 665, 20, 25};
    const pf::Float2 rightCentre = colour == 0 ? pf::Float2{170, 678} : pf::Float2{210, 678};
    // Row 0 of the array holds left prints and row 1 right prints. The team picks the pair of
    // pictures, and the nodes stay hidden until they are placed.
    for (auto*& print : user.pFootprint[0])
        print = LayerPicture(layer, "effect1_a4.pvr.ccz", left, leftCentre, 0.05f);
    for (auto*& print : user.pFootprint[1])
        print = LayerPicture(layer, "effect1_a4.pvr.ccz", right, rightCentre, 0.05f);
}

void BuildNamePlate(pf::ModelNode* model, const UserInfor& user, unsigned char hero, unsigned char colour)
{
    pf::Billboard* plate = pf::Billboard::create(pf::Billboard::Mode::ViewPlaneOriented);
    plate->setPosition3D(pf::Float3{0.0f, 22.0f, 0.0f});
    plate->setScale(0.2f);
    // Battle royal leaves out the hero icon and, further down, hides the whole plate, so neither
    // gives away who the user is.
    const bool battleRoyal = UtilModeCommon::IsBattleRoyal();
    if (!battleRoyal)
        if (pf::ImageNode* icon = Picture("basic7_a4.pvr.ccz", HeroIconRect(hero)))
        {
            icon->setContentSize(pf::Extent2{25.0f, 25.0f});
            icon->setPosition3D(pf::Float3{-45.0f, -2.5f, 0.0f});
            plate->addChild(icon, 0, 4);
        }

    pf::Label* name = UtilGUI::CreateHighQualitySystemFont(
        user.szNickname, 15.0f, false, pf::Extent2{}, pf::TextHAlignment::Center, pf::TextVAlignment::Center);
    if (name)
    {
        // Text and outline swap colours between the teams: team 0 gets SARN text with a TORMO
        // outline, any other value the reverse.
        const pf::Rgb8 text = colour == 0 ? pf::Color3B::SARN : pf::Color3B::TORMO;
        const pf::Rgb8 outline = colour == 0 ? pf::Color3B::TORMO : pf::Color3B::SARN;
        name->setTextColor(pf::Rgba8(text, 255));
        name->enableOutline(pf::Rgba8(outline, 255), 4);
        name->setPosition(pf::Float2{0.0f, 14.0f});
        plate->addChild(name, 0, 6);
    }

    const pf::Rect2 frameRect = colour == 0 ? pf::Rect2{870, 225, 75, 14} : pf::Rect2{870, 252, 75, 14};
    const pf::Rect2 fillRect = colour == 0 ? pf::Rect2{876, 239, 61, 13} : pf::Rect2{876, 266, 61, 13};
    if (pf::NineSliceImage* frame = pf::NineSliceImage::create("ui_a8.pvr.ccz", frameRect))
    {
        frame->setContentSize(pf::Extent2{72.0f, 13.0f});
        frame->setPosition3D(pf::Float3{0.0f, colour == 0 ? -0.5f : 0.5f, -0.1f});
        plate->addChild(frame, 0, 2);
    }
    // Half the width of the fill, to the left of the plate's centre: a width of 61 gives -30.5.
    // With the anchor on the left edge, the bar keeps that edge fixed when its width or horizontal
    // scale changes.
    const float fillX = -fillRect.size.width / 2.0f;
    if (pf::NineSliceImage* fill = pf::NineSliceImage::create("ui_a8.pvr.ccz", fillRect))
    {
        fill->setAnchorPoint(pf::Float2{0.0f, 0.5f});
        fill->setPosition(pf::Float2{fillX, 0.0f});
        plate->addChild(fill, 0, 0);
    }
    // A second bar at the same position, tinted light blue and reached by tag 1, while the first
    // one has tag 0.
    if (pf::NineSliceImage* second = pf::NineSliceImage::create("ui_a8.pvr.ccz", fillRect))
    {
        second->setTexture("ui_a8.pvr.ccz", pf::Rect2{});
        second->setAnchorPoint(pf::Float2{0.0f, 0.5f});
        second->setPosition(pf::Float2{fillX, 0.0f});
        second->setColor(pf::Rgb8{129, 218, 245});
        plate->addChild(second, 0, 1);
    }

    // The mark is built for custom team games only and starts hidden, so a lookup of tag 5 on the
    // plate can come back empty in other games.
    if (Cloud::GameData::GetIsUseCustomTeam())
        if (pf::ImageNode* mark = Picture("basic2_a4.pvr.ccz", pf::Rect2{735, 630, 85, 90}))
        {
            mark->setPosition(pf::Float2{-35.0f, 0.0f});
            mark->setScale(0.22f);
            mark->setColor(pf::Color3B::CUSTOM_TEAM);
            mark->setAnchorPoint(pf::Float2{1.0f, 0.5f});
            mark->setVisible(false);
            plate->addChild(mark, 0, 5);
        }

    // The player's own plate is hidden by comparing with MyClient. That works on the first build
    // because AddUser sets MyClient before it calls LoadChar. In the tutorial, the plates of team
    // 0 are hidden too.
    bool shown = &user != UserInfoManager::MyClient;
    if (battleRoyal || (Cloud::GameData::GetIsTutorial() && user.btTeam == 0))
        shown = false;
    plate->setVisible(shown);
    model->addChild(plate, 0, GameScene::kTagModelNamePanel);
}

void BuildCastingBar(pf::ModelNode* model)
{
    pf::Billboard* bar = pf::Billboard::create(pf::Billboard::Mode::ViewPlaneOriented);
    bar->setPosition3D(pf::Float3{0.0f, 27.0f, 0.0f});
    bar->setScale(0.07f);
    bar->setVisible(false);
    float frameHeight = 0.0f;
    if (pf::ImageNode* frame = pf::ImageNode::create("button_skill_a8.pvr.ccz"))
    {
        frame->setPosition3D(pf::Float3{0.0f, 0.0f, -0.1f});
        frame->setAnchorPoint(pf::Float2{0.5f, 0.0f});
        // Remembered so that the icon holder can sit at half the frame's height. If the frame
        // fails to load this stays 0 and the icon sits at the bottom of the bar.
        frameHeight = frame->getContentSize().height;
        bar->addChild(frame, 0, 0);
    }
    // The same picture as the frame, tinted green and partly transparent. Its anchor is at the
    // bottom edge, so changes to its height grow or shrink it from below.
    if (pf::ImageNode* fill = pf::ImageNode::create("button_skill_a8.pvr.ccz"))
    {
        fill->setAnchorPoint(pf::Float2{0.5f, 0.0f});
        fill->setColor(pf::Rgb8::GREEN);
        fill->setOpacity(180);
        bar->addChild(fill, 0, GameScene::kTagCastingGaugeFill);
    }
    // The icon of what is being cast.
    pf::ImageNode* holder = pf::ImageNode::create();
    holder->setPosition3D(pf::Float3{0.0f, frameHeight / 2.0f, 0.1f});
    holder->setScale(0.9f);
    holder->setAnchorPoint(pf::Float2{0.5f, 0.5f});
    bar->addChild(holder, 0, 2);
    model->addChild(bar, 0, GameScene::kTagModelCastingGauge);
}

void BuildItemMark(pf::ModelNode* model, unsigned char colour)
{
    const pf::Rect2 rect = colour == 0 ? pf::Rect2{360, 620, 120, 150} : pf::Rect2{240, 620, 120, 150};
    pf::Billboard* mark =
        pf::Billboard::create("ui4_a8.pvr.ccz", rect, pf::Billboard::Mode::ViewPointOriented);
    if (!mark)
        return;
    mark->setPosition3D(pf::Float3{0.0f, 35.0f, 0.0f});
    mark->setScale(0.1f);
    mark->setVisible(false);
    model->addChild(mark, 0, GameScene::kTagModelItemMark);
}

pf::Billboard* BuildPullEffect(pf::ModelNode* model)
{
    const pf::Rect2 frames[3] = {{0, 200, 150, 60}, {150, 200, 150, 60}, {300, 200, 150, 60}};
    pf::Billboard* effect = pf::Billboard::create("effect6_a4.pvr.ccz", frames[0]);
    if (!effect)
        return nullptr;
    auto* animation = pf::FrameAnimation::create(0.1f);
    for (const pf::Rect2& frame : frames)
        animation->addFrame("effect6_a4.pvr.ccz", frame);
    // Three frames of 0.1 seconds make a loop of 0.3 seconds. It runs from creation even while the
    // effect is hidden, so showing it needs nothing but setVisible.
    effect->runAction(pf::RepeatForever::create(pf::FramePlayer::create(animation)));
    effect->setScale(0.15f);
    // The centre (75, 240) is the horizontal middle of the first frame and 40 pixels below its
    // top, so the picture hangs off-centre around its position.
    effect->setAnchorPoint(Anchor(pf::Float2{75, 240}, frames[0]));
    effect->setVisible(false);
    effect->setPosition3D(pf::Float3{0.0f, 20.0f, 0.0f});
    model->addChild(effect);
    return effect;
}

void BuildIce(UserInfor& user, pf::ModelNode* model, pf::LayerNode* layer)
{
    if (pf::ModelNode* ice = Mask(pf::ModelNode::create("ice01.c3b")))
    {
        ice->setOpacity(144);
        ice->setVisible(false);
        // Swings between a bluish tint and white once a second. The opacity of 144 is set
        // separately and is not touched by the tint.
        ice->runAction(pf::RepeatForever::create(pf::Sequence::create(
            {pf::TintTo::create(0.5f, pf::Rgb8{128, 128, 255}), pf::TintTo::create(0.5f, pf::Rgb8::WHITE)})));
        model->addChild(ice);
        user.pIceModel = ice;
    }

    const pf::Rect2 freeze[4] = {
        {0, 800, 250, 220}, {250, 800, 250, 220}, {500, 800, 250, 220}, {750, 800, 250, 220}};
    user.pBillboard[UserInfor::kFreezeBoard] =
        CEffectMgr::CreateBillBoard("effect1_a8.pvr.ccz", freeze, pf::Float2{130, 917}, 0.1f, 4, 0.1f, false);
    const pf::Rect2 thaw[5] = {{0, 200, 300, 300},
                               {300, 200, 300, 300},
                               {600, 200, 300, 300},
                               {0, 500, 300, 300},
                               {300, 500, 300, 300}};
    user.pBillboard[UserInfor::kBreakBoard] =
        CEffectMgr::CreateBillBoard("effect1_a8.pvr.ccz", thaw, pf::Float2{150, 350}, 0.05f, 5, 0.1f, false);
    // Freeze and thaw boards go on the map layer, not under the model, so removing the model does
    // not remove them and RemoveLayerParts has to drop them one by one.
    for (pf::Billboard* board : user.pBillboard)
        if (board && layer)
            layer->addChild(board);

    // The frames share one anchor, the first frame's centre.
    const pf::Rect2 lastOne[4] = {
        {760, 120, 240, 60}, {760, 180, 240, 60}, {760, 60, 240, 60}, {760, 0, 240, 60}};
    // A child of the model is drawn at the model's scale, so the board's own scale is divided by
    // it: 0.06 / 0.4 gives 0.15, which ends up as 0.06 on the map. LoadChar must therefore set the
    // model's scale before it calls BuildIce.
    const float modelScale = model->getScale();
    user.pEffectBillboard = CEffectMgr::CreateBillBoard("effect8_a4.pvr.ccz", lastOne, pf::Float2{880, 179},
                                                        0.06f / modelScale, 4, 0.07f, true);
    if (pf::Billboard* board = user.pEffectBillboard)
    {
        // The board arrives with its action stored in its user data. It is started here at once,
        // whereas the freeze and thaw boards are left unstarted.
        if (auto* action = static_cast<pf::Action*>(board->getUserData()))
            board->runAction(action);
        model->addChild(board);
    }

    const pf::Rect2 wind[3] = {{0, 640, 250, 180}, {250, 640, 250, 180}, {500, 640, 250, 180}};
    user.pWindBillboard = CEffectMgr::CreateBillBoard("effect17_a8.pvr.ccz", wind, pf::Float2{125, 795},
                                                      0.012f / modelScale, 3, 0.05f, true);
    if (pf::Billboard* board = user.pWindBillboard)
    {
        if (auto* action = static_cast<pf::Action*>(board->getUserData()))
            board->runAction(action);
        if (layer)
            layer->addChild(board);
    }
}

// What the previous model of a record left on the map layer: the model (with its children), the
// grenade effects, the freeze, thaw and wind billboards.
void RemoveLayerParts(UserInfor& user)
{
    // Effects known to the manager are removed through it, and that needs the node pointers. The
    // slots are therefore cleared in a separate pass afterwards, which also covers nodes with an
    // effect ID of 0 and the case without a manager.
    if (EffectManager* effects = Manager::Effect())
        for (auto*& node : user.pEffectNode)
            if (node && effects->GetEffectID(node) != 0)
                effects->RemoveEffect(effects->GetEffectID(node));
    for (auto*& node : user.pEffectNode)
        node = nullptr;
    auto drop = [](auto*& node)
    {
        if (!node)
            return;
        // The order matters: the kept action is dropped while the node still exists, because
        // leaving the parent may destroy the node. The record's pointer is cleared last, and since
        // it is taken by reference the record itself is updated.
        UtilEffect::DropKeptAction(node);
        if (node->getParent())
            node->removeFromParent();
        node = nullptr;
    };
    for (auto*& board : user.pBillboard)
        drop(board);
    drop(user.pWindBillboard);
    // These were children of the old model.
    UtilEffect::DropKeptAction(user.pEffectBillboard);
    user.pEffectBillboard = nullptr;
    for (int prop = kPropPump; prop <= kPropRunCart; ++prop)
    {
        // The props are children of the old model, so their stored clips have to be released here,
        // before the model is removed further down. Slot 0 is not part of this loop.
        UtilEffect::DropKeptAction(user.pPropModel[prop]);
        user.pPropModel[prop] = nullptr;
    }
    user.pIceModel = nullptr;
    user.pSkillEffectNode[UserInfor::kPullEffectNode] = nullptr;
    pf::ModelNode* model = user.pCharModel;
    if (!model)
        return;
    // Parts hung on the old model go with it: their pointers are forgotten.
    auto inside = [model](pf::SceneNode* node)
    {
        // Walks up from the node through its parents and also counts the model itself. Parts that
        // hang on the map layer never meet the model on the way and are kept.
        for (pf::SceneNode* up = node; up; up = up->getParent())
            if (up == model)
                return true;
        return false;
    };
    auto forget = [&inside](auto*& node, bool keptAction)
    {
        if (node && inside(node))
        {
            // Asked for with hero and hero part models only. The other groups merely lose their
            // pointer.
            if (keptAction)
                UtilEffect::DropKeptAction(node);
            node = nullptr;
        }
    };
    for (auto*& node : user.pWeaponModel)
        forget(node, false);
    // Node 1, the fallen body, is left alone: it lives on the map layer, and LoadChar builds it
    // only when the slot is empty. Footprints and the jump effect outlive a rebuild in the same
    // way.
    forget(user.pBodyModel[0], false);
    for (auto*& node : user.pHeroModel)
        forget(node, true);
    for (auto*& node : user.pHeroPartModel)
        forget(node, true);
    for (auto*& node : user.pCostumeModel)
        forget(node, false);
    for (auto*& node : user.pSkillEffectNode)
        forget(node, false);
    for (auto*& node : user.pShotBillboard)
        forget(node, false);
    // Comes last because the checks above follow parent links up to this model, and those links
    // are gone once it has been destroyed.
    if (model->getParent())
        model->removeFromParent();
    user.pCharModel = nullptr;
}

} // namespace

// Fills the record first and builds the model afterwards, because LoadChar and its helpers read
// team, weapon slot and nickname from the record. Calling it again for the same user rebuilds the
// model and refills health and barrier.
UserInfor* GameScene::AddUser(unsigned char hero, unsigned char country, unsigned char userKind,
                              unsigned char weaponSlot, unsigned int userSeq, unsigned char /*unused*/,
                              unsigned char team, bool stampSpawn)
{
    UserInfoManager* users = Manager::User();
    if (!users)
        return nullptr;
    UserInfor* user = users->AllocUser(userSeq);
    // A hero outside the table plays hero 1 everywhere: model, icon and maxima alike.
    if (hero < 1 || hero > kLastHero)
        hero = 1;

    user->bVisible = true;
    for (int i = 3; i < 6; ++i)
        user->btAIRoute[i] = kNoRoute;
    user->btChar = hero;
    user->btUserType = userKind;
    user->btCountry = country;
    if (userKind == kBotKind)
    {
        user->uUserSeq = userSeq;
        user->bIsPlayer = false;
    }
    else
    {
        // A player added with number 0 keeps the number already in the record, while the bot
        // branch stores whatever it is given.
        if (userSeq != 0)
            user->uUserSeq = userSeq;
        user->bIsPlayer = true;
    }
    user->btTeam = team;
    // LoadChar colours the model, footprints and plate by the start team, so this has to be set
    // before the model is built.
    user->btStartTeam = team;
    if (Cloud::NetData::IsLeagueServer())
        user->iLeagueUser = 1;
    // Weapon slots are 0 and 1. Any other value leaves the record's slot as it was, and LoadChar
    // then picks the idle clip by that older slot.
    if (weaponSlot <= 1)
        user->btCurWeaponSlot = weaponSlot;

    if (userKind == kPlayerKind && UserInfoManager::MyClient == nullptr)
    {
        const bool offline = Cloud::NetData::GetIsOffline();
        // Offline and in single games the first player added becomes the local one. Online, the
        // number must match the account's, and 0 is excluded so that an unset number cannot match
        // by chance.
        const bool mine = offline || Cloud::GameData::GetIsSingle() ||
                          (userSeq != 0 && userSeq == Common::GetMyClientData()->uUserSeq);
        if (mine)
        {
            const unsigned char stage = Cloud::MapData::GetStageType();
            if (stage != kQuietStageA && stage != kQuietStageB && !Cloud::GameData::GetIsTutorial() &&
                !offline)
                GameSoundMgr::s_inst.Play2D("gogo.ogg", 1.0f);
            // Set before LoadChar runs, since the name plate is hidden by comparing the user with
            // MyClient.
            UserInfoManager::MyClient = user;
        }
    }

    // A record added again keeps its record but nothing of its old model (its corpse mark waits for
    // the next fall).
    KeepCorpseMark(*user);
    RemoveLayerParts(*user);
    // Stays null if the body model cannot be loaded. The user is still returned, with full health
    // and barrier, so callers have to check pCharModel on its own.
    user->pCharModel = LoadChar(hero, user);

    user->iMaxHP = CharStatusCalculator::GetMaxHP(hero, 17);
    // Current health is stored in a short while the maximum is an int, so the calculated maximum
    // has to stay within 32767. The barrier follows the same pattern.
    user->sHP = static_cast<short>(user->iMaxHP);
    user->iMaxBarrier = CharStatusCalculator::GetMaxBarrier(hero);
    user->sBarrier = static_cast<short>(user->iMaxBarrier);
    // Spawn protection runs from now; a pending respawn would respawn the newcomer at once.
    if (stampSpawn)
        user->fSpawnTime = Cloud::GameData::GetGameTime();
    ReserveCorpseMarks();
    return user;
}

pf::ModelNode* GameScene::LoadChar(unsigned char hero, UserInfor* user)
{
    if (!user)
        return nullptr;
    pf::ModelNode* model = pf::ModelNode::create(UtilCharSprite::kBodyModel);
    if (!model)
    {
        AssertLog::Line(UtilCharSprite::kSourcePath, "LoadChar", __LINE__, UtilCharSprite::kBodyModel);
        return nullptr;
    }
    const unsigned char colour = user->btStartTeam;
    pf::LayerNode* layer = Cloud::MapData::GetLayer();
    model->setRotation3D(pf::Float3{});
    model->setPosition3D(pf::Float3{});
    // The body file is used as loaded for any start team other than 1. Only team 1 needs its
    // textures fetched and swapped in.
    if (colour == 1)
    {
        UtilCharSprite::LoadDefaultTeamTextures();
        UtilCharSprite::ChangeBodyTextureByTeam(model, 1);
    }
    model->setCameraMask(kWorldCamera);
    if (layer)
        layer->addChild(model);

    BuildEmoticon(model);
    UtilCharSprite::CreateAndAttachShadow(model, kTagModelShadow, false);
    BuildPumpMark(model, colour);
    BuildGrenadeEffects(*user, layer);

    // Two kinds of box are kept: the ones without a bone are measured from a throwaway model, the
    // ones on a bone come from a hidden mesh that follows the skeleton and can be found by tag.
    user->obbHitBox[kBoxHead] = pf::OBox3(ModelBox("collision_ch02_Head2.c3b"));
    user->obbHitBox[kBoxHeadBone] =
        pf::OBox3(AttachCollision(model, "collision_ch02_Head1.c3b", "ch02_Bip001 Head", kTagModelHeadBox));
    user->obbHitBox[kBoxSpine] = pf::OBox3(ModelBox("collision_ch02_Spine2.c3b"));
    user->obbHitBox[kBoxSpineBone] = pf::OBox3(
        AttachCollision(model, "collision_ch02_Spine1.c3b", "ch02_Bip001 Spine", kTagModelSpineBox));

    model->setScale(kModelScale);
    const StWeaponData* weapon =
        user->btCurWeaponSlot < 2 ? user->pWeaponData[user->btCurWeaponSlot] : nullptr;
    if (Animate3DExtends* idle = UtilAnimation::CreateCharacterAnimate(0, weapon))
    {
        pf::RepeatForever* loop = pf::RepeatForever::create(idle);
        // The tag lets other motions find and stop this loop, as OnMotionCastingItem does before
        // it plays the casting clip.
        loop->setTag(kTagMotionClip);
        model->runAction(loop);
    }

    user->pPropModel[kPropPump] = LoadProp(model, "sarnpump01.c3b", 2);
    user->pPropModel[kPropRunPump] = LoadProp(model, "run_sarnpump01.c3b", 3);
    user->pPropModel[kPropCart] = LoadProp(model, "cart01.c3b", -1);
    user->pPropModel[kPropRunCart] = LoadProp(model, "run_cart01.c3b", 5);
    if (colour == 1)
    {
        // The cart files carry the colours of the other team, so for team 1 the textures of meshes
        // 0 and 3 change places. Props that failed to load are null and are skipped.
        SwapMeshTextures(static_cast<pf::ModelNode*>(user->pPropModel[kPropCart]), 0, 3);
        SwapMeshTextures(static_cast<pf::ModelNode*>(user->pPropModel[kPropRunCart]), 0, 3);
    }

    LoadBillShotSprite(*user);
    LoadBillShotSpriteIceMode(*user);

    // This effect hangs on the map layer and survives a rebuild, so it is created only once per
    // record. Creating it again would leave the old one on the layer with no pointer to it.
    if (!user->pSkillEffectNode[UserInfor::kJumpEffectNode])
        if (EffectManager* effects = Manager::Effect())
        {
            user->pSkillEffectNode[UserInfor::kJumpEffectNode] =
                effects->CreateEffect<pf::Billboard>(static_cast<EffectHelper::Key>(0));
            if (user->pSkillEffectNode[UserInfor::kJumpEffectNode] && layer)
                layer->addChild(user->pSkillEffectNode[UserInfor::kJumpEffectNode]);
        }

    if (!user->pBodyModel[kDeadBodyNode])
        user->pBodyModel[kDeadBodyNode] =
            colour == 0 ? LayerPicture(layer, "basic2_a4.pvr.ccz", pf::Rect2{820, 630, 100, 135},
                                       pf::Float2{872, 760}, 0.06f)
                        : LayerPicture(layer, "basic2_a4.pvr.ccz", pf::Rect2{920, 630, 100, 135},
                                       pf::Float2{972, 760}, 0.06f);

    // The first print stands for the whole set, since BuildFootprints fills both rows in one go.
    if (!user->pFootprint[0][0])
        BuildFootprints(*user, layer, colour);

    BuildNamePlate(model, *user, hero, colour);
    BuildCastingBar(model);
    BuildItemMark(model, colour);
    user->pSkillEffectNode[UserInfor::kPullEffectNode] = BuildPullEffect(model);
    BuildIce(*user, model, layer);
    model->setCameraMask(kWorldCamera);
    return model;
}

void GameScene::UpdateChar(UserInfor* user)
{
    UpdateCharSpr(user);
    UpdateCostumeSpr(user);
    UpdateWeaponSpr(user);
}

// Plays exactly four frames of 0.2 seconds, 0.8 in all, so rects must point to at least four
// entries. Frame count and scale have no influence. Null rects give null, while a picture that
// fails to load gives an empty node.
pf::SceneNode* GameScene::CreateAniSprite3D(const std::string& file, int /*frameCount*/,
                                            const pf::Rect2* rects, const pf::Float2& centre, float /*scale*/,
                                            bool loop)
{
    if (!rects)
        return nullptr;
    pf::ModelNode* node = pf::ModelNode::create();
    pf::ImageNode* picture = pf::ImageNode::create(file, rects[0]);
    if (!picture)
        return node;
    node->addChild(picture, 0, 0);
    auto* animation = pf::FrameAnimation::create(0.2f);
    for (int i = 0; i < 4; ++i)
        animation->addFrame(file, rects[i]);
    pf::FramePlayer* frames = pf::FramePlayer::create(animation);
    // The one-shot form hides the picture after its last frame, so whoever plays it again must
    // make the picture visible first.
    pf::Action* action = loop ? static_cast<pf::Action*>(pf::RepeatForever::create(frames))
                              : static_cast<pf::Action*>(pf::Sequence::create({frames, pf::Hide::create()}));
    // The action is stored on the picture, the child with tag 0, and not on the returned node. It
    // is not started here.
    KeepAction(picture, action);
    node->setCameraMask(kWorldCamera);
    picture->setAnchorPoint(Anchor(centre, rects[0]));
    picture->setVisible(true);
    return node;
}
