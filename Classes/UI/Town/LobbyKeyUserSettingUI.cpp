/*
 * Builds the screen on which a player rearranges the game's touch controls, and stores the result.
 * Mock-ups of the controls are children of one container as large as the visible area, each tagged
 * with its control number, which is also the key its place and scale are saved under. One listener
 * on the container runs each gesture: the touch start picks a control, moves drag or pinch it, and
 * the end saves it and drops the focus. Separate buttons swap the movement side, reset the layout,
 * and close the window, which notifies the town. The layout methods find their nodes by tag, so
 * the container must be built first.
 */
#include "UI/Town/LobbyKeyUserSettingUI.h"

#include "App/CommonScene.h"
#include "App/GameSoundMgr.h"
#include "Cloud/GUIData.h"
#include "Cloud/MapData.h"
#include "Common/MyClient.h"
#include "Common/MyClientData.h"
#include "Town/TownScene.h"
#include "UI/Foundation/Event/Town/UIEvent.h"

#include "pf/Actions.h"
#include "pf/Prefs.h"
#include "pf/Stage.h"
#include "pf/Visual2D.h"

namespace
{
constexpr const char* kFont = "fonts/ArchivoBlack-Regular.ttf";
constexpr const char* kFrame = "button_w_a8.pvr.ccz";
constexpr const char* kFramePressed = "button_bg_w_a8.pvr.ccz";
constexpr const char* kSelect = "button_select_a8.pvr.ccz";
constexpr const char* kAtlas = "ui_a8.pvr.ccz";
constexpr const char* kCell = "button_b_a8.pvr.ccz";
constexpr const char* kCellPressed = "button_bg_b_a8.pvr.ccz";
constexpr const char* kSwitch = "button_skill_a8.pvr.ccz";

// BuildGameItemList sizes the cells with these, and LayoutGameItemList derives its stacking step
// from the weapon cell's height, so a change here moves the stacked frames too.
const pf::Extent2 kWeaponCell{146.0f, 90.0f};
const pf::Extent2 kSubWeaponCell{80.0f, 90.0f};

// The middle in the node's own coordinates, for placing children. It uses the unscaled content
// size, so the size must be set before this is called; the node must not be null.
pf::Float2 Centre(const pf::SceneNode* node)
{
    const pf::Extent2 size = node->getContentSize();
    return {size.width / 2.0f, size.height / 2.0f};
}

// Returns null and adds nothing when the image can't be created, so callers that go on to adjust
// the result test it first.
pf::ImageNode* AddImage(pf::SceneNode* parent, const char* file, const pf::Rect2& rect, const pf::Float2& at,
                        int z = 0)
{
    pf::ImageNode* image = pf::ImageNode::create(file, rect);
    if (!image)
        return nullptr;
    image->setPosition(at);
    parent->addChild(image, z);
    return image;
}

// The tag lets later layout code find the slice again; with the default of -1 it is reachable only
// through the returned pointer, which is null when creation failed.
pf::NineSliceImage* AddNineSlice(pf::SceneNode* parent, const char* file, const pf::Extent2& size,
                                 const pf::Float2& at, int tag = -1)
{
    pf::NineSliceImage* image = pf::NineSliceImage::create(file);
    if (!image)
        return nullptr;
    image->setContentSize(size);
    image->setPosition(at);
    parent->addChild(image, 0, tag);
    return image;
}

// This overload cuts the slice out of a larger atlas by its rectangle, where the other one uses
// the whole image.
pf::NineSliceImage* AddNineSlice(pf::SceneNode* parent, const char* file, const pf::Rect2& rect,
                                 const pf::Extent2& size, const pf::Float2& at)
{
    pf::NineSliceImage* image = pf::NineSliceImage::create(file, rect);
    if (!image)
        return nullptr;
    image->setContentSize(size);
    image->setPosition(at);
    parent->addChild(image);
    return image;
}

// The text is laid out inside the box, and the anchor says which point of that box lands on the
// given position. The ranking mock-up passes {1.0, 0.5}, so its box ends at x = 245 and the
// right-aligned text lines up there.
void AddLabel(pf::SceneNode* parent, const char* text, float size, const pf::Extent2& box,
              pf::TextHAlignment h, const pf::Rgb8& colour, const pf::Float2& at,
              const pf::Float2& anchor = {0.5f, 0.5f})
{
    pf::Label* label = pf::Label::createWithTTF(text, kFont, size, box, h, pf::TextVAlignment::Center);
    if (!label)
        return;
    label->setTextColor(pf::Rgba8(colour.r, colour.g, colour.b, 255));
    label->setAnchorPoint(anchor);
    label->setPosition(at);
    parent->addChild(label);
}

// A mock-up never acts as a button.
pf::Button* MockButton(const char* file)
{
    pf::Button* button = pf::Button::create(file);
    // With its own touch handling off, the control leaves dragging and pinching to the container's
    // listener.
    button->setTouchEnabled(false);
    return button;
}

// The nine-slice frame that stands for a panel-like control.
pf::Button* MockFrame(const pf::Extent2& size, bool transparent)
{
    pf::Button* button = MockButton(kFrame);
    button->setScale9Enabled(true);
    button->setContentSize(size);
    // Opacity hides the frame but not its extent: the touch test looks at the bounding box alone,
    // so a transparent frame can still be picked up.
    if (transparent)
        button->setOpacity(0);
    return button;
}

// The normal image is passed a second time as the third one, so that the cell keeps its usual look
// although it is disabled.
pf::Button* DisabledButton(const char* normal, const char* pressed, const pf::Extent2& size,
                           const pf::Float2& at)
{
    pf::Button* button = pf::Button::create(normal, pressed, normal);
    button->setScale9Enabled(true);
    button->setContentSize(size);
    button->setEnabled(false);
    button->setTouchEnabled(false);
    button->setPosition(at);
    return button;
}

// The small arrow sprite of the grenade switch and of the list direction arrow.
pf::Button* SwitchButton()
{
    pf::Button* button = MockButton(kSwitch);
    button->setScale(0.5f);
    if (pf::ImageNode* arrow =
            AddImage(button, kAtlas, pf::Rect2(343.0f, 62.0f, 45.0f, 41.0f), Centre(button)))
    {
        // This turn belongs to the sprite inside the button. LayoutGameItemList turns the button
        // itself to 0 or 180 degrees, and the two rotations add up.
        arrow->setRotation(90.0f);
        arrow->setScale(1.15f);
    }
    return button;
}

// The small image sits 30 points left of the plate's middle and gets z order 1 so that it is drawn
// over the plate.
void AddNamePlate(pf::SceneNode* cell, float width, float x)
{
    AddNineSlice(cell, kAtlas, pf::Rect2(32.0f, 140.0f, 32.0f, 32.0f), {width, 28.0f}, {x, 22.0f});
    AddImage(cell, kAtlas, pf::Rect2(697.0f, 37.0f, 42.0f, 22.0f), {x - 30.0f, 22.0f}, 1);
}

pf::Button* WeaponCell(pf::SceneNode* list, const pf::Extent2& size, const pf::Float2& at, int tag)
{
    pf::Button* cell = DisabledButton(kCell, kCellPressed, size, at);
    list->addChild(cell, 0, tag);
    return cell;
}

// Creates the pieces of the weapon list but leaves the stacked frames and the reload image for
// LayoutGameItemList to place, since their side depends on the list direction. The tags are the
// contract between the two methods: 12 to 14 in the main cell, 13 and 14 in the second.
void BuildGameItemList(pf::SceneNode* list)
{
    pf::Button* main = WeaponCell(list, kWeaponCell, {307.0f, 45.0f}, LobbyKeyUserSettingUI::kTagMainCell);
    // All three frames start on top of the cell itself; the layout pass later spreads them out by
    // their tags.
    for (int tag = 12; tag <= 14; ++tag)
        AddNineSlice(main, kSelect, kWeaponCell, Centre(main), tag);
    if (pf::ImageNode* reload = pf::ImageNode::create("button_reload_a8.pvr.ccz"))
        main->addChild(reload, 0, LobbyKeyUserSettingUI::kTagReload);
    AddNamePlate(main, 126.0f, 73.0f);

    pf::Button* second =
        WeaponCell(list, kWeaponCell, {151.0f, 45.0f}, LobbyKeyUserSettingUI::kTagSecondCell);
    for (int tag = 13; tag <= 14; ++tag)
        AddNineSlice(second, kSelect, kWeaponCell, Centre(second), tag);
    AddNamePlate(second, 126.0f, 73.0f);

    // This cell has no stacked frames to move, so it needs no tag. Its name plate is centred at
    // 40, half of the cell's width of 80.
    pf::Button* sub = WeaponCell(list, kSubWeaponCell, {40.0f, 45.0f}, -1);
    AddNamePlate(sub, 60.0f, 40.0f);

    // Both LayoutGameItemList and the touch code look this arrow up by its tag; without it the
    // layout pass returns at once and the direction can't be flipped by touch.
    pf::Button* arrow = SwitchButton();
    arrow->setPosition({350.0f, 62.0f});
    list->addChild(arrow, 0, LobbyKeyUserSettingUI::kTagListArrow);
}

// The mock-up of one movable control, by its number.
pf::Button* BuildControl(int number)
{
    // The caller uses the result without a null test, so each number in its build order needs a
    // case here. The numbers 11 to 13 have none and give null.
    switch (number)
    {
    case 0:
    {
        pf::Button* button = MockButton("button_grenade_a8.pvr.ccz");
        pf::Button* change = SwitchButton();
        // The offset counts from the grenade button's middle, and the switch is a child, so it
        // moves and scales together with the button.
        change->setPosition(Centre(button) + Cloud::GUIData::GetThrowKeyChangePos());
        button->addChild(change);
        return button;
    }
    case 1:
        return MockButton("button_short_a8.pvr.ccz");
    case 2:
        return MockButton("button_jump_a8.pvr.ccz");
    case 3:
        return MockButton("button_sniper_a8.pvr.ccz");
    case 4:
    {
        pf::Button* button = MockButton(kSwitch);
        AddImage(button, "basic7_a4.pvr.ccz", pf::Rect2(0.0f, 0.0f, 80.0f, 80.0f), Centre(button));
        return button;
    }
    case 5:
    {
        const pf::Extent2 bar = Cloud::GUIData::GetHPBarSize();
        // The frame is 8 points wider than the bar itself, 4 on each side; a bar 200 wide gives a
        // frame of 208.
        pf::Button* button = MockFrame({bar.width + 8.0f, bar.height}, false);
        const pf::Float2 mid = Centre(button);
        AddNineSlice(button, kAtlas, pf::Rect2(0.0f, 140.0f, 32.0f, 32.0f), button->getContentSize(), mid);
        AddNineSlice(button, kAtlas, pf::Rect2(0.0f, 105.0f, 114.0f, 35.0f), {220.0f, 26.0f}, mid);
        if (pf::ImageNode* icon = AddImage(button, "basic2_a4.pvr.ccz",
                                           pf::Rect2(735.0f, 630.0f, 85.0f, 90.0f), {-30.0f, mid.y + 5.0f}))
            icon->setTag(55);
        return button;
    }
    case 6:
    {
        pf::Button* button = MockFrame(Cloud::GUIData::GetSingleRankingUISize(), true);
        AddNineSlice(button, kSelect, button->getContentSize(), Centre(button));
        AddLabel(button, "Single\nRanking", 20.0f, {350.0f, 125.0f}, pf::TextHAlignment::Right,
                 pf::Color3B::SARN, {245.0f, 64.0f}, {1.0f, 0.5f});
        return button;
    }
    case 7:
    {
        const pf::Extent2 map = Cloud::GUIData::GetMiniMapSpriteSize();
        pf::Button* button = MockFrame({map.width + 4.0f, map.height + 4.0f}, false);
        const pf::Extent2 size = button->getContentSize();
        button->addChild(pf::ColorLayer::create(pf::Rgba8(227, 227, 226, 255), size.width, size.height));
        AddLabel(button, "Score\nMiniMap", 16.0f, map, pf::TextHAlignment::Center, pf::Color3B::TORMO,
                 {61.0f, 60.0f});
        if (pf::NineSliceImage* buff = AddNineSlice(button, kSelect, {36.0f, 112.0f}, {141.0f, 56.0f}))
            AddLabel(buff, "Buff", 14.0f, map, pf::TextHAlignment::Center, pf::Color3B::SARN, {16.0f, 60.0f});
        return button;
    }
    case 8:
    {
        pf::Button* button = MockFrame(Cloud::GUIData::GetMainChatLayerSize(), true);
        const pf::Extent2 sub = Cloud::GUIData::GetMainChatLayerSubBtnSize();
        const pf::Float2 mid = Centre(button);
        // The two halves stand 59 points either side of the middle, so their centres are 118 apart
        // whatever the layer's width is.
        pf::Button* left = DisabledButton(kFrame, kFramePressed, sub, {mid.x - 59.0f, mid.y});
        AddImage(left, kAtlas, pf::Rect2(441.0f, 105.0f, 47.0f, 35.0f), Centre(left));
        button->addChild(left);
        button->addChild(DisabledButton(kFrame, kFramePressed, sub, {mid.x + 59.0f, mid.y}));
        return button;
    }
    case 9:
    {
        pf::Button* button = MockFrame(Cloud::GUIData::GetChatViewSize(), true);
        AddNineSlice(button, kSelect, button->getContentSize(), Centre(button));
        AddLabel(button, "Chat Log", 22.0f, {350.0f, 125.0f}, pf::TextHAlignment::Center, pf::Color3B::SARN,
                 {60.0f, 105.0f});
        return button;
    }
    case 10:
    {
        pf::Button* button = MockFrame(Cloud::GUIData::GetGameItemListSize(), true);
        BuildGameItemList(button);
        return button;
    }
    case 14:
    {
        const float width = static_cast<float>(Cloud::GUIData::GetGameKillLogWidth());
        const float line = static_cast<float>(Cloud::GUIData::GetGameKillLogListHeight());
        // The frame is one line high although the feed may be taller, so the area that can be
        // grabbed is the title bar and not the whole log.
        pf::Button* button = MockFrame({width, line}, true);
        if (pf::NineSliceImage* feed = AddNineSlice(
                button, kSelect, {width, static_cast<float>(Cloud::GUIData::GetNormalKillLogHeight())},
                {width / 2.0f, line}))
        {
            feed->setColor(pf::Rgb8{0, 255, 0});
            // With the anchor on its top edge and its position at the height of one line, the feed
            // hangs down from the top of the frame. A feed 100 high in a frame 30 high reaches
            // from y = 30 down to y = -70.
            feed->setAnchorPoint({0.5f, 1.0f});
        }
        pf::Button* bar = DisabledButton(kFrame, kFramePressed, {width, line}, Centre(button));
        AddLabel(bar, "Game Kill Log Position", 16.0f, {width, line}, pf::TextHAlignment::Center,
                 pf::Color3B::TORMO, Centre(bar));
        button->addChild(bar);
        return button;
    }
    default:
        return nullptr;
    }
}

// Unlike the mock-ups this button stays enabled, and the caller attaches the touch handler. The
// size is set before the icon is added because the icon is centred from it.
pf::Button* CornerButton(const char* iconFile, const pf::Rect2& icon, const pf::Float2& at)
{
    pf::Button* button = pf::Button::create(kFrame, kFramePressed, kFramePressed);
    button->setScale9Enabled(true);
    button->setContentSize({75.0f, 70.0f});
    button->setPosition(at);
    AddImage(button, iconFile, icon, Centre(button));
    return button;
}

// Copies the stored place and scale onto the control. A number without an entry leaves the control
// as it is.
void PlaceFromBlock(pf::SceneNode* control, int number)
{
    if (const stKeyUserSetting* at = Common::MyClient::FindButtonPosition(number))
    {
        control->setPosition({at->fX, at->fY});
        control->setScale(at->fScale);
    }
}
} // namespace

