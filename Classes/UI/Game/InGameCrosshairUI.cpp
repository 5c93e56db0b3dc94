/*
 * Draws the local player's aiming aids and keeps them in line with weapon, zoom and target
 * distance. The window builds its nodes once, and the nested CrossHairUI keeps plain pointers to
 * the dot and bars, which are children of the window. UpdateCrosshair decides what shows and makes
 * the distance label follow the dot, while SetDistance gives the label its text, colour and
 * height. The reload sprite and the charge ring have their own start and stop calls but take their
 * place from the dot. UpdateCrosshair, SetDistance and StartChargeSpriteAni change nothing on
 * screen unless the window is in a GameScene.
 */
#include "UI/Game/InGameCrosshairUI.h"

#include "Battle/GameScene.h"
#include "Cloud/CharData.h"
#include "Common/MyClientData.h"
#include "Common/UserInfoManager.h"
#include "Common/UserInfor.h"
#include "Reference/ItemData.h"
#include "System/CharStatusCalculator.h"
#include "UtilFunction/UtilGUI.h"
#include "UtilFunction/UtilWeapon.h"

#include "pf/Extras.h"
#include "pf/Stage.h"
#include "pf/Visual2D.h"

#include <cstdio>

namespace
{
constexpr const char* kFont = "fonts/ArchivoBlack-Regular.ttf";
constexpr const char* kAtlas = "ui_a8.pvr.ccz";
constexpr const char* kProgressAtlas = "ui3_a8.pvr.ccz";
constexpr float kReloadFrameDelay = 0.2f;
// Divides world units for the label: 75 units read as 10m.
constexpr float kUnitsPerMetre = 7.5f;
constexpr float kDistanceRaise = 20.0f;
constexpr unsigned char kWeaponTypeRaised = 2;
// Aiming this hero's skill keeps a crosshair-less weapon's crosshair hidden.
constexpr unsigned char kHeroWithoutSkillCrosshair = 19;
const pf::Rect2 kReloadFrames[10] = {
    {0, 550, 70, 70}, {70, 550, 70, 70}, {140, 550, 70, 70}, {210, 550, 70, 70}, {280, 550, 70, 70},
    {0, 620, 70, 70}, {70, 620, 70, 70}, {140, 620, 70, 70}, {210, 620, 70, 70}, {280, 620, 70, 70},
};
const pf::Rgb8 kGreen{132, 255, 0};
const pf::Rgb8 kRed{255, 32, 32};
const pf::Rgb8 kBlue{0, 132, 255};
const pf::Rgb8 kGrey{196, 196, 196};

pf::Rgb8 ColorOf(InGameCrosshairUI::CrossHairColorCode code)
{
    switch (code)
    {
    case InGameCrosshairUI::CROSSHAIR_COLOR_DEFAULT:
        return kGreen;
    case InGameCrosshairUI::CROSSHAIR_COLOR_RED:
        return kRed;
    case InGameCrosshairUI::CROSSHAIR_COLOR_BLUE:
        return kBlue;
    case InGameCrosshairUI::CROSSHAIR_COLOR_GREY:
        return kGrey;
    }
    // Reached by a value outside the four codes, which gives black.
    return pf::Rgb8{0, 0, 0};
}

pf::ImageNode* MakeBar(InGameCrosshairUI* layer, const pf::Float2& at, float rotation)
{
    pf::ImageNode* bar = pf::ImageNode::create(kAtlas, pf::Rect2(694, 1, 14, 3));
    if (!bar)
        return nullptr;
    // The pivot is the bar's inner end, so a rotation swings the bar outward about that point. A
    // bar is 14 long: with a gap of 10 the right one covers 10 to 24 from the centre.
    bar->setAnchorPoint(pf::Float2{0.0f, 0.5f});
    bar->setPosition(at);
    bar->setRotation(rotation);
    layer->addChild(bar);
    return bar;
}

void SetShown(pf::SceneNode* node, bool shown)
{
    if (node)
        node->setVisible(shown);
}
} // namespace

// ---- The aim mark ----

InGameCrosshairUI::CrossHairUI* InGameCrosshairUI::CrossHairUI::Create(InGameCrosshairUI* layer)
{
    // The caller owns the result, and the window keeps it in a unique_ptr. Deleting it does not
    // remove the dot and bars, which hang on the layer.
    auto* crosshair = new CrossHairUI();
    if (!crosshair->Init(layer))
    {
        delete crosshair;
        return nullptr;
    }
    return crosshair;
}

