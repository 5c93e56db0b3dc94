/*
 * Builds the in-battle menu in code and routes its four buttons to the battle scene and to the
 * options and help popups. Initialize creates a hidden picture for each game mode, plus two for
 * special maps, and stacks the buttons along the panel's right edge. Refresh then shows the one
 * picture that fits the current mode and map and decides whether help is offered. Show and Hide
 * switch the cursor on and off, and Hide also hands the saved camera speeds to the running battle.
 */
#include "UI/Game/UIPopupIngameMenu.h"

#include "App/CommonFunc.h"
#include "App/CommonScene.h"
#include "Battle/GameScene.h"
#include "Cloud/CameraData.h"
#include "Cloud/MapData.h"
#include "Cloud/NetData.h"
#include "Common/MyClientData.h"
#include "Map/UtilMap.h"
#include "Mode/SingleTrainingMode.h"
#include "System/InputManager.h"
#include "UI/Game/UIBRHUD.h"
#include "UI/Game/UIPopupIngameOptionSetting.h"
#include "UI/Help/BattleRoyalHelpPopupUI.h"
#include "UI/Help/IngameHelpPopupUI.h"
#include "UtilFunction/UtilModeCommon.h"

#include "pf/Sound.h"
#include "pf/Stage.h"
#include "pf/Visual2D.h"
#include "pf/Widgets.h"

namespace
{
constexpr const char* kAtlas = "ui_a8.pvr.ccz";
constexpr unsigned char kModeCount = 17;
constexpr unsigned char kModeSarnCaption = 11;
constexpr float kPictureHeight = 570.0f;
constexpr int kHelpZOrder = 610;

// The menu's click: the audio engine itself, silent while effects are off.
void Click()
{
    if (!Common::GetMyClientData()->bEffectOff)
        pf::AudioRecorder::Get().PlayEffect("button.ogg", false, 1.0f, 0.0f, 1.0f);
}

// Makes a 75 by 70 button with the icon at its centre (37.5, 35). The handler is stored in the
// listener and runs only when a touch ends on the button, not on its begin, move or cancel.
template <class Fn> pf::Button* MakeButton(const pf::Rect2& icon, float iconScale, Fn&& onEnded)
{
    pf::Button* button =
        pf::Button::create("button_w_a8.pvr.ccz", "button_bg_w_a8.pvr.ccz", "button_bg_w_a8.pvr.ccz");
    button->setScale9Enabled(true);
    button->setContentSize(pf::Extent2(75.0f, 70.0f));
    if (pf::ImageNode* image = pf::ImageNode::create(kAtlas, icon))
    {
        image->setScale(iconScale);
        image->setPosition(pf::Float2(37.5f, 35.0f));
        button->addChild(image);
    }
    button->addTouchEventListener(
        [onEnded = std::forward<Fn>(onEnded)](pf::SceneNode*, pf::Widget::TouchEventType type)
        {
            if (type == pf::Widget::TouchEventType::Ended)
                onEnded();
        });
    return button;
}

// The top-right corner of a node placed with any anchor.
pf::Float2 TopRight(const pf::SceneNode& node)
{
    const pf::Rect2 box = node.getBoundingBox();
    return pf::Float2(box.maxX(), box.maxY());
}
} // namespace

void UIPopupIngameMenu::FillDefaultPopupInfo()
{
    m_iSceneKind = SCENE_GAME;
    m_bCloseByOutsideTouch = false;
    m_bDimBackground = true;
}