// The numbers serve as child tags, as keys for saving and as the order of the touch test: where
// two controls overlap, the one listed earlier is picked. A new control needs an entry here, one
// in the build order and a case in BuildControl.
const std::array<int, 12>& LobbyKeyUserSettingUI::ControlNumbers()
{
    static const std::array<int, 12> kNumbers = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 14};
    return kNumbers;
}

LobbyKeyUserSettingUI::LobbyKeyUserSettingUI() = default;

// The listener's handlers capture this window, so it must leave the router before the window is
// gone. It is null when the interface was never built.
LobbyKeyUserSettingUI::~LobbyKeyUserSettingUI()
{
    if (m_keyTouchListener)
        pf::EventRouter::Get().removeListener(m_keyTouchListener.get());
}

// Null until createUIByProgramer has added the container, which is why the callers test the
// result.
pf::SceneNode* LobbyKeyUserSettingUI::Container() const
{
    return getChildByTag(kTagContainer);
}

// The order matters: the panels and pictures must exist before the movement side is applied, and
// the item list before its direction is, because both steps find their nodes by tag.
bool LobbyKeyUserSettingUI::createUIByProgramer()
{
    pf::Stage& stage = pf::Stage::Get();
    const pf::Extent2 visible = stage.getVisibleSize();
    const float W = visible.width;
    const float H = visible.height;
    const float m = m_fMargin;
    const MyClientData* me = Common::GetMyClientData();

    pf::ColorLayer* container = pf::ColorLayer::create(pf::Rgba8(0, 0, 0, 255), W, H);
    container->setPosition(stage.getVisibleOrigin());
    addChild(container, 0, kTagContainer);

    const pf::Extent2 panel{W / 2.0f - 2.0f * m, H - 2.0f * m};
    // The empty position is a placeholder; SetMoveKeyDirectionLeft puts both panels in their slots
    // further down.
    if (pf::NineSliceImage* side = AddNineSlice(container, kSelect, panel, {}, kTagMoveSidePanel))
        side->setColor(pf::Rgb8{50, 255, 50});
    if (pf::NineSliceImage* side = AddNineSlice(container, kSelect, panel, {}, kTagOtherSidePanel))
        side->setColor(pf::Rgb8{255, 0, 0});

    pf::Button* change = pf::Button::create(kFrame);
    change->setScale9Enabled(true);
    change->setContentSize({75.0f, 75.0f});
    change->setPosition({W / 2.0f, H / 2.0f});
    if (pf::ImageNode* icon =
            AddImage(change, "ui3_a8.pvr.ccz", pf::Rect2(610.0f, 610.0f, 60.0f, 60.0f), Centre(change)))
        icon->setScale(0.7f);
    change->addTouchEventListener([this](pf::SceneNode* sender, pf::Widget::TouchEventType type)
                                  { menuKeyChangeCallback(sender, type); });
    container->addChild(change);

    const int pictureTags[2] = {kTagMoveSidePicture, kTagOtherSidePicture};
    for (int i = 0; i < 2; ++i)
    {
        // The two pictures lie side by side in the image: the first is cut from x = 0, the second
        // from x = 420.
        pf::NineSliceImage* picture =
            pf::NineSliceImage::create("basic16_a4.pvr.ccz", pf::Rect2(420.0f * i, 500.0f, 420.0f, 420.0f));
        if (!picture)
            continue;
        picture->setScale(m_fPictureScale);
        container->addChild(picture, 0, pictureTags[i]);
    }
    SetMoveKeyDirectionLeft(me->bMoveKeyDirectionLeft);

    // Creation order sets the drawing order: the score panel lies below the ranking panel.
    static const int kBuildOrder[] = {0, 1, 2, 3, 4, 5, 7, 6, 8, 9, 10, 14};
    for (int number : kBuildOrder)
    {
        pf::Button* control = BuildControl(number);
        PlaceFromBlock(control, number);
        // From here on the control is known by this tag: the touch test, the reset and the saving
        // all rely on it being the control's number.
        container->addChild(control, 0, number);
    }
    if (pf::SceneNode* list = container->getChildByTag(kTagGameItemList))
        LayoutGameItemList(list, me->bGameItemListDirection);

    pf::Button* close = CornerButton(kAtlas, pf::Rect2(708.0f, 60.0f, 32.0f, 32.0f), {57.5f, 55.0f});
    close->addTouchEventListener([this](pf::SceneNode* sender, pf::Widget::TouchEventType type)
                                 { menuCloseCallback(sender, type); });
    // Z order 1 keeps the corner buttons above the movable controls, which are added at 0 and may
    // be dragged over this corner.
    container->addChild(close, 1);
    pf::Button* reset = CornerButton(kAtlas, pf::Rect2(150.0f, 620.0f, 40.0f, 40.0f), {152.5f, 55.0f});
    reset->addTouchEventListener([this](pf::SceneNode* sender, pf::Widget::TouchEventType type)
                                 { menuKeyResetCallback(sender, type); });
    container->addChild(reset, 1);

    if (pf::ImageNode* marker =
            pf::ImageNode::create("ui2_a8.pvr.ccz", pf::Rect2(600.0f, 840.0f, 70.0f, 70.0f)))
    {
        marker->setPosition({242.5f, 55.0f});
        // Hidden until a touch picks up a control; the end of the touch hides it again.
        marker->setVisible(false);
        pf::FrameAnimation* blink = pf::FrameAnimation::create(0.5f);
        blink->addFrame("ui2_a8.pvr.ccz", pf::Rect2(600.0f, 840.0f, 70.0f, 70.0f));
        blink->addFrame("ui2_a8.pvr.ccz", pf::Rect2(670.0f, 840.0f, 70.0f, 70.0f));
        marker->runAction(pf::RepeatForever::create(pf::FramePlayer::create(blink)));
        container->addChild(marker, 0, kTagFocusMarker);
    }

    // Held in a member so that the destructor can remove it. It is tied to the container in the
    // scene graph, and each handler checks for itself that the window is open.
    m_keyTouchListener = pf::MultiTouchListener::create();
    m_keyTouchListener->onTouchesBegan = [this](const std::vector<pf::Touch*>& t)
    { onMenuKeyTouchesBegan(t); };
    m_keyTouchListener->onTouchesMoved = [this](const std::vector<pf::Touch*>& t)
    { onMenuKeyTouchesMoved(t); };
    m_keyTouchListener->onTouchesEnded = [this](const std::vector<pf::Touch*>& t)
    { onMenuKeyTouchesEnded(t); };
    pf::EventRouter::Get().addListenerWithSceneGraphPriority(m_keyTouchListener.get(), container);

    ClearFocus();
    return true;
}

