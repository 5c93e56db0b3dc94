#include "UI/Game/SingleModeSettingPopupUI.h"

#include "Battle/GameScene.h"
#include "BuildSettings.h"
#include "Cloud/MapData.h"
#include "Common/UserInfoManager.h"
#include "Map/LayoutConstants.h"
#include "Mode/IceBangMode.h"
#include "Mode/KillDevilMode.h"
#include "Mode/ModeMgr.h"
#include "Mode/SingleTrainingMode.h"
#include "Network/SystemOfflinePacket.h"
#include "Reference/ReferenceManager.h"
#include "UtilFunction/UtilGUI.h"
#include "UtilFunction/UtilItem.h"

#include "pf/Stage.h"
#include "pf/Visual2D.h"

#include <vector>

using namespace Define::SingleMode::Shooting;
namespace Rects = LayoutConstants::SingleMode;

const SingleModeSettingPopupUI::MapPicture SingleModeSettingPopupUI::kMapPictures[kMapCount] = {
    {"map_1_a0.pvr.ccz", 0, 0},    {"map_11_a0.pvr.ccz", 13, 1}, {"map_2_a0.pvr.ccz", 1, 1},
    {"map_4_a0.pvr.ccz", 3, 3},    {"map_6_a0.pvr.ccz", 5, 4},   {"map_9_a0.pvr.ccz", 11, 9},
    {"map_12_a0.pvr.ccz", 14, 11}, {"map_21_a0.pvr.ccz", 19, 1},
};

namespace
{
constexpr const char* kClassName = "SingleModeSettingPopupUI";
constexpr const char* kUiAtlas = "ui_a8.pvr.ccz";
constexpr const char* kUi3Atlas = "ui3_a8.pvr.ccz";
constexpr const char* kButtonNormal = "button_w_a8.pvr.ccz";
constexpr const char* kButtonPressed = "button_bg_w_a8.pvr.ccz";
constexpr const char* kButtonDark = "button_bg_b_a8.pvr.ccz";
constexpr unsigned char kModeFreeze = 9;
constexpr unsigned char kModeKillDevil = 4;
constexpr int kRangeHudTags[] = {GameScene::kTagRangeRecordsButton, GameScene::kTagRangeSetupButton,
                                 GameScene::kTagRangeHeroButton};
// The difficulty buttons' texts; difficulty 3 is named as on the result popup.
constexpr int kDifficultyTexts[DIFFICULTY_COUNT] = {253, 254, 255, 257, 258};

const pf::Float2 kCentre(0.5f, 0.5f);
const pf::Float2 kTopCentre(0.5f, 1.0f);
const pf::Float2 kBottomCentre(0.5f, 0.0f);
const pf::Float2 kTopRight(1.0f, 1.0f);
const pf::Float2 kMiddleLeft(0.0f, 0.5f);
const pf::Float2 kMiddleRight(1.0f, 0.5f);

// Puts node's point at nodeAnchor on parent's point at parentAnchor plus offset, and adds it.
template <class T>
T* Place(T* node, pf::SceneNode* parent, const pf::Float2& parentAnchor, const pf::Float2& offset,
         const pf::Float2& nodeAnchor)
{
    node->setPosition(UtilGUI::CalcRelativeMovePos(node, parent, parentAnchor, offset, nodeAnchor, true));
    parent->addChild(node);
    return node;
}

pf::Button* SizedButton(pf::Button* button, float width, float height)
{
    button->setScale9Enabled(true);
    button->setContentSize(pf::Extent2(width, height));
    return button;
}

pf::Button* WhiteButton(float width, float height)
{
    return SizedButton(pf::Button::create(kButtonNormal, kButtonPressed, kButtonPressed), width, height);
}

pf::ImageNode* Picture(const char* atlas, const pf::Rect2& rect, float scale = 1.0f)
{
    pf::ImageNode* picture = UtilGUI::CreateImageOrEmpty(kClassName, atlas, rect);
    picture->setScale(scale);
    return picture;
}

pf::Label* TextLabel(int textId)
{
    const std::string text = ReferenceManager::Language.GetString(textId);
    const pf::Extent2 area(150.0f, 40.0f);
    pf::Label* label = pf::Label::createWithTTF(text, BuildSettings::kDefaultTtf, 24.0f, area,
                                                pf::TextHAlignment::Center, pf::TextVAlignment::Center);
    if (label == nullptr)
        label = pf::Label::createWithSystemFont(text, pf::Label::kDefaultSystemFont, 24.0f, area,
                                                pf::TextHAlignment::Center, pf::TextVAlignment::Center);
    return label;
}

bool TouchEnded(pf::Widget::TouchEventType type)
{
    return type == pf::Widget::TouchEventType::Ended;
}
} // namespace