// Adds one mode picture, hidden, under a tag by which Refresh finds it later. A mode without a
// loading image adds nothing, and Refresh then finds no child for it.
void UIPopupIngameMenu::AddModePicture(unsigned char mode, unsigned char mapType, int tag, float captionSize,
                                       float captionOffset)
{
    pf::ImageNode* picture = UtilMap::CreateLoadingImage(mode, mapType);
    if (picture == nullptr)
        return;
    picture->setAnchorPoint(pf::Float2(0.0f, 0.5f));
    picture->setTag(tag);
    const float height = picture->getContentSize().height;
    // The scale comes from the full height, so it must be worked out before the cut below. A
    // picture 960 high gets 570 / 960 = 0.59375, which makes the 960 by 640 cut 570 by 380 on
    // screen: it fits the 400-high panel and ends 10 short of the button column.
    if (height > 0.0f)
        picture->setScale(kPictureHeight / height);
    picture->setTextureRect(pf::Rect2(0.0f, 160.0f, 960.0f, 640.0f));
    picture->setVisible(false);
    m_pModeContainer->addChild(picture);
    // Read after the cut, since the caption is placed inside the visible part: with a size of 960
    // by 640 and an offset of 100 it sits at (480, 540), in the picture's own unscaled units.
    const pf::Extent2 size = picture->getContentSize();
    const pf::Float2 at(size.width * 0.5f, size.height - captionOffset);
    if (pf::Label* caption = UtilMap::CreateModeTextLabel(mode, captionSize, at))
    {
        if (mode == kModeSarnCaption)
            caption->setTextColor(pf::Rgba8(pf::Color3B::SARN));
        picture->addChild(caption);
    }
}

bool UIPopupIngameMenu::Initialize()
{
    // A second call would add another panel, picture set and button column.
    if (m_bInitialized)
        return false;
    const pf::Stage& stage = pf::Stage::Get();
    const pf::Extent2 visible = stage.getVisibleSize();
    const pf::Float2 origin = stage.getVisibleOrigin();

    pf::NineSliceImage* panel = pf::NineSliceImage::create(kAtlas, pf::Rect2(32.0f, 140.0f, 32.0f, 32.0f));
    panel->setContentSize(pf::Extent2(675.0f, 400.0f));
    panel->setPosition(origin + pf::Float2(visible.width * 0.5f, visible.height * 0.5f));
    addChild(panel);
    const pf::Rect2 frame = panel->getBoundingBox();

    m_pModeContainer = pf::SceneNode::create();
    m_pModeContainer->setAnchorPoint(pf::Float2(0.0f, 0.5f));
    m_pModeContainer->setPosition(pf::Float2(frame.minX() + 10.0f, frame.minY() + frame.size.height * 0.5f));
    addChild(m_pModeContainer);
    // Ordinary pictures use the mode number, 0 to 16, as their tag. The two map pictures use map *
    // 256 + mode, so map 17 in mode 0 gives 0x1100 and map 13 in mode 1 gives 0x0D01, well clear
    // of the plain tags.
    for (unsigned char mode = 0; mode < kModeCount; ++mode)
    {
        AddModePicture(mode, 0, mode, 58.0f, 100.0f);
        if (mode == 0)
            AddModePicture(0, 17, kTagPicture17Mode0, 58.0f, 100.0f);
        else if (mode == 1)
            AddModePicture(1, 13, kTagPicture13Mode1, 80.0f, 125.0f);
    }

    pf::Button* close = MakeButton(pf::Rect2(708.0f, 60.0f, 32.0f, 32.0f), 0.8f, [this] { CallbackClose(); });
    close->setAnchorPoint(pf::Float2(1.0f, 1.0f));
    close->setPosition(pf::Float2(frame.maxX() - 10.0f, frame.maxY() - 10.0f));
    addChild(close);
    Register(KEY_CLOSE, close);

    const bool league = Cloud::NetData::IsLeagueServer();
    const pf::Float2 bottomRight(frame.maxX() - 10.0f, frame.minY() + 10.0f);
    pf::Button* exit = MakeButton(pf::Rect2(740.0f, 345.0f, 54.0f, 55.0f), 0.6f, [this] { CallbackExit(); });
    exit->setAnchorPoint(pf::Float2(1.0f, 0.0f));
    exit->setPosition(bottomRight);
    // On the league server the exit button is still made and registered under its key, but it is
    // hidden and its corner goes to the options button.
    exit->setVisible(!league);
    addChild(exit);
    Register(KEY_EXIT, exit);

    pf::Button* option =
        MakeButton(pf::Rect2(114.0f, 0.0f, 37.0f, 35.0f), 0.9f, [this] { CallbackOption(); });
    option->setAnchorPoint(pf::Float2(1.0f, 0.0f));
    // The column grows upwards, each button standing 10 above the one below. Measured from the
    // panel's bottom edge, exit covers 10 to 80, options 90 to 160 and help 170 to 240; on the
    // league server options starts at 10 and help at 90.
    option->setPosition(league ? bottomRight : TopRight(*exit) + pf::Float2(0.0f, 10.0f));
    addChild(option);
    Register(KEY_OPTION, option);

    pf::Button* help = MakeButton(pf::Rect2(800.0f, 0.0f, 35.0f, 50.0f), 0.7f, [this] { CallbackHelp(); });
    help->setAnchorPoint(pf::Float2(1.0f, 0.0f));
    help->setPosition(TopRight(*option) + pf::Float2(0.0f, 10.0f));
    addChild(help);
    Register(KEY_HELP, help);

    setLocalZOrder(kZOrder);
    m_bInitialized = IUIPopupBase::Initialize();
    return m_bInitialized;
}