// Records which side the movement keys are on and moves the panels and pictures to match. The
// client data and the store are written before the container is looked up, so the choice is kept
// even when nothing is built yet.
void LobbyKeyUserSettingUI::SetMoveKeyDirectionLeft(bool left)
{
    Common::GetMyClientData()->bMoveKeyDirectionLeft = left;
    Common::MyClient::StoreMoveKeyDirectionLeft(left);
    pf::SceneNode* container = Container();
    if (!container)
        return;
    const pf::Extent2 size = container->getContentSize();
    const float m = m_fMargin;
    const float p = size.width / 2.0f - 2.0f * m;
    // The margins cancel out, so the slots' centres lie at a quarter and three quarters of the
    // width. With a width of 1000 and a margin of 10, p is 480 and the slots are at 250 and 750.
    const float leftSlot = m + p / 2.0f;
    const float rightSlot = size.width - m - p / 2.0f;
    const float y = size.height / 2.0f;
    pf::SceneNode* moveSide = container->getChildByTag(kTagMoveSidePanel);
    pf::SceneNode* otherSide = container->getChildByTag(kTagOtherSidePanel);
    pf::SceneNode* movePicture = container->getChildByTag(kTagMoveSidePicture);
    pf::SceneNode* otherPicture = container->getChildByTag(kTagOtherSidePicture);
    const float moveX = left ? leftSlot : rightSlot;
    const float otherX = left ? rightSlot : leftSlot;
    // On the right the pictures sit one point nearer their panels' middles.
    const float inset = left ? 2.0f * m : -(2.0f * m - 1.0f);
    if (moveSide)
        moveSide->setPosition({moveX, y});
    if (otherSide)
        otherSide->setPosition({otherX, y});
    // The inset shifts both pictures towards the middle of the screen. With the same width and
    // margin, they stand at 270 and 730 when the movement side is left, and at 731 and 269 when it
    // is right.
    if (movePicture)
        movePicture->setPosition({moveX + inset, y});
    if (otherPicture)
        otherPicture->setPosition({otherX - inset, y});
}