bool InGameCrosshairUI::CrossHairUI::Init(InGameCrosshairUI* layer)
{
    // A missing layer is the one failure. A picture that cannot be made leaves its pointer null,
    // and the other methods test for that.
    if (!layer)
        return false;
    const pf::Stage& stage = pf::Stage::Get();
    const pf::Float2 origin = stage.getVisibleOrigin();
    const pf::Extent2 size = stage.getVisibleSize();
    m_vCenter = pf::Float2{origin.x + 0.5f * size.width, origin.y + 0.5f * size.height};
    m_pDot = pf::ImageNode::create(kAtlas, pf::Rect2(690, 1, 3, 3));
    if (m_pDot)
    {
        m_pDot->setPosition(m_vCenter);
        layer->addChild(m_pDot);
    }
    m_pRight = MakeBar(layer, m_vCenter, 0.0f);
    m_pLeft = MakeBar(layer, m_vCenter, 180.0f);
    // Angles run clockwise: 270 points this bar up, the way SetGap moves it.
    m_pUp = MakeBar(layer, m_vCenter, 270.0f);
    m_pDown = MakeBar(layer, m_vCenter, 90.0f);
    m_fGap = 0.0f;
    return true;
}

// Positions are worked out from the stored centre, not from the previous ones, so repeated calls
// do not add up.
void InGameCrosshairUI::CrossHairUI::SetGap(float gap)
{
    m_fGap = gap;
    const float cx = m_vCenter.x;
    const float cy = m_vCenter.y;
    if (m_pRight)
        m_pRight->setPosition(cx + gap, cy);
    if (m_pLeft)
        m_pLeft->setPosition(cx - gap, cy);
    if (m_pUp)
        m_pUp->setPosition(cx, cy + gap);
    if (m_pDown)
        m_pDown->setPosition(cx, cy - gap);
}

// FULL shows dot and bars, DOT the dot alone and HIDE nothing, which is why IsVisible can go by
// the dot.
void InGameCrosshairUI::CrossHairUI::SetCrosshairAim(CrossHairState state)
{
    const bool dot = state == CROSSHAIR_STATE_FULL || state == CROSSHAIR_STATE_DOT;
    const bool bars = state == CROSSHAIR_STATE_FULL;
    SetShown(m_pDot, dot);
    SetShown(m_pRight, bars);
    SetShown(m_pLeft, bars);
    SetShown(m_pUp, bars);
    SetShown(m_pDown, bars);
}

// The first match wins: zoom gives the dot whatever the weapon, then a non-zero crosshair form
// gives the full mark. With form 0 or no weapon the mark shows just while GetStartSkill holds and
// the current hero is not 19.
void InGameCrosshairUI::CrossHairUI::UpdateCrosshair(bool zoom)
{
    if (zoom)
    {
        SetCrosshairAim(CROSSHAIR_STATE_DOT);
        return;
    }
    const StWeaponData* weapon = UtilWeapon::GetEquipped(UserInfoManager::MyClient);
    if (weapon && weapon->m_byCrosshairForm != 0)
    {
        SetCrosshairAim(CROSSHAIR_STATE_FULL);
        return;
    }
    const bool skill = Cloud::CharData::GetStartSkill() &&
                       Common::GetMyClientData()->btCurrentChar != kHeroWithoutSkillCrosshair;
    SetCrosshairAim(skill ? CROSSHAIR_STATE_FULL : CROSSHAIR_STATE_HIDE);
}

void InGameCrosshairUI::CrossHairUI::SetCrosshairColor(CrossHairColorCode code)
{
    const pf::Rgb8 color = ColorOf(code);
    for (pf::ImageNode* image : {m_pDot, m_pRight, m_pLeft, m_pUp, m_pDown})
        if (image)
            image->setColor(color);
}

// Switches all five pieces without regard to the aim state, so true also brings back bars that the
// zoom view had hidden. The next UpdateCrosshair overrules it either way.
void InGameCrosshairUI::CrossHairUI::SetCrosshairVisible(bool visible)
{
    for (pf::ImageNode* image : {m_pDot, m_pRight, m_pLeft, m_pUp, m_pDown})
        SetShown(image, visible);
}

bool InGameCrosshairUI::CrossHairUI::IsVisible() const
{
    return m_pDot && m_pDot->isVisible();
}

// ---- The window ----

InGameCrosshairUI* InGameCrosshairUI::openUI(CommonScene* scene)
{
    InGameCrosshairUI* crosshair = FindOrCreate<InGameCrosshairUI>(scene, nullptr);
    if (crosshair != nullptr)
        crosshair->openUISelf(scene, 0, kRegistZOrder);
    return crosshair;
}

InGameCrosshairUI::InGameCrosshairUI() = default;

InGameCrosshairUI::~InGameCrosshairUI() = default;