void UIPopupIngameMenu::Refresh()
{
    if (m_pModeContainer != nullptr)
    {
        // The popup is kept between openings, so the picture chosen last time must be hidden
        // first. A map picture replaces the mode's own one, and a tag with no child leaves the
        // frame empty.
        for (pf::SceneNode* picture : m_pModeContainer->getChildren())
            picture->setVisible(false);
        const unsigned char mode = Cloud::MapData::GetMode();
        const unsigned char map = Cloud::MapData::GetMapType();
        int tag = mode;
        if (map == 13 && mode == 1)
            tag = kTagPicture13Mode1;
        else if (map == 17 && mode == 0)
            tag = kTagPicture17Mode0;
        if (pf::SceneNode* picture = m_pModeContainer->getChildByTag(tag))
            picture->setVisible(true);
    }
    if (pf::Button* help = Get<pf::Button>(KEY_HELP))
        help->setVisible(CanShowHelpButton());
}

bool UIPopupIngameMenu::CanShowHelpButton() const
{
    GameScene* scene = Cloud::MapData::GetGameScene();
    if (scene != nullptr && UtilModeCommon::IsBattleRoyal())
    {
        // A battle royale HUD that does not exist counts as not displayed, so help stays hidden.
        const UIBRHUD* hud = scene->GetUIBRHUD();
        return hud != nullptr && hud->IsDisplayed();
    }
    return !Mode::SingleTraining::IsIn(scene);
}

void UIPopupIngameMenu::Show(bool refresh)
{
    InputManager::SetCursorEnable(true);
    IUIPopupBase::Show(refresh);
}

void UIPopupIngameMenu::Hide()
{
    // Without a battle there is no camera to update. With one, the general speed and every zoom
    // slot are copied, not just the slot of the gun in hand.
    if (Cloud::MapData::GetGameScene() != nullptr)
    {
        // The options popup may have changed them.
        const MyClientData* me = Common::GetMyClientData();
        Cloud::CameraData::SetCameraSpeed(me->fCameraSpeed);
        for (int i = 0; i < Cloud::CameraData::kZoomSpeedCount; ++i)
            Cloud::CameraData::SetCameraZoomSpeed(i, me->fCameraZoomSpeed[i]);
    }
    InputManager::SetCursorEnable(false);
    IUIPopupBase::Hide();
}

void UIPopupIngameMenu::CallbackClose()
{
    Click();
    Hide();
}

void UIPopupIngameMenu::CallbackExit()
{
    // The confirmation plays its own click.
    if (GameScene* scene = Cloud::MapData::GetGameScene())
        scene->CallMenu();
}

void UIPopupIngameMenu::CallbackOption()
{
    // The menu is not hidden here; the options popup opens while it is still up.
    Click();
    if (GameScene* scene = Cloud::MapData::GetGameScene())
        if (UIPopupIngameOptionSetting* options = scene->GetPopupIngameOption())
            options->Show(true);
}

void UIPopupIngameMenu::CallbackHelp()
{
    Click();
    // The menu goes first, whether or not a battle is there to carry the help popup. Hiding also
    // applies the camera speeds and switches the cursor off.
    Hide();
    GameScene* scene = Cloud::MapData::GetGameScene();
    if (scene == nullptr)
        return;
    if (UtilModeCommon::IsBattleRoyal())
        BattleRoyalHelpPopupUI::openUI(scene, 0, kHelpZOrder);
    else
        IngameHelpPopupUI::openUI(scene, 0, kHelpZOrder);
}