// Stacks the extra frames of both weapon cells above or below them. It changes node positions only
// and stores nothing, and it can be repeated freely since each position is computed from the
// cell's middle, not from the last one.
void LobbyKeyUserSettingUI::LayoutGameItemList(pf::SceneNode* list, bool down)
{
    pf::SceneNode* arrow = list->getChildByTag(kTagListArrow);
    if (!arrow)
        return;
    // Two points less than the cell's height, so neighbouring frames overlap slightly. The step is
    // 88: from a middle of 45 the frames stand at 133, 221 and 309 going up, or at -43, -131 and
    // -219 going down.
    const float d = down ? -(kWeaponCell.height - 2.0f) : kWeaponCell.height - 2.0f;
    const float s = down ? -1.0f : 1.0f;
    arrow->setRotation(down ? 0.0f : 180.0f);
    if (pf::SceneNode* main = list->getChildByTag(kTagMainCell))
    {
        const pf::Float2 mid = Centre(main);
        for (int i = 1; i <= 3; ++i)
            if (pf::SceneNode* extra = main->getChildByTag(11 + i))
                extra->setPosition({mid.x, mid.y + i * d});
        if (pf::SceneNode* reload = main->getChildByTag(kTagReload))
        {
            const float h = reload->getContentSize().height;
            // Half of each height plus 6 leaves a gap of 6 points between the cell and the image.
            // For an image 50 high the offset is 25 + 45 + 6 = 76.
            reload->setPosition({mid.x, mid.y + s * (h / 2.0f + kWeaponCell.height / 2.0f + 6.0f)});
        }
    }
    if (pf::SceneNode* second = list->getChildByTag(kTagSecondCell))
    {
        const pf::Float2 mid = Centre(second);
        for (int i = 1; i <= 2; ++i)
            if (pf::SceneNode* extra = second->getChildByTag(12 + i))
                extra->setPosition({mid.x, mid.y + i * d});
    }
}

