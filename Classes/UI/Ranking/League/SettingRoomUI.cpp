/*
 * Builds the league setting room's window once and then switches it between three layouts: hero
 * choice, weapon choice and waiting for combat. Each ChangeLayout method refreshes pictures and
 * labels from the shared room state, shows or hides groups of nodes found by tag, and starts or
 * stops the countdown. The node vectors filled while building are indexed by member, with slot 0
 * for the local player, and the refreshers rely on that order. The free functions at the end
 * create the nodes or redraw a single one from g_teamInfos and the item table. Building must come
 * before the first layout change.
 */
#include "UI/Ranking/League/SettingRoomUI.h"

#include "App/GameSoundMgr.h"
#include "Cloud/MapData.h"
#include "Common/MyClientData.h"
#include "Map/UtilMap.h"
#include "Network/SystemPacketSend.h"
#include "Reference/ReferenceManager.h"
#include "Town/TownScene.h"
#include "UI/Ranking/League/SettingRoomData.h"
#include "UtilFunction/UtilGUI.h"
#include "UtilFunction/UtilItem.h"

#include "pf/Actions.h"
#include "pf/Stage.h"
#include "pf/Visual2D.h"

#include <cstring>

#include <string>

namespace LeagueMatch
{
namespace SettingRoom
{

namespace
{
constexpr const char* kUiAtlas = "ui_a8.pvr.ccz";
constexpr const char* kUi3Atlas = "ui3_a8.pvr.ccz";
constexpr const char* kUi4Atlas = "ui4_a8.pvr.ccz";
constexpr const char* kGradeAtlas = "basic1_a4.pvr.ccz";
constexpr const char* kVersusAtlas = "basic17_a4.pvr.ccz";
constexpr const char* kNumberFont = "fonts/ArchivoBlack-Regular.ttf";
// The receiver keeps its own constant with this value; the two have to change together.
constexpr int kLastHero = 27;
// Only the picture shown while building; UpdateMapImage replaces it with the one for g_map when
// the hero step starts.
constexpr int kRoomMap = 14;
// The item types behind btWeapon0, btWeapon1 and btWeapon5, in that order. Index k here matches
// pWeapon[k] and the numbers array in UpdateSelectWeapon, so the three must keep the same order.
constexpr int kItemTypes[3] = {0, 1, 5};

// Fractions of a node's size, with y growing upwards. An offset from a top or right edge is
// therefore negative when it leads into the parent.
const pf::Float2 kTopLeft{0.0f, 1.0f};
const pf::Float2 kMiddleTop{0.5f, 1.0f};
const pf::Float2 kTopRight{1.0f, 1.0f};
const pf::Float2 kMiddleLeft{0.0f, 0.5f};
const pf::Float2 kCentre{0.5f, 0.5f};
const pf::Float2 kMiddleRight{1.0f, 0.5f};
const pf::Float2 kBottomLeft{0.0f, 0.0f};
const pf::Float2 kMiddleBottom{0.5f, 0.0f};
const pf::Float2 kBottomRight{1.0f, 0.0f};

// The node's point at nodeAnchor on its parent's point at parentAnchor, plus offset.
void Place(pf::SceneNode* node, const pf::SceneNode* parent, const pf::Float2& nodeAnchor,
           const pf::Float2& parentAnchor, const pf::Float2& offset = pf::Float2::ZERO)
{
    // The node must already have its size and its parent when this is called, because the position
    // is worked out from both. A null on either side leaves the node where it is.
    if (node != nullptr && parent != nullptr)
        node->setPosition(UtilGUI::CalcRelativeMovePos(node, parent, parentAnchor, offset, nodeAnchor, true));
}

// Falls back to an empty image when the file cannot be used, so callers may go on without a null
// check and the layout keeps its size.
pf::NineSliceImage* NineSlice(const char* file, const pf::Rect2& rect, const pf::Extent2& size)
{
    pf::NineSliceImage* image = pf::NineSliceImage::create(file, rect);
    if (image == nullptr)
        image = pf::NineSliceImage::create();
    image->setContentSize(size);
    return image;
}

pf::ImageNode* Picture(const std::string& file, const pf::Rect2& rect)
{
    // An empty file name skips the load and ends in the same blank node as a failed one, so the
    // result can be used without a check.
    pf::ImageNode* image = file.empty() ? nullptr : pf::ImageNode::create(file, rect);
    return image != nullptr ? image : pf::ImageNode::create();
}

// The two-frame animation is attached once, then paused and hidden. RunAnimationGuideMark and
// OffGuideMark only resume and pause it, so stopping the mark's actions would lose the blinking
// for good.
pf::ImageNode* GuideMark(pf::SceneNode* roomLayer, const pf::Rect2& first, const pf::Rect2& second)
{
    pf::ImageNode* mark = Picture(kUi4Atlas, first);
    mark->setVisible(false);
    roomLayer->addChild(mark, 10);
    Place(mark, roomLayer, kMiddleTop, kMiddleTop, {0.0f, -100.0f});
    pf::FrameAnimation* frames = pf::FrameAnimation::create(0.5f);
    frames->addFrame(kUi4Atlas, first);
    frames->addFrame(kUi4Atlas, second);
    mark->runAction(pf::RepeatForever::create(pf::FramePlayer::create(frames)));
    mark->pause();
    return mark;
}

// Where a waiting-combat panel rests: team record 0 down the left, team record 1 down the right.
pf::Float2 WaitingCombatPlace(const pf::SceneNode* panel, int team, int row)
{
    // The same anchor serves panel and parent, so the panel's own corner sits in the screen's
    // corner before the offset. The panel must already be a child, as its parent is taken from it.
    const pf::Float2 anchor = team == 0 ? kTopLeft : kTopRight;
    // Rows are 70 apart below a first gap of 110: row 2 lies at -110 - 140 = -250, row 4 at -390.
    // Panels are 65 high, which leaves 5 between them.
    const pf::Float2 offset(team == 0 ? 10.0f : -10.0f, -110.0f - 70.0f * static_cast<float>(row));
    return UtilGUI::CalcRelativeMovePos(panel, panel->getParent(), anchor, offset, anchor, true);
}

// The item's icon file; the table's fixed field need not be terminated.
std::string IconFile(const StItemData& item)
{
    return std::string(item.m_szIconTexture, strnlen(item.m_szIconTexture, sizeof item.m_szIconTexture));
}

// Item number 1 of the type, used as the picture of a weapon box until real choices arrive.
const StItemData* FirstItemOfType(int itemType)
{
    return ReferenceManager::Item.GetItemByNumType(1, static_cast<std::uint8_t>(itemType));
}

// Accepts null because RoomChild gives null for a layer that is not there.
void SetVisible(pf::SceneNode* node, bool visible)
{
    if (node != nullptr)
        node->setVisible(visible);
}
} // namespace

// ---------------------------------------------------------------------------------------------
// Opening

UI* UI::openUI(CommonScene* scene, int parentTag, int zOrder, const char* layoutFile)
{
    UI* room = FindOrCreate<UI>(scene, layoutFile);
    if (room != nullptr)
        room->openUISelf(scene, parentTag, zOrder);
    return room;
}

// Returns null without a town scene, so callers have to test the result. With a town it goes
// through openUI each time, also when the room is already open.
UI* UI::GetOrOpen()
{
    TownScene* town = Cloud::MapData::GetTownScene();
    if (town == nullptr)
        return nullptr;
    return openUI(town, 0, kRegistZOrder, nullptr);
}

// Looks the room up without creating it. The cast gives null if the child with this tag is of
// another type.
UI* UI::Find()
{
    TownScene* town = Cloud::MapData::GetTownScene();
    return town != nullptr ? dynamic_cast<UI*>(town->getChildByTag(kRegistTag)) : nullptr;
}

// For messages that make sense only in a room already on screen; unlike GetOrOpen it neither
// creates nor opens one.
UI* UI::FindOpened()
{
    UI* room = Find();
    return room != nullptr && room->isOpened() ? room : nullptr;
}

// Deliberately empty: the back key does not close the room through this handler.
void UI::onBackKeyRelease(CommonScene* /*scene*/) {}

void UI::onCloseUI(CommonScene* /*scene*/)
{
    // The countdown repeats for ever on its label, so it has to be stopped by hand when the room
    // closes.
    StopRemainTimeSequence();
    if (m_pChattingEditBox != nullptr)
        m_pChattingEditBox->closeKeyboard();
}

// The layers are kept by tag instead of by member pointer, so a layer added without its tag could
// not be shown or hidden by the SetVisible methods.
pf::SceneNode* UI::RoomChild(int tag) const
{
    return m_pRoomLayer != nullptr ? m_pRoomLayer->getChildByTag(tag) : nullptr;
}

// ---------------------------------------------------------------------------------------------
// Building

bool UI::createUIByProgramer()
{
    // A second run would add all nodes again and append to the member vectors, which would break
    // the match between index and member.
    if (m_bBuilt)
        return true;
    m_bBuilt = true;
    const pf::Extent2 visible = pf::Stage::Get().getVisibleSize();
    const float w = visible.width;

    // 1
    setContentSize(visible);
    setPosition(pf::Stage::Get().getVisibleOrigin());

    // 2: keeps touches away from the town below.
    pf::Button* blocker = pf::Button::create();
    blocker->setScale9Enabled(true);
    blocker->setContentSize(visible);
    blocker->addClickEventListener([](pf::SceneNode*) {});
    addChild(blocker);
    Place(blocker, this, kTopLeft, kTopLeft);

    // 3
    m_pRoomLayer = pf::ColorLayer::create(pf::Rgba8(pf::Color3B::BACK_LAYER), visible.width, visible.height);
    m_pRoomLayer->setPosition(pf::Float2::ZERO);
    addChild(m_pRoomLayer);

    // 4
    m_pMapSprite = pf::ImageNode::create(UtilMap::GetMapImageName(kRoomMap));
    if (m_pMapSprite == nullptr)
        m_pMapSprite = pf::ImageNode::create();
    // A blank sprite has no width, and dividing by it would give no usable scale. A picture 480
    // wide on a screen 960 wide gets the scale 2.
    if (m_pMapSprite->getContentSize().width > 0.0f)
        m_pMapSprite->setScale(w / m_pMapSprite->getContentSize().width);
    m_pRoomLayer->addChild(m_pMapSprite);
    Place(m_pMapSprite, m_pRoomLayer, kCentre, kCentre);

    // 5
    m_pComboMatchSprite = Picture(kUi4Atlas, pf::Rect2(120, 200, 210, 115));
    m_pComboMatchSprite->setScale(0.85f);
    m_pRoomLayer->addChild(m_pComboMatchSprite);
    Place(m_pComboMatchSprite, m_pRoomLayer, kTopRight, kTopRight, {-10.0f, -10.0f});
    // Stays hidden until RunComboMatchSprite finds a combo match in the client data.
    m_pComboMatchSprite->setVisible(false);

    // 6
    m_pRemainTimeLabel = DecorateRemainTimeLayer(CreateRemainTimeLayer(m_pRoomLayer));

    // 7
    m_pChattingListView = CreateChattingListView(m_pRoomLayer);
    m_pChattingLayer = CreateChattingLayer(m_pRoomLayer);
    m_pChattingEditBox = CreateChattingEditBox(m_pChattingLayer);
    if (m_pChattingEditBox != nullptr)
        m_pChattingEditBox->setDelegate(&g_ChattingDelegate);

    // 8
    m_pMemberBar = NineSlice(kUiAtlas, pf::Rect2(0, 35, 114, 35), pf::Extent2(w - 8.0f, 150.0f));
    m_pMemberBar->setOpacity(180);
    // Tagged because SetVisibleMemberInformationLayer finds the bar that way; hiding it hides the
    // five panels, the chat button and the player's own weapons with it.
    m_pRoomLayer->addChild(m_pMemberBar, 0, kTagMemberBar);
    Place(m_pMemberBar, m_pRoomLayer, kMiddleBottom, kMiddleBottom, {0.0f, 4.0f});

    // 9
    m_pChattingButton = CreateChattingButton(m_pMemberBar, {8.0f, 14.0f});
    m_pChattingButton->addClickEventListener([this](pf::SceneNode* sender) { OnClickChatting(sender); });

    // 10
    const pf::Extent2 panelSize(0.3f * (w - 8.0f), 65.0f);
    // Three panels fit across the bar. With w = 960 the bar is 952 wide and a panel 285.6, so
    // after the two margins of 8 the gaps are 39.6. Two rows of 65 and margins of 8 use 146 of the
    // 150 in height.
    struct PanelPlace
    {
        pf::Rect2 rect;
        pf::Float2 anchor;
        pf::Float2 offset;
    };
    // In member order. Slot 0 has a background of its own, and no panel takes the bottom left,
    // where the chat button and the player's own weapon boxes go.
    const PanelPlace places[kMemberCount] = {
        {pf::Rect2(0, 105, 114, 35), kTopLeft, {8.0f, -8.0f}},
        {pf::Rect2(0, 70, 114, 35), kMiddleTop, {0.0f, -8.0f}},
        {pf::Rect2(0, 70, 114, 35), kTopRight, {-8.0f, -8.0f}},
        {pf::Rect2(0, 70, 114, 35), kMiddleBottom, {0.0f, 8.0f}},
        {pf::Rect2(0, 70, 114, 35), kBottomRight, {-8.0f, 8.0f}},
    };
    // Kept for step 11, which hangs the team mates' weapon boxes into the same panels.
    std::vector<pf::NineSliceImage*> panels;
    for (const PanelPlace& place : places)
    {
        pf::NineSliceImage* panel =
            CreateMemberInformationLayer(m_pMemberBar, place.rect, panelSize, place.anchor, place.offset);
        panels.push_back(panel);
        CharSelectData data;
        data.pGrade = DecorateSPRankSprite(panel);
        data.pChar = DecorateSelectCharSprite(panel);
        data.pName = DecorateMemberNameLabel(panel);
        data.pClanName = DecorateClanNameLabel(panel);
        m_vecCharSelectData.push_back(data);
    }

    // 11
    WeaponSelectData mine;
    // Steps of 52 for boxes 49 wide leave a gap of 3 between them.
    const float myBoxX[3] = {139.0f, 191.0f, 243.0f};
    for (int k = 0; k < 3; ++k)
        mine.pWeapon[k] = DecorateMyWeaponSprite(m_pMemberBar, kItemTypes[k], {myBoxX[k], 16.0f});
    // Must go in before the mates so that index 0 stays the local player.
    m_vecWeaponSelectData.push_back(mine);
    for (int i = 1; i < kMemberCount; ++i)
    {
        // Mates' weapons sit inside their panels, where the names are, and the steps show one or
        // the other.
        WeaponSelectData mate;
        for (int k = 0; k < 3; ++k)
            mate.pWeapon[k] = DecorateWeaponSprite(panels[i], kItemTypes[k]);
        m_vecWeaponSelectData.push_back(mate);
    }

    // 12
    m_pCharListView = CreateSelectCharacterLayer(m_pRoomLayer);
    m_vecWeaponTabs = CreateWeaponSelectLayer(m_pRoomLayer);
    for (pf::Button* tab : m_vecWeaponTabs)
        tab->addClickEventListener([this](pf::SceneNode* sender) { OnClickWeaponTab(sender); });
    m_pWeaponListView = DecorateWeaponSelectLayer(RoomChild(kTagWeaponPanel));

    // 13
    m_pVersusSprite = Picture(kVersusAtlas, pf::Rect2(0, 270, 600, 250));
    m_pRoomLayer->addChild(m_pVersusSprite);
    // Its bottom edge on the room's top edge puts it just outside the view, ready to slide down in
    // the waiting step.
    Place(m_pVersusSprite, m_pRoomLayer, kMiddleBottom, kMiddleTop);

    // 14
    pf::LayerNode* waiting = CreateWaitingCombatLayer(m_pRoomLayer);
    // Gives each team an empty list first, so that the index by team below is valid.
    m_vecWaitingCombatData.assign(kTeamCount, {});
    for (int team = 0; team < kTeamCount; ++team)
    {
        for (int i = 0; i < kMemberCount; ++i)
        {
            const bool left = team == 0;
            const pf::Rect2 rect = left ? pf::Rect2(0, 105, 114, 35) : pf::Rect2(0, 35, 114, 35);
            WaitingCombatData data;
            data.pPanel = CreateMemberInformationLayer(waiting, rect, pf::Extent2(230.0f, 65.0f), kCentre,
                                                       pf::Float2::ZERO);
            // The panel was made at the centre only to get its size and parent; this gives it its
            // real resting place.
            data.pPanel->setPosition(WaitingCombatPlace(data.pPanel, team, i));
            data.pPanel->setOpacity(180);
            data.pGrade = DecorateSPRankSprite(data.pPanel);
            data.pName = DecorateMemberNameLabel(data.pPanel);
            data.pClanName = DecorateClanNameLabel(data.pPanel);
            // Half the grade picture's width, so the texts clear it.
            for (pf::Label* label : {data.pName, data.pClanName})
            {
                // The grade picture is 0.7 * 55 = 38.5 wide, and half of that is 19.25.
                label->setPositionX(label->getPosition().x + 19.25f);
                if (!left)
                    label->setTextColor(pf::Rgba8(pf::Color3B::SARN));
            }
            m_vecWaitingCombatData[team].push_back(data);
        }
    }

    // 15
    InitializeUseController();

    // 16
    m_pCharGuideMark = GuideMark(m_pRoomLayer, pf::Rect2(500, 100, 120, 120), pf::Rect2(620, 100, 120, 120));
    m_pWeaponGuideMark =
        GuideMark(m_pRoomLayer, pf::Rect2(740, 100, 120, 120), pf::Rect2(860, 100, 120, 120));

    // If slot 0 already holds a hero, the own boxes start with its weapons; otherwise they keep
    // the first item of each type.
    UpdateMyWeaponSprites();
    return true;
}

// ---------------------------------------------------------------------------------------------
// Steps

void UI::ChangeLayoutSelectCharacterStep()
{
    // 1
    GameSoundMgr::s_inst.StopAllEffectsAndPlayBGM("BGM_Starleague01.ogg", true);
    GameSoundMgr::s_inst.Play2D("gogo.ogg");
    // 2
    ClearHeroPicks();
    // Both counters are refilled here because the countdowns run them down in place. The weapon
    // step does not refill its own, so this must have run before it.
    g_selectWeaponRemainTime = g_selectWeaponTime;
    g_selectCharRemainTime = g_selectCharTime;
    // 3-8
    UpdateMapImage();
    RefreshChattingLayer();
    SetRemainTimeSequenceInCharacterSelect();
    RefreshSelectCharacterListView();
    UpdateMyTeamNameLabels();
    UpdateSelectCharacters();
    // 9
    SetVisibleRemainTimeLayer(true);
    // From here on the visible parts are set one by one, including those to hide, so the step
    // looks the same whichever layout was shown before.
    SetVisibleChattingLayer(true);
    SetVisibleMemberInformationLayer(true);
    SetVisibleCharacterSelectLayout(true);
    SetVisibleWeaponSelectDatas(false);
    SetVisibleWeaponSelectLayout(false);
    SetVisibleWaitingCombatLayout(false);
    SetVisible(m_pComboMatchSprite, false);
    OffGuideMark(m_pWeaponGuideMark);
    RunAnimationGuideMark(m_pCharGuideMark);
}

// Swaps the hero list and mates' names for the weapon panel and mates' weapons. It then sends the
// local player's current weapons at once, so a player who changes nothing has still announced a
// choice.
void UI::ChangeLayoutWeaponChangeStep()
{
    // Uses the same label as the hero countdown, which RunCountdown clears first, so the two do
    // not tick together.
    SetRemainTimeSequenceInWeaponSelect();
    ChangeWeaponTab(0);
    SetVisibleCharacterSelectLayout(false);
    SetVisibleWeaponSelectDatas(true);
    SetVisibleWeaponSelectLayout(true);
    SetVisibleWaitingCombatLayout(false);
    OffGuideMark(m_pCharGuideMark);
    RunAnimationGuideMark(m_pWeaponGuideMark);
    const TeamInfo& mine = MyTeam();
    SystemPacketSend::LeagueMatchSettingRoomSelectWeapon(g_index, g_team, MySequence(), mine.btWeapon0[0],
                                                         mine.btWeapon1[0], mine.btWeapon5[0]);
    ChangeLayoutWeaponChangeStepUseController();
}

void UI::ChangeLayoutWaitingCombatStep()
{
    // 1-2
    GameSoundMgr::s_inst.Play2D("weapon_end.ogg");
    // The label is about to be hidden, and hiding alone would leave its action and the ticking
    // sound running.
    StopRemainTimeSequence();
    UpdateWaitingCombatNameLabels();
    // 3
    SetVisibleRemainTimeLayer(false);
    SetVisibleChattingLayer(false);
    SetVisibleWeaponSelectLayout(false);
    SetVisibleWeaponSelectDatas(false);
    SetVisibleMemberInformationLayer(false);
    SetVisibleCharacterSelectLayout(false);
    OffGuideMark(m_pWeaponGuideMark);
    // 4
    RunComboMatchSprite();
    // 5
    if (m_pVersusSprite == nullptr || m_pRoomLayer == nullptr)
        return;
    // Drops a slide still under way if the step is entered again; otherwise two sequences would
    // move the sprite and run the callback twice.
    m_pVersusSprite->stopAllActions();
    m_pVersusSprite->setVisible(true);
    // Back above the top edge, since an earlier run leaves the sprite at the centre.
    Place(m_pVersusSprite, m_pRoomLayer, kMiddleBottom, kMiddleTop);
    const pf::Float2 centre =
        UtilGUI::CalcRelativeMovePos(m_pVersusSprite, m_pRoomLayer, kCentre, pf::Float2::ZERO, kCentre, true);
    // The banner takes 1 second to come down and holds for 0.5, so the panels start about 1.5
    // seconds after the step begins.
    m_pVersusSprite->runAction(pf::Sequence::create({
        pf::Eased::create(pf::MoveTo::create(1.0f, centre), pf::Ease::SineOut),
        pf::Delay::create(0.5f),
        pf::Call::create(
            [this]
            {
                GameSoundMgr::s_inst.Play2D("matching_noti.ogg");
                m_pVersusSprite->setVisible(false);
                // Before the layer is shown, so the panels are already outside the screen and do
                // not flash at their resting places.
                RunAnimationWaitingCombatLayers();
                SetVisibleWaitingCombatLayout(true);
            }),
    }));
}

// ---------------------------------------------------------------------------------------------
// Countdowns

namespace
{
// Shows the value and then lowers it, once a second, until the label's actions are stopped. From 6
// it shows 6 silently and stores 5, then shows 5 with the sound and stores 4. The counter is
// changed through the pointer, so it has to outlive the action; the callers pass globals.
void RunCountdown(pf::Label* label, std::uint8_t* remain)
{
    if (label == nullptr)
        return;
    // One label serves both steps, so the countdown of the former step has to go first.
    label->stopAllActions();
    // Captured by value, because the copy held by the action is called long after this function
    // has returned.
    const auto tick = [label, remain]
    {
        const std::uint8_t shown = *remain;
        label->setString(std::to_string(shown));
        // Holding the counter at 0 here keeps the subtraction below away from 0, where the
        // unsigned byte would wrap to 255.
        if (shown <= 1)
        {
            *remain = 0;
            GameSoundMgr::s_inst.Play2D("count_biff.ogg");
            return;
        }
        *remain = static_cast<std::uint8_t>(shown - 1);
        if (shown <= 5)
            GameSoundMgr::s_inst.Play2D("count_biff.ogg");
    };
    // The first tick at once: the label shows the full time when the step starts.
    tick();
    label->runAction(
        pf::RepeatForever::create(pf::Sequence::create({pf::Delay::create(1.0f), pf::Call::create(tick)})));
}
} // namespace

void UI::SetRemainTimeSequenceInCharacterSelect()
{
    RunCountdown(m_pRemainTimeLabel, &g_selectCharRemainTime);
}

void UI::SetRemainTimeSequenceInWeaponSelect()
{
    RunCountdown(m_pRemainTimeLabel, &g_selectWeaponRemainTime);
}

void UI::StopRemainTimeSequence()
{
    if (m_pRemainTimeLabel != nullptr)
        m_pRemainTimeLabel->stopAllActions();
}

// ---------------------------------------------------------------------------------------------
// Refreshers

void UI::UpdateMapImage()
{
    if (m_pMapSprite == nullptr)
        return;
    const std::string file = UtilMap::GetMapImageName(g_map);
    const pf::Texture* shown = m_pMapSprite->getTexture();
    // Leaves the sprite alone when there is no file name or the picture is already shown, which
    // saves setting the same texture again.
    if (file.empty() || (shown != nullptr && shown->getPath() == file))
        return;
    m_pMapSprite->setTexture(file);
}

// The size test makes this harmless before the window is built. The texts come from the record of
// g_team, so g_team must be set first.
void UI::UpdateMyTeamNameLabels()
{
    for (int i = 0; i < kMemberCount && i < static_cast<int>(m_vecCharSelectData.size()); ++i)
    {
        const CharSelectData& data = m_vecCharSelectData[i];
        UpdateGradeImage(data.pGrade, g_team, i);
        UpdateNameLabel(data.pName, g_team, i);
        UpdateClanNameLabel(data.pClanName, g_team, i);
    }
}

// Here the index is the team's record number and not "mine" or "other", so the local team may
// stand on either side.
void UI::UpdateWaitingCombatNameLabels()
{
    for (int team = 0; team < kTeamCount && team < static_cast<int>(m_vecWaitingCombatData.size()); ++team)
        for (int i = 0; i < kMemberCount && i < static_cast<int>(m_vecWaitingCombatData[team].size()); ++i)
        {
            const WaitingCombatData& data = m_vecWaitingCombatData[team][i];
            UpdateGradeImage(data.pGrade, team, i);
            UpdateNameLabel(data.pName, team, i);
            UpdateClanNameLabel(data.pClanName, team, i);
        }
}

void UI::UpdateMyWeaponSprites()
{
    const std::uint8_t hero = MyTeam().btChar[0];
    // Without a valid hero the weapon numbers in slot 0 belong to no pick, so the boxes keep their
    // present icons.
    if (hero < 1 || hero > kLastHero)
        return;
    UpdateSelectWeapon(0);
}

// Redraws the three icons of one slot from the state, so the numbers must be stored before the
// call. A slot out of range is ignored.
void UI::UpdateSelectWeapon(int member)
{
    if (member < 0 || member >= kMemberCount || member >= static_cast<int>(m_vecWeaponSelectData.size()))
        return;
    const TeamInfo& mine = MyTeam();
    const std::uint8_t numbers[3] = {mine.btWeapon0[member], mine.btWeapon1[member], mine.btWeapon5[member]};
    for (int k = 0; k < 3; ++k)
        UpdateWeaponSprite(m_vecWeaponSelectData[member].pWeapon[k], kItemTypes[k], numbers[k]);
}

// ---------------------------------------------------------------------------------------------
// Visibility

void UI::SetVisibleRemainTimeLayer(bool visible)
{
    SetVisible(RoomChild(kTagRemainTime), visible);
}

void UI::SetVisibleChattingLayer(bool visible)
{
    SetVisible(RoomChild(kTagChatting), visible);
}

void UI::SetVisibleMemberInformationLayer(bool visible)
{
    SetVisible(RoomChild(kTagMemberBar), visible);
}

void UI::SetVisibleWeaponSelectLayout(bool visible)
{
    SetVisible(RoomChild(kTagWeaponPanel), visible);
}

void UI::SetVisibleWaitingCombatLayout(bool visible)
{
    SetVisible(RoomChild(kTagWaitingCombat), visible);
}

// Starts at member 1, so the local player's name stays. The mates' names give way to their weapon
// boxes, which use the same middle of the panel.
void UI::SetVisibleCharacterSelectLayout(bool visible)
{
    for (std::size_t i = 1; i < m_vecCharSelectData.size(); ++i)
    {
        SetVisible(m_vecCharSelectData[i].pName, visible);
        SetVisible(m_vecCharSelectData[i].pClanName, visible);
    }
    SetVisible(RoomChild(kTagCharacterList), visible);
    // The buttons follow the layout, so a hero can no longer be picked through them once the
    // weapon step has begun.
    for (pf::Button* button : m_vecCharButtons)
        button->setEnabled(visible);
}

void UI::SetVisibleWeaponSelectDatas(bool visible)
{
    for (std::size_t i = 1; i < m_vecWeaponSelectData.size(); ++i)
        for (pf::ImageNode* icon : m_vecWeaponSelectData[i].pWeapon)
            if (icon != nullptr)
                SetVisible(icon->getParent(), visible);
}

// Continues the animation attached in GuideMark; no new action is started, so repeated calls do
// not pile up.
void UI::RunAnimationGuideMark(pf::ImageNode* mark)
{
    if (mark == nullptr)
        return;
    mark->setVisible(true);
    mark->resume();
}

void UI::OffGuideMark(pf::ImageNode* mark)
{
    if (mark == nullptr)
        return;
    mark->pause();
    mark->setVisible(false);
}

// Starts from hidden with no actions, so a repeated call begins the fade afresh and a player
// without a combo match sees nothing.
void UI::RunComboMatchSprite()
{
    if (m_pComboMatchSprite == nullptr)
        return;
    m_pComboMatchSprite->stopAllActions();
    m_pComboMatchSprite->setVisible(false);
    if (Common::GetMyClientData()->btComboMatch == 0)
        return;
    m_pComboMatchSprite->setVisible(true);
    // Transparent before the fade starts, or the sprite could appear at full strength for a
    // moment.
    m_pComboMatchSprite->setOpacity(0);
    m_pComboMatchSprite->runAction(pf::FadeIn::create(1.0f));
}

void UI::RunAnimationWaitingCombatLayers()
{
    for (int team = 0; team < static_cast<int>(m_vecWaitingCombatData.size()); ++team)
        for (std::size_t i = 0; i < m_vecWaitingCombatData[team].size(); ++i)
        {
            pf::NineSliceImage* panel = m_vecWaitingCombatData[team][i].pPanel;
            if (panel == nullptr)
                continue;
            // Far enough to leave the screen: a panel is 230 wide, so the shift is 270. A left
            // panel resting 10 from the edge then starts at -260 and ends at -30.
            const float shift = panel->getContentSize().width + 40.0f;
            const float from = team == 0 ? -shift : shift;
            panel->stopAllActions();
            // From its resting place moved out by the shift, back in with a bounce.
            const pf::Float2 rest = WaitingCombatPlace(panel, team, static_cast<int>(i));
            // The rest position is computed anew instead of read from the panel, since a stopped
            // animation may have left it halfway. MoveBy then covers exactly the distance it was
            // moved out.
            panel->setPosition(rest.x + from, rest.y);
            panel->runAction(
                pf::Eased::create(pf::MoveBy::create(1.0f, pf::Float2(-from, 0.0f)), pf::Ease::BounceOut));
        }
}

// ---------------------------------------------------------------------------------------------
// Builders and decorators

pf::NineSliceImage* CreateMemberInformationLayer(pf::SceneNode* node, const pf::Rect2& rect,
                                                 const pf::Extent2& size, const pf::Float2& anchor,
                                                 const pf::Float2& offset)
{
    // Added to the parent before it is placed, with the same anchor on both, so the offset is the
    // margin from that edge or corner.
    pf::NineSliceImage* panel = NineSlice(kUiAtlas, rect, size);
    node->addChild(panel);
    Place(panel, node, anchor, anchor, offset);
    return panel;
}

// Returns the picture and not its holder. The holder matters later: UpdateGradeImage takes the
// picture's size from it.
pf::ImageNode* DecorateSPRankSprite(pf::SceneNode* panel)
{
    pf::SceneNode* holder = pf::SceneNode::create();
    holder->setContentSize(pf::Extent2(55.0f, 70.0f));
    panel->addChild(holder);
    Place(holder, panel, kMiddleLeft, kMiddleLeft, {10.0f, 0.0f});
    pf::ImageNode* sprite = Picture(kGradeAtlas, pf::Rect2());
    // Gives 38.5 by 49, which fits a panel 65 high even though the holder is 70.
    sprite->setContentSize(pf::Extent2(0.7f * 55.0f, 0.7f * 70.0f));
    holder->addChild(sprite);
    Place(sprite, holder, kCentre, kCentre);
    return sprite;
}

// The holder sits at the right end of the panel, opposite the grade picture, and the sprite leaves
// a border of 2.5 on each side.
pf::ImageNode* DecorateSelectCharSprite(pf::SceneNode* panel)
{
    pf::SceneNode* holder = pf::SceneNode::create();
    holder->setContentSize(pf::Extent2(50.0f, 50.0f));
    panel->addChild(holder);
    Place(holder, panel, kMiddleRight, kMiddleRight, {-10.0f, 0.0f});
    pf::ImageNode* sprite = Picture(kUiAtlas, pf::Rect2());
    sprite->setContentSize(pf::Extent2(45.0f, 45.0f));
    holder->addChild(sprite);
    Place(sprite, holder, kCentre, kCentre);
    return sprite;
}

namespace
{
// Starts empty; the name refreshers fill in the text. With dy at 8.5 and -8.5 the name and clan
// lines are 17 apart around the panel's middle.
pf::Label* MemberLabel(pf::SceneNode* panel, float dy)
{
    pf::Label* label = pf::Label::createWithSystemFont("", "Arial", 18.0f);
    label->setTextColor(pf::Rgba8(pf::Color3B::TORMO));
    panel->addChild(label);
    Place(label, panel, kCentre, kCentre, {0.0f, dy});
    return label;
}
} // namespace

pf::Label* DecorateMemberNameLabel(pf::SceneNode* panel)
{
    return MemberLabel(panel, 8.5f);
}

pf::Label* DecorateClanNameLabel(pf::SceneNode* panel)
{
    return MemberLabel(panel, -8.5f);
}

pf::ImageNode* DecorateWeaponSprite(pf::SceneNode* panel, int itemType)
{
    pf::SceneNode* box = pf::SceneNode::create();
    box->setContentSize(pf::Extent2(45.0f, 45.0f));
    box->setOpacity(128);
    panel->addChild(box);
    // Places the boxes left to right in the order of kItemTypes: type 0 at -37, type 1 at 15, type
    // 5 at 57. Another type would land on the place of type 1.
    const float dx = itemType == 0 ? -37.0f : (itemType == 5 ? 57.0f : 15.0f);
    Place(box, panel, kCentre, kCentre, {dx, 0.0f});
    const StItemData* first = FirstItemOfType(itemType);
    // An item missing from the table still gives a node, so UpdateWeaponSprite has something to
    // draw on later.
    pf::ImageNode* icon = first != nullptr ? Picture(IconFile(*first), UtilItem::GetItemSpriteRect(*first))
                                           : pf::ImageNode::create();
    icon->setScale(0.7f);
    // The icon has to be a direct child of the box, because SetVisibleWeaponSelectDatas reaches
    // the box through getParent.
    box->addChild(icon);
    Place(icon, box, kCentre, kCentre);
    return icon;
}

pf::ImageNode* DecorateMyWeaponSprite(pf::SceneNode* bar, int itemType, const pf::Float2& position)
{
    pf::SceneNode* box = pf::SceneNode::create();
    box->setContentSize(pf::Extent2(49.0f, 49.0f));
    bar->addChild(box);
    Place(box, bar, kBottomLeft, kBottomLeft, position);
    const StItemData* first = FirstItemOfType(itemType);
    // Made with an empty rectangle; the item's own is set when UpdateWeaponSprite first runs on
    // this icon.
    pf::ImageNode* icon = first != nullptr ? Picture(IconFile(*first), pf::Rect2()) : pf::ImageNode::create();
    icon->setScale(0.7f);
    box->addChild(icon);
    Place(icon, box, kCentre, kCentre);
    return icon;
}

// The tag is what SetVisibleRemainTimeLayer looks for, so clock and number disappear together with
// this panel.
pf::NineSliceImage* CreateRemainTimeLayer(pf::SceneNode* roomLayer)
{
    pf::NineSliceImage* panel = NineSlice(kUiAtlas, pf::Rect2(0, 35, 114, 35), pf::Extent2(100.0f, 40.0f));
    panel->setOpacity(128);
    roomLayer->addChild(panel, 0, UI::kTagRemainTime);
    Place(panel, roomLayer, kMiddleTop, kMiddleTop, {0.0f, -20.0f});
    return panel;
}

pf::Label* DecorateRemainTimeLayer(pf::SceneNode* panel)
{
    pf::ImageNode* clock = Picture(kUi3Atlas, pf::Rect2(550, 100, 60, 70));
    panel->addChild(clock);
    // Moved left by half its width, so the clock straddles the panel's edge: for a width of 60 the
    // shift is -30.
    Place(clock, panel, kMiddleLeft, kMiddleLeft, {-clock->getContentSize().width / 2.0f, 5.0f});
    // The text is only a start value; the first tick of the countdown overwrites it.
    pf::Label* label = pf::Label::createWithTTF("15", kNumberFont, 26.0f, pf::Extent2::ZERO,
                                                pf::TextHAlignment::Center, pf::TextVAlignment::Center);
    // The label must exist for the countdown to run at all, so a font file that cannot be loaded
    // is replaced by a system font.
    if (label == nullptr)
        label = pf::Label::createWithSystemFont("15", "Arial", 26.0f, pf::Extent2::ZERO,
                                                pf::TextHAlignment::Center, pf::TextVAlignment::Center);
    label->setTextColor(pf::Rgba8(pf::Color3B::SARN));
    panel->addChild(label);
    Place(label, panel, kCentre, kCentre, {0.0f, 3.0f});
    return label;
}

// Covers the whole visible area, so the team panels added to it can be placed against the screen's
// corners and shown or hidden together. The picture is added first and lies beneath them.
pf::LayerNode* CreateWaitingCombatLayer(pf::SceneNode* roomLayer)
{
    pf::LayerNode* layer = pf::LayerNode::create();
    layer->setContentSize(pf::Stage::Get().getVisibleSize());
    roomLayer->addChild(layer, 0, UI::kTagWaitingCombat);
    pf::ImageNode* picture = Picture(kVersusAtlas, pf::Rect2(0, 520, 580, 280));
    layer->addChild(picture);
    Place(picture, layer, kCentre, kCentre, {0.0f, 30.0f});
    return layer;
}

void UpdateGradeImage(pf::ImageNode* sprite, int team, int member)
{
    if (sprite == nullptr || team < 0 || team >= kTeamCount || member < 0 || member >= kMemberCount)
        return;
    sprite->setTextureRect(UtilGUI::GetStarLeagueGradeRect(g_teamInfos[team].btGrade[member]));
    // Set after the rectangle, so each grade's picture takes 0.7 of its holder, 38.5 by 49,
    // whatever size its rectangle has.
    if (const pf::SceneNode* parent = sprite->getParent())
        sprite->setContentSize(
            pf::Extent2(0.7f * parent->getContentSize().width, 0.7f * parent->getContentSize().height));
}

void UpdateNameLabel(pf::Label* label, int team, int member)
{
    if (label == nullptr || team < 0 || team >= kTeamCount || member < 0 || member >= kMemberCount)
        return;
    // The length is bounded by the field, so a name without a terminator is not read past its end.
    label->setString(
        std::string(g_teamInfos[team].szName[member], strnlen(g_teamInfos[team].szName[member], kNameBytes)));
}

void UpdateClanNameLabel(pf::Label* label, int team, int member)
{
    if (label == nullptr || team < 0 || team >= kTeamCount || member < 0 || member >= kMemberCount)
        return;
    const char* clan = g_teamInfos[team].szClanName[member];
    const std::string name(clan, strnlen(clan, kNameBytes));
    // A member without a clan gets an empty line instead of a bare pair of brackets; "ABC" becomes
    // "[ABC]".
    label->setString(name.empty() ? std::string() : "[" + name + "]");
}

// Redraws an icon for an item given by type and number. A number the table does not know blanks
// the icon, so the former weapon does not stay on show.
void UpdateWeaponSprite(pf::ImageNode* sprite, int itemType, int itemNumber)
{
    if (sprite == nullptr)
        return;
    const StItemData* item =
        ReferenceManager::Item.GetItemByNumType(itemNumber, static_cast<std::uint8_t>(itemType));
    if (item == nullptr)
    {
        sprite->setTextureRect(pf::Rect2());
        return;
    }
    const pf::Texture* shown = sprite->getTexture();
    const std::string file = IconFile(*item);
    // Items may share one picture file, in which case only the rectangle has to change.
    if (shown == nullptr || shown->getPath() != file)
        sprite->setTexture(file);
    // Set in both cases and after the texture, because the rectangle refers to the picture now in
    // use.
    sprite->setTextureRect(UtilItem::GetItemSpriteRect(*item));
}

} // namespace SettingRoom
} // namespace LeagueMatch