bool SingleModeSettingPopupUI::createUIByProgramer()
{
    const pf::Extent2 visible = pf::Stage::Get().getVisibleSize();
    addChild(pf::ColorLayer::create(pf::Rgba8(0, 0, 0, 100), visible.width, visible.height));
    createModeTypeLayer();
    createWeaponTypeLayer();
    createSelectWeaponLayer();
    createSelectMapLayer();
    createDifficultyLayer();
    return true;
}

namespace
{
// A step's frame on the visible centre, down by drop, with its title and its back button.
pf::NineSliceImage* Frame(pf::SceneNode* popup, float width, float height, float drop, const pf::Rect2& title,
                          pf::SceneNode* back, const std::function<void()>& onBack)
{
    pf::NineSliceImage* frame = UtilGUI::CreateNineSliceOrEmpty(kClassName, kUiAtlas, Rects::kFrame);
    frame->setContentSize(pf::Extent2(width, height));
    frame->setAnchorPoint(kCentre);
    frame->setPosition(UtilGUI::CalculateDisplayCenterPosition(0.0f, -drop));
    popup->addChild(frame, 1);

    Place(Picture(kUi3Atlas, title), frame, kTopCentre, pf::Float2(0.0f, -40.0f), kBottomCentre);

    pf::Button* button = SizedButton(pf::Button::create(), 45.0f, 40.0f);
    Place(button, frame, kTopRight, pf::Float2::ZERO, kCentre);
    back->setScale(0.9f);
    Place(back, button, kCentre, pf::Float2::ZERO, kCentre);
    button->addTouchEventListener(
        [onBack](pf::SceneNode*, pf::Widget::TouchEventType type)
        {
            if (TouchEnded(type))
                onBack();
        });
    return frame;
}
} // namespace

void SingleModeSettingPopupUI::createModeTypeLayer()
{
    pf::NineSliceImage* back = UtilGUI::CreateNineSliceOrEmpty(kClassName, kUi3Atlas, Rects::kModeBack);
    m_pModeTypeLayer =
        Frame(this, 700.0f, 250.0f, 20.0f, Rects::kModeTitle, back, [this] { PrevSettingStep(); });
    const pf::Rect2* pictures[2] = {&Rects::kRangePicture, &Rects::kMatchPicture};
    for (int tag = 0; tag < 2; ++tag)
    {
        pf::Button* button = SizedButton(UtilGUI::GenerateBasicButton(), 320.0f, 190.0f);
        button->setTag(tag);
        Place(button, m_pModeTypeLayer, kCentre, pf::Float2(tag == 0 ? -170.0f : 170.0f, -10.0f), kCentre);
        pf::ImageNode* picture = Picture(kUi3Atlas, *pictures[tag]);
        picture->setContentSize(
            pf::Extent2(pictures[tag]->size.width * 0.85f, pictures[tag]->size.height * 0.85f));
        Place(picture, button, kCentre, pf::Float2::ZERO, kCentre);
        if (tag == 0)
            button->addClickEventListener([this](pf::SceneNode* sender)
                                          { ClickShootingRangeModeButton(sender); });
        else
            button->addClickEventListener([this](pf::SceneNode* sender)
                                          { ClickNormalMatchModeButton(sender); });
    }
}

void SingleModeSettingPopupUI::createWeaponTypeLayer()
{
    m_pWeaponTypeLayer = Frame(this, 515.0f, 140.0f, 20.0f, Rects::kRangePicture,
                               Picture(kUiAtlas, Rects::kBack), [this] { PrevSettingStep(); });
    for (int t = WEAPON_TYPE_0; t < WEAPON_TYPE_COUNT; ++t)
    {
        pf::Button* button = WhiteButton(75.0f, 70.0f);
        button->setTag(t);
        Place(button, m_pWeaponTypeLayer, kBottomCentre, pf::Float2(-200.0f + 80.0f * t, 20.0f),
              kBottomCentre);
        Place(Picture(kUi3Atlas, Rects::kWeaponTypes[t], 0.8f), button, kCentre, pf::Float2::ZERO, kCentre);
        const auto weaponType = static_cast<eWeapon_Type>(t);
        button->addTouchEventListener(
            [this, weaponType](pf::SceneNode* sender, pf::Widget::TouchEventType type)
            { CallbackSelectWeaponType(sender, type, weaponType); });
    }
}