// The client data takes the new direction in any case; storing and drawing it need a list that has
// its arrow.
void LobbyKeyUserSettingUI::SetChangeGameItemListDirect(pf::SceneNode* list, bool down)
{
    Common::GetMyClientData()->bGameItemListDirection = down;
    if (!list || !list->getChildByTag(kTagListArrow))
        return;
    Common::MyClient::StoreGameItemListDirection(down);
    LayoutGameItemList(list, down);
}

// Ends a gesture. The two pointers, not the touch ID, tell whether something is held, so 0 is no
// special ID. The pinch's start percentages may stay, as the next pinch overwrites its own.
void LobbyKeyUserSettingUI::ClearFocus()
{
    m_pFocusButton = nullptr;
    m_pFocusButtonGameItemListDirection = nullptr;
    m_iFocusedTouchID = 0;
    m_bIsBeginButtonScalingSetting = false;
    m_vScalingButtonStartPosition = pf::Float2{};
}

void LobbyKeyUserSettingUI::PlayButtonSound()
{
    GameSoundMgr::s_inst.Play2D("button.ogg", 1.0f, false, 1.0f, 0.0f);
}

// Gives the focus to the first touch that lands on a control or on the list arrow. While either
// focus is set, further touches are ignored here, so a second finger can't take over and serves
// only for pinching.
void LobbyKeyUserSettingUI::onMenuKeyTouchesBegan(const std::vector<pf::Touch*>& touches)
{
    pf::SceneNode* container = Container();
    if (!isOpened() || m_pFocusButton || m_pFocusButtonGameItemListDirection || !container ||
        !container->isVisible())
        return;
    pf::SceneNode* list = container->getChildByTag(kTagGameItemList);
    pf::SceneNode* arrow = list ? list->getChildByTag(kTagListArrow) : nullptr;
    for (pf::Touch* touch : touches)
    {
        // The controls' bounding boxes are in the container's coordinates, so the touch must be
        // converted to them before comparing.
        const pf::Float2 at = container->convertToNodeSpace(touch->getLocation());
        pf::Widget* hit = nullptr;
        bool arrowHit = false;
        for (int number : ControlNumbers())
        {
            if (number == kTagGameItemList && arrow)
            {
                // The arrow lies inside the list: it is found first.
                const pf::Rect2 inList = arrow->getBoundingBox();
                const float scale = list->getScale();
                const pf::Rect2 listBox = list->getBoundingBox();
                // The arrow's box is relative to the list, so it is scaled and shifted into the
                // container's space. With a list scale of 0.5 and the list's box at (100, 20), an
                // arrow box at (330, 40) of width 40 becomes (265, 40) with width 20.
                const pf::Rect2 box(inList.origin.x * scale + listBox.origin.x,
                                    inList.origin.y * scale + listBox.origin.y, inList.size.width * scale,
                                    inList.size.height * scale);
                if (box.containsPoint(at))
                {
                    hit = dynamic_cast<pf::Widget*>(arrow);
                    arrowHit = true;
                    break;
                }
            }
            pf::SceneNode* control = container->getChildByTag(number);
            if (control && control->getBoundingBox().containsPoint(at))
            {
                hit = dynamic_cast<pf::Widget*>(control);
                break;
            }
        }
        if (!hit)
            continue;
        // Only one of the two focuses is set per gesture. The arrow can be neither dragged nor
        // scaled; it acts when the touch ends.
        if (arrowHit)
            m_pFocusButtonGameItemListDirection = hit;
        else
            m_pFocusButton = hit;
        m_iFocusedTouchID = touch->getId();
        break;
    }
    if (m_pFocusButton)
        if (pf::SceneNode* marker = container->getChildByTag(kTagFocusMarker))
            marker->setVisible(true);
}