bool InGameCrosshairUI::createUIByProgramer()
{
    m_pDistanceLabel = pf::Label::createWithTTF("", kFont, 12.0f);
    if (m_pDistanceLabel)
        addChild(m_pDistanceLabel);

    m_pReloadSprite = pf::ImageNode::create(kProgressAtlas, kReloadFrames[0]);
    if (m_pReloadSprite)
    {
        m_pReloadSprite->setVisible(false);
        m_pReloadSprite->setScale(0.5f);
        addChild(m_pReloadSprite);
    }
    m_fReloadFrameDelay = kReloadFrameDelay;
    // At one delay unit a frame, ten frames of 0.2 s make a pass of 2 s at rate 1.
    m_pReloadAnimation = pf::Ref<pf::FrameAnimation>(pf::FrameAnimation::create(m_fReloadFrameDelay));
    for (const pf::Rect2& frame : kReloadFrames)
        m_pReloadAnimation->addFrame(kProgressAtlas, frame);
    // Show and Hide enclose the frames, so a run that reaches its end leaves the sprite hidden
    // again.
    m_pReloadAction = pf::Ref<pf::Action>(pf::Sequence::create(
        {pf::Show::create(), pf::FramePlayer::create(m_pReloadAnimation.get()), pf::Hide::create()}));

    m_pChargeRing = pf::RingGauge::create(pf::ImageNode::create(kProgressAtlas, pf::Rect2(670, 680, 60, 60)));
    if (m_pChargeRing)
    {
        m_pChargeRing->setVisible(false);
        m_pChargeRing->setScale(0.5f);
        addChild(m_pChargeRing);
    }

    // The crosshair has to exist before the label is placed, since the label is positioned from
    // the right bar. The gap is still 0 here, and later SetGap calls do not move the label.
    m_pCrossHair.reset(CrossHairUI::Create(this));

    if (m_pDistanceLabel && m_pCrossHair && m_pCrossHair->GetRightBar())
    {
        m_pDistanceLabel->setAnchorPoint(pf::Float2{0.0f, 1.0f});
        m_vDistanceNormalPos = UtilGUI::CalcRelativeMovePos(m_pDistanceLabel, m_pCrossHair->GetRightBar(),
                                                            pf::Float2{1.0f, 0.5f}, pf::Float2{60.0f, 0.0f},
                                                            pf::Float2{0.0f, 1.0f}, false);
        // Both places are worked out once here, and SetDistance picks between them.
        m_vDistanceRaisedPos = pf::Float2{m_vDistanceNormalPos.x, m_vDistanceNormalPos.y + kDistanceRaise};
        m_pDistanceLabel->setPosition(m_vDistanceNormalPos);
    }
    return true;
}

GameScene* InGameCrosshairUI::BattleScene() const
{
    // The cast gives null both when the window is in no scene and when the scene is not a battle.
    return dynamic_cast<GameScene*>(getScene());
}

void InGameCrosshairUI::PlaceProgressSprites()
{
    const pf::ImageNode* dot = m_pCrossHair ? m_pCrossHair->GetDot() : nullptr;
    if (!dot)
        return;
    // The casts give the list one element type, as the two pointers are of different classes.
    for (pf::SceneNode* node :
         {static_cast<pf::SceneNode*>(m_pReloadSprite), static_cast<pf::SceneNode*>(m_pChargeRing)})
        if (node)
            node->setPosition(UtilGUI::CalcRelativeMovePos(node, dot, pf::Float2{0.5f, 0.5f},
                                                           pf::Float2{-10.0f, -10.0f}, pf::Float2{1.0f, 1.0f},
                                                           false));
}

void InGameCrosshairUI::onOpenUI(CommonScene* scene)
{
    auto* battle = dynamic_cast<GameScene*>(scene);
    if (!battle)
        return;
    if (m_pCrossHair)
        m_pCrossHair->SetScene(battle);
    PlaceProgressSprites();
}

void InGameCrosshairUI::SetCrosshairVisible(bool visible)
{
    SetShown(m_pDistanceLabel, visible);
    if (m_pCrossHair)
        m_pCrossHair->SetCrosshairVisible(visible);
}

void InGameCrosshairUI::UpdateCrosshair(bool zoom)
{
    if (!BattleScene() || !m_pCrossHair)
        return;
    PlaceProgressSprites();
    m_pCrossHair->UpdateCrosshair(zoom);
    // The label goes away with the HIDE state and stays in the zoom view, where the dot still
    // shows.
    SetShown(m_pDistanceLabel, m_pCrossHair->IsVisible());
}

// Colours the dot and bars but not the distance label, whose colour SetDistance chooses by range.
// The code is remembered even when there is no crosshair to colour.
void InGameCrosshairUI::SetCrosshairColor(CrossHairColorCode code)
{
    m_eColorCode = code;
    if (m_pCrossHair)
        m_pCrossHair->SetCrosshairColor(code);
}