void SingleModeSettingPopupUI::createSelectWeaponLayer()
{
    m_pSelectWeaponLayer = Frame(this, 595.0f, 230.0f, 20.0f, Rects::kRangePicture,
                                 Picture(kUiAtlas, Rects::kBack), [this] { PrevSettingStep(); });
    pf::NineSliceImage* box = UtilGUI::CreateNineSliceOrEmpty(kClassName, kButtonDark);
    box->setContentSize(pf::Extent2(75.0f, 70.0f));
    Place(box, m_pSelectWeaponLayer, kTopCentre, pf::Float2(0.0f, -50.0f), kTopCentre);
    m_pSprSelectWeaponType = Picture(kUi3Atlas, Rects::kWeaponTypes[WEAPON_TYPE_0], 0.8f);
    Place(m_pSprSelectWeaponType, box, kCentre, pf::Float2::ZERO, kCentre);

    m_pListSelectWeapon = pf::ListView::create();
    m_pListSelectWeapon->setDirection(pf::ListView::Direction::Horizontal);
    m_pListSelectWeapon->setBounceEnabled(true);
    m_pListSelectWeapon->setContentSize(
        pf::Extent2(m_pSelectWeaponLayer->getContentSize().width - 40.0f, 70.0f));
    m_pListSelectWeapon->setItemsMargin(5.0f);
    m_pListSelectWeapon->setScrollBarAutoHideTime(0.0f);
    m_pListSelectWeapon->setScrollBarPositionFromCorner(pf::Float2(7.0f, 7.0f));
    Place(m_pListSelectWeapon, m_pSelectWeaponLayer, kBottomCentre, pf::Float2(0.0f, 20.0f), kBottomCentre);
}

void SingleModeSettingPopupUI::createSelectMapLayer()
{
    m_pSelectMapLayer = Frame(this, 450.0f, 250.0f, 20.0f, Rects::kMatchPicture,
                              Picture(kUiAtlas, Rects::kBack), [this] { PrevSettingStep(); });
    m_pSelectMapLayer->setTag(kTagMapFrame);
    for (int side = 0; side < 2; ++side)
    {
        const bool previous = side == 0;
        pf::Button* button = WhiteButton(45.0f, 45.0f);
        const pf::Float2& edge = previous ? kMiddleLeft : kMiddleRight;
        Place(button, m_pSelectMapLayer, edge, pf::Float2::ZERO, edge);
        pf::ImageNode* arrow = Picture(kUiAtlas, Rects::kPageArrow, 0.5f);
        if (previous)
            arrow->setRotation(180.0f);
        Place(arrow, button, kCentre, pf::Float2::ZERO, kCentre);
        if (previous)
            button->addTouchEventListener([this](pf::SceneNode* sender, pf::Widget::TouchEventType type)
                                          { ChangePrevMapCallback(sender, type); });
        else
            button->addTouchEventListener([this](pf::SceneNode* sender, pf::Widget::TouchEventType type)
                                          { ChangeNextMapCallback(sender, type); });
    }
    m_pBtnSelectMap = SizedButton(UtilGUI::GenerateBasicButton(), 305.0f, 190.0f);
    m_pBtnSelectMap->setTag(kTagMapButton);
    Place(m_pBtnSelectMap, m_pSelectMapLayer, kCentre, pf::Float2(0.0f, -10.0f), kCentre);
    m_pBtnSelectMap->addClickEventListener([this](pf::SceneNode* sender)
                                           { CallbackSelectMapButton(sender); });
    for (int index = 0; index < kMapCount; ++index)
    {
        pf::ImageNode* picture = UtilGUI::CreateImageOrEmpty(kClassName, kMapPictures[index].file);
        picture->setContentSize(pf::Extent2(305.0f, 190.0f));
        picture->setTag(index);
        picture->setVisible(false);
        Place(picture, m_pBtnSelectMap, kCentre, pf::Float2::ZERO, kCentre);
    }
    if (pf::SceneNode* first = m_pBtnSelectMap->getChildByTag(0))
        first->setVisible(true);
}