// One finger drags the held control, two or more scale it. Nothing is saved here; that waits for
// the end of the touch. With the arrow held this returns at once.
void LobbyKeyUserSettingUI::onMenuKeyTouchesMoved(const std::vector<pf::Touch*>& touches)
{
    pf::SceneNode* container = Container();
    if (!isOpened() || !m_pFocusButton || !container || !container->isVisible())
        return;
    pf::Touch* focused = nullptr;
    for (pf::Touch* touch : touches)
        if (touch->getId() == m_iFocusedTouchID)
        {
            focused = touch;
            break;
        }
    // An event that lacks the finger holding the control changes nothing, even if another finger
    // moved.
    if (!focused)
        return;

    if (touches.size() == 1)
    {
        // After a pinch one finger no longer drags.
        if (!m_bIsBeginButtonScalingSetting)
            m_pFocusButton->setPosition(container->convertToNodeSpace(focused->getLocation()));
        return;
    }

    // The tag is the index, so the array must reach at least 14, the highest control number.
    int& percent = m_aPinchStartPercent[static_cast<std::size_t>(m_pFocusButton->getTag())];
    // Taken once per pinch. Later moves compute the scale from this fixed start rather than from
    // the last result, so rounding doesn't build up. The percentage drops its fraction: a scale of
    // 1.257 starts as 125.
    if (!m_bIsBeginButtonScalingSetting)
    {
        percent = static_cast<int>(m_pFocusButton->getScale() * 100.0f);
        m_vScalingButtonStartPosition = focused->getLocation();
        m_bIsBeginButtonScalingSetting = true;
    }
    float startDistance = 0.0f;
    float distance = 0.0f;
    for (pf::Touch* touch : touches)
        if (touch->getId() != m_iFocusedTouchID)
        {
            // The holding finger may have dragged the control before the second one came down, so
            // its position at the start of the pinch is used instead of its first touch point.
            startDistance = m_vScalingButtonStartPosition.distance(touch->getStartLocation());
            distance = focused->getLocation().distance(touch->getLocation());
            break;
        }
    const float W = pf::Stage::Get().getVisibleSize().width;
    // The change in finger distance counts ten times, relative to the screen width. Starting at
    // 100 percent on a width of 1000, spreading the fingers from 200 to 250 apart gives 1.0 + 10 *
    // 50 / 1000 = 1.5. The result is then held between 0.7 and 2.0.
    float scale = static_cast<float>(percent) / 100.0f + 10.0f * (distance - startDistance) / W;
    if (scale <= 0.7f)
        scale = 0.7f;
    else if (scale > 2.0f)
        scale = 2.0f;
    m_pFocusButton->setScale(scale);
}