void InGameCrosshairUI::SetDistance(float distance)
{
    // Recorded ahead of the checks, so GetDistance returns the latest value even outside a battle
    // or without a label.
    m_fDistance = distance;
    if (!BattleScene() || !m_pDistanceLabel)
        return;
    char text[64]; // room for the widest float
    // Rounded to whole metres: 100 units are 13.33 and read 13m.
    std::snprintf(text, sizeof text, "%.0fm", static_cast<double>(distance / kUnitsPerMetre));
    m_pDistanceLabel->setString(text);
    const UserInfor* me = UserInfoManager::MyClient;
    const StWeaponData* weapon = UtilWeapon::GetEquipped(me);
    pf::Rgb8 color = kGreen;
    if (me && weapon)
    {
        // The limit is tested first, so beyond it the label is grey whatever the attack band says.
        // With a limit of 300 and a band of 50 to 200, a distance of 320 is grey, 120 is red and
        // 250 stays green. Without a user or weapon it is green as well.
        if (distance > CharStatusCalculator::GetLimitedRangeMax(*me, *weapon))
            color = kGrey;
        else if (distance >= CharStatusCalculator::GetAttackRangeMin(*me, *weapon) &&
                 distance <= CharStatusCalculator::GetAttackRangeMax(*me, *weapon))
            color = kRed;
    }
    m_pDistanceLabel->setTextColor(pf::Rgba8(color, 255));
    const bool raised = weapon && weapon->m_byWeaponType == kWeaponTypeRaised;
    m_pDistanceLabel->setPosition(raised ? m_vDistanceRaisedPos : m_vDistanceNormalPos);
}

// Rebuilds the animation and its action for a new rate. The test below is written so that a NaN
// rate fails it too and becomes 1.
void InGameCrosshairUI::ChangeReloadSpeed(float speed)
{
    if (!m_pReloadAnimation)
        return;
    // A rate of zero or below would never end the animation: it plays at the normal rate.
    if (!(speed > 0.0f))
        speed = 1.0f;
    m_fReloadSpeed = speed;
    // The delay is divided from the base of 0.2 s, not from the current animation, so calls do not
    // compound: rate 2 gives 0.1 s a frame, and rate 1 afterwards gives 0.2 s again.
    pf::Ref<pf::FrameAnimation> copy(
        pf::FrameAnimation::create(m_fReloadFrameDelay / speed, m_pReloadAnimation->getLoops()));
    for (const pf::FrameAnimation::Frame& frame : m_pReloadAnimation->getFrames())
        copy->addFrame(frame.textureFile, frame.rect, frame.delayUnits);
    m_pReloadAnimation = copy;
    // The old action was made for the old animation, so a new one is needed. A run already under
    // way is not switched over; the new rate counts from the next StartReloadSpriteAni.
    m_pReloadAction = pf::Ref<pf::Action>(pf::Sequence::create(
        {pf::Show::create(), pf::FramePlayer::create(m_pReloadAnimation.get()), pf::Hide::create()}));
}

void InGameCrosshairUI::StartReloadSpriteAni(float speed)
{
    if (!m_pReloadSprite)
        return;
    ChangeReloadSpeed(speed);
    // Ending the earlier run keeps two sequences from driving the sprite at once.
    m_pReloadSprite->stopAllActions();
    if (m_pReloadAction)
        m_pReloadSprite->runAction(m_pReloadAction.get());
}

void InGameCrosshairUI::StopReloadSpriteAni()
{
    if (!m_pReloadSprite)
        return;
    // Stopping cuts the sequence off before its own Hide, so the sprite has to be hidden by hand.
    m_pReloadSprite->stopAllActions();
    m_pReloadSprite->setVisible(false);
}

bool InGameCrosshairUI::IsReloadAnimating() const
{
    return m_pReloadSprite && m_pReloadSprite->getRunningActionCount() > 0;
}

void InGameCrosshairUI::StartChargeSpriteAni()
{
    if (!m_pChargeRing || !BattleScene())
        return;
    const StWeaponData* weapon = UtilWeapon::GetEquipped(UserInfoManager::MyClient);
    // Without a weapon the time is 0 and the ring fills at once.
    const float charge = weapon ? weapon->m_fFullChargeTime : 0.0f;
    m_pChargeRing->stopAllActions();
    // The ring is emptied before Show, so the last fill is not seen. There is no Hide at the end:
    // a full ring stays on screen until StopChargeSpriteAni.
    m_pChargeRing->runAction(pf::Sequence::create(
        {pf::ProgressTo::create(0.0f, 0.0f), pf::Show::create(), pf::ProgressTo::create(charge, 100.0f)}));
}

void InGameCrosshairUI::StopChargeSpriteAni()
{
    if (!m_pChargeRing)
        return;
    m_pChargeRing->stopAllActions();
    m_pChargeRing->setVisible(false);
}