void SingleModeSettingPopupUI::createDifficultyLayer()
{
    m_pDifficultyLayer = Frame(this, 340.0f, 320.0f, 40.0f, Rects::kRangePicture,
                               Picture(kUiAtlas, Rects::kBack), [this] { PrevSettingStep(); });
    for (int d = DIFFICULTY_0; d < DIFFICULTY_COUNT; ++d)
    {
        pf::Button* button = WhiteButton(240.0f, 50.0f);
        button->setTag(d);
        Place(button, m_pDifficultyLayer, kTopCentre, pf::Float2(0.0f, -45.0f - 53.0f * d), kTopCentre);
        Place(Picture(kUi3Atlas, Rects::kDifficulties[d], 0.8f), button, kMiddleLeft, pf::Float2(10.0f, 0.0f),
              kMiddleLeft);
        pf::Label* label = TextLabel(kDifficultyTexts[d]);
        label->setTextColor(pf::Rgba8(pf::Rgb8::TORMO, 255));
        Place(label, button, kMiddleLeft, pf::Float2(60.0f, 0.0f), kMiddleLeft);
        const auto difficulty = static_cast<eDifficulty_Type>(d);
        button->addTouchEventListener(
            [this, difficulty](pf::SceneNode* sender, pf::Widget::TouchEventType type)
            { CallbackSelectDifficulty(sender, type, difficulty); });
    }
}

void SingleModeSettingPopupUI::onOpenUI(CommonScene*)
{
    ShowSettingStepLayer(STEP_MODE);
}

void SingleModeSettingPopupUI::onCloseUI(CommonScene*) {}

pf::NineSliceImage* SingleModeSettingPopupUI::GetStepLayer(eStep step) const
{
    switch (step)
    {
    case STEP_MODE:
        return m_pModeTypeLayer;
    case STEP_WEAPON_TYPE:
        return m_pWeaponTypeLayer;
    case STEP_WEAPON:
        return m_pSelectWeaponLayer;
    case STEP_MAP:
        return m_pSelectMapLayer;
    case STEP_DIFFICULTY:
        return m_pDifficultyLayer;
    }
    return nullptr;
}

void SingleModeSettingPopupUI::ShowSettingStepLayer(eStep step)
{
    for (eStep each : {STEP_MODE, STEP_WEAPON_TYPE, STEP_WEAPON, STEP_MAP, STEP_DIFFICULTY})
        if (pf::NineSliceImage* frame = GetStepLayer(each))
            frame->setVisible(false);
    if (pf::NineSliceImage* frame = GetStepLayer(step))
        frame->setVisible(true);
    m_eStep = step;
}

void SingleModeSettingPopupUI::NextSettingStep()
{
    switch (m_eStep)
    {
    case STEP_WEAPON_TYPE:
        ShowSettingStepLayer(STEP_WEAPON);
        UpdateSelectWeaponList();
        break;
    case STEP_WEAPON:
        ShowSettingStepLayer(STEP_DIFFICULTY);
        break;
    case STEP_DIFFICULTY:
        StartRound();
        break;
    default:
        break;
    }
}

void SingleModeSettingPopupUI::PrevSettingStep()
{
    switch (m_eStep)
    {
    case STEP_MODE:
        closeUISelf(getScene());
        break;
    case STEP_WEAPON_TYPE:
    case STEP_MAP:
        ShowSettingStepLayer(STEP_MODE);
        break;
    case STEP_WEAPON:
        ShowSettingStepLayer(STEP_WEAPON_TYPE);
        break;
    case STEP_DIFFICULTY:
        ShowSettingStepLayer(STEP_WEAPON);
        break;
    default:
        break;
    }
}

void SingleModeSettingPopupUI::UpdateSelectWeaponList()
{
    if (m_pListSelectWeapon == nullptr)
        return;
    m_pListSelectWeapon->removeAllItems();
    const eWeapon_Type weaponType = m_stConfig.eWeaponType;
    if (weaponType < WEAPON_TYPE_0 || weaponType > WEAPON_TYPE_SECONDARY)
        return;
    if (m_pSprSelectWeaponType != nullptr)
        m_pSprSelectWeaponType->setTextureRect(Rects::kWeaponTypes[weaponType]);
    std::vector<const StItemData*> items;
    ReferenceManager::Item.GetItemsByType(items, weaponType == WEAPON_TYPE_SECONDARY ? 1 : 0);
    for (const StItemData* item : items)
    {
        const StWeaponData* weapon = ReferenceManager::Item.Weapons().GetData(item->m_nKey);
        if (weapon == nullptr || weapon->m_byWeaponType != weaponType)
            continue;
        pf::Button* button =
            SizedButton(pf::Button::create(kButtonNormal, kButtonPressed, kButtonDark), 75.0f, 70.0f);
        const int itemNumber = item->m_nItemNumber;
        button->addTouchEventListener(
            [this, itemNumber](pf::SceneNode* sender, pf::Widget::TouchEventType type)
            { CallbackSelectWeapon(sender, type, itemNumber); });
        pf::ImageNode* icon =
            pf::ImageNode::create(item->m_szIconTexture, UtilItem::GetItemSpriteRect(*item));
        if (icon != nullptr)
        {
            icon->setScale(0.65f);
            Place(icon, button, kCentre, pf::Float2::ZERO, kCentre);
        }
        m_pListSelectWeapon->pushBackCustomItem(button);
    }
}