// The touches aren't looked at: whichever finger lifts ends the gesture, and a finger still down
// must touch anew to pick something up.
void LobbyKeyUserSettingUI::onMenuKeyTouchesEnded(const std::vector<pf::Touch*>& /*touches*/)
{
    pf::SceneNode* container = Container();
    if (!isOpened() || (!m_pFocusButton && !m_pFocusButtonGameItemListDirection) || !container)
        return;
    if (pf::SceneNode* marker = container->getChildByTag(kTagFocusMarker))
        marker->setVisible(false);
    if (m_pFocusButton)
    {
        const pf::Float2 at = m_pFocusButton->getPosition();
        // The tag is the control's number, the same key PlaceFromBlock uses to read the entry
        // back.
        Common::MyClient::SaveButtonPosition(m_pFocusButton->getTag(), at.x, at.y,
                                             m_pFocusButton->getScale());
    }
    else
    {
        Common::MyClient::MarkGameItemListDirectionChanged();
        SetChangeGameItemListDirect(container->getChildByTag(kTagGameItemList),
                                    !Common::GetMyClientData()->bGameItemListDirection);
    }
    // Written out after either branch, so that the finished gesture is on record before the focus
    // is dropped.
    pf::Prefs::Get().Flush();
    ClearFocus();
}

void LobbyKeyUserSettingUI::menuKeyChangeCallback(pf::SceneNode* /*sender*/, pf::Widget::TouchEventType type)
{
    if (type != pf::Widget::TouchEventType::Ended || !isOpened())
        return;
    PlayButtonSound();
    Common::MyClient::MarkMoveKeyDirectionChanged();
    // Passes on the opposite of the current side; the called method updates the client data, the
    // store and the panels together.
    SetMoveKeyDirectionLeft(!Common::GetMyClientData()->bMoveKeyDirectionLeft);
}

void LobbyKeyUserSettingUI::menuKeyResetCallback(pf::SceneNode* /*sender*/, pf::Widget::TouchEventType type)
{
    if (type != pf::Widget::TouchEventType::Ended || !isOpened())
        return;
    PlayButtonSound();
    // This has to come first: the loop below places the controls from the stored entries, and the
    // two directions are read from the client data after it.
    Common::MyClient::ResetAllButtonPosition(true);
    const MyClientData* me = Common::GetMyClientData();
    if (pf::SceneNode* container = Container())
    {
        for (int number : ControlNumbers())
            if (pf::SceneNode* control = container->getChildByTag(number))
                PlaceFromBlock(control, number);
        // The setters are used again with the values the reset left, which stores them and redraws
        // the list and the panels.
        SetChangeGameItemListDirect(container->getChildByTag(kTagGameItemList), me->bGameItemListDirection);
    }
    SetMoveKeyDirectionLeft(me->bMoveKeyDirectionLeft);
    pf::Prefs::Get().Flush();
    // The arrow's focus goes too: its finger's end must not flip the direction just reset.
    ClearFocus();
}

void LobbyKeyUserSettingUI::menuCloseCallback(pf::SceneNode* /*sender*/, pf::Widget::TouchEventType type)
{
    if (type != pf::Widget::TouchEventType::Ended || !isOpened())
        return;
    PlayButtonSound();
    closeUISelf(getScene());
    // The town comes from the map data rather than from this window, which has just been asked to
    // close. Without a town there is nobody to notify.
    if (TownScene* town = Cloud::MapData::GetTownScene())
        UIEvent::Notify(town, TownScene::mediator, TownHUDEvent::ControlLayoutChanged, {});
}