void SingleModeSettingPopupUI::ClickShootingRangeModeButton(pf::SceneNode*)
{
    ShowSettingStepLayer(STEP_WEAPON_TYPE);
}

void SingleModeSettingPopupUI::ClickNormalMatchModeButton(pf::SceneNode*)
{
    ShowSettingStepLayer(STEP_MAP);
}

void SingleModeSettingPopupUI::CallbackSelectWeaponType(pf::SceneNode* sender,
                                                        pf::Widget::TouchEventType type,
                                                        eWeapon_Type weaponType)
{
    if (sender == nullptr || !TouchEnded(type))
        return;
    m_stConfig.eWeaponType = weaponType;
    NextSettingStep();
}

void SingleModeSettingPopupUI::CallbackSelectWeapon(pf::SceneNode* sender, pf::Widget::TouchEventType type,
                                                    int itemNumber)
{
    if (sender == nullptr || !TouchEnded(type))
        return;
    m_stConfig.iWeaponNo = itemNumber;
    NextSettingStep();
}

void SingleModeSettingPopupUI::CallbackSelectDifficulty(pf::SceneNode* sender,
                                                        pf::Widget::TouchEventType type,
                                                        eDifficulty_Type difficulty)
{
    if (sender == nullptr || !TouchEnded(type))
        return;
    m_stConfig.eDifficulty = difficulty;
    NextSettingStep();
}

void SingleModeSettingPopupUI::ChangePrevMapCallback(pf::SceneNode*, pf::Widget::TouchEventType type)
{
    if (TouchEnded(type))
        PageMap(-1);
}

void SingleModeSettingPopupUI::ChangeNextMapCallback(pf::SceneNode*, pf::Widget::TouchEventType type)
{
    if (TouchEnded(type))
        PageMap(1);
}

void SingleModeSettingPopupUI::PageMap(int step)
{
    const int next = m_iMapIndex + step;
    if (next < 0 || next >= kMapCount)
        return;
    pf::SceneNode* frame = getChildByTag(kTagMapFrame);
    pf::SceneNode* button = frame != nullptr ? frame->getChildByTag(kTagMapButton) : nullptr;
    if (button == nullptr)
        return;
    if (pf::SceneNode* shown = button->getChildByTag(m_iMapIndex))
        shown->setVisible(false);
    m_iMapIndex = next;
    if (pf::SceneNode* picture = button->getChildByTag(m_iMapIndex))
        picture->setVisible(true);
}

void SingleModeSettingPopupUI::CallbackSelectMapButton(pf::SceneNode*)
{
    if (m_pBtnSelectMap == nullptr)
        return;
    int index = -1;
    for (int tag = 0; tag < kMapCount && index < 0; ++tag)
        if (pf::SceneNode* picture = m_pBtnSelectMap->getChildByTag(tag);
            picture != nullptr && picture->isVisible())
            index = tag;
    if (index < 0)
        return;
    CommonScene* scene = getScene();
    closeUISelf(scene);
    Cloud::MapData::SetNextMapType(kMapPictures[index].mapType);
    Cloud::MapData::SetNextMode(kMapPictures[index].mode);
    GameScene* battle = Cloud::MapData::GetGameScene();
    if (battle != nullptr)
        battle->ResetGame();
    Mode::SingleTraining::ResetUI(scene, battle);
    SystemOfflinePacket::JoinMatch();
    if (scene != nullptr)
        for (int tag : kRangeHudTags)
            if (pf::SceneNode* node = scene->getChildByTag(tag))
                node->setVisible(false);
    const unsigned char mode = Cloud::MapData::GetMode();
    if (mode == kModeFreeze)
    {
        if (UserInfor* me = UserInfoManager::MyClient)
            Mode::Mgr::GetIceBang()->WarningEffectProcess(*me);
    }
    else if (mode == kModeKillDevil)
        Mode::Mgr::GetKillDevil()->ProcessRespawnOnOffline();
}

void SingleModeSettingPopupUI::StartRound()
{
    CommonScene* scene = getScene();
    closeUISelf(scene);
    if (auto* battle = dynamic_cast<GameScene*>(scene))
        Mode::Mgr::GetSingleTraining()->Start(*battle, m_stConfig);
}

void SingleModeSettingPopupUI::TryAgain()
{
    StartRound();
}
