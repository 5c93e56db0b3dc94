/*
 * Shows missions as rows in a list and keeps those rows up to date. The first Refresh that finds
 * the list empty builds one row per mission, period 1 before period 2; every Refresh then walks
 * the missions in that same order and hands each to the row at the same position. The popup's
 * m_vecRows is the link between the two passes, so building and refreshing must keep the same
 * order. A row builds its whole node tree in Init and later changes only the parts that depend on
 * progress.
 */
#include "UI/Events/UIPopupPassMission.h"

#include "App/CommonScene.h"
#include "App/GameSoundMgr.h"
#include "Cloud/MapData.h"
#include "Events/EventMgr.h"
#include "Reference/ReferenceManager.h"
#include "Town/TownScene.h"
#include "UI/Foundation/UIMediatorTown.h"
#include "UtilFunction/UtilGUI.h"

#include "pf/Visual2D.h"

#include <cstdio>

namespace
{
constexpr const char* kAtlas6 = "ui6_a8.pvr.ccz";
constexpr const char* kAtlas12 = "ui12_a8.pvr.ccz";
constexpr const char* kAtlas13 = "ui13_a8.pvr.ccz";
constexpr const char* kFont = "fonts/NotoSans-Black.ttf";
// Indexed by period - 1, which is why Init refuses other periods before using it.
const pf::Rect2 kRowBack[2] = {{160, 160, 80, 80}, {840, 160, 80, 80}};
const pf::Rect2 kRowInsets(30, 30, 20, 20);
const pf::Rect2 kIconFrame(420, 780, 100, 100);
const pf::Rect2 kBarBack(0, 940, 305, 35);
const pf::Rect2 kBarInsets(15, 0, 275, 35);
const pf::Rect2 kRewardPicture(910, 660, 105, 105);
const pf::Rect2 kCheck(470, 940, 80, 65);
const pf::Rect2 kBadgeComplete(520, 810, 130, 130);
const pf::Rect2 kBadgeOpen(910, 0, 105, 130);
constexpr float kBarWidth = 305.0f;
constexpr float kBarHeight = 24.5f;

// Falls back to an image without a texture when the atlas cannot be loaded, because the callers
// use the result without checking it.
pf::ImageNode* MakeImage(const char* file, const pf::Rect2& rect)
{
    pf::ImageNode* image = pf::ImageNode::create(file, rect);
    if (!image)
        image = pf::ImageNode::create();
    image->setTextureRect(rect);
    return image;
}

// A null font asks for the system font directly; a font file that cannot be loaded ends up there
// too.
pf::Label* MakeLabel(const std::string& text, const char* font, float size)
{
    pf::Label* label = font ? pf::Label::createWithTTF(text, font, size) : nullptr;
    if (!label)
        label = pf::Label::createWithSystemFont(text, "Arial", size);
    return label;
}

// A goal of 0 counts as reached: a full bar, no division.
float FrontWidth(const Mission& mission)
{
    if (mission.IsComplete() || mission.GetCount() == 0)
        return kBarWidth;
    // The float comes first, so the division is not done in integers: 3 of 10 gives 305 * 3 / 10 =
    // 91.5.
    return kBarWidth * mission.GetCurrentCount() / mission.GetCount();
}

std::string CountText(const Mission& mission)
{
    char text[32];
    std::snprintf(text, sizeof text, "( %d / %d )", mission.GetCurrentCount(), mission.GetCount());
    return text;
}

// Places the nodeAnchor point of node on the baseAnchor point of base, moved by offset. In each
// call here both nodes end up under the same parent, so the position needs no conversion. Callers
// finish the size and scale of the node first.
void Put(pf::SceneNode* node, const pf::SceneNode* base, const pf::Float2& baseAnchor,
         const pf::Float2& offset, const pf::Float2& nodeAnchor)
{
    node->setAnchorPoint(nodeAnchor);
    node->setPosition(UtilGUI::CalcRelativeMovePos(node, base, baseAnchor, offset, nodeAnchor, false));
}

void KeepSizeInsets(pf::NineSliceImage* image, const pf::Rect2& insets)
{
    if (!image)
        return;
    // Read before the nine-slice settings change and written back last, so the size from the
    // layout survives them.
    const pf::Extent2 size = image->getContentSize();
    image->setScale9Enabled(true);
    image->setCapInsets(insets);
    image->setContentSize(size);
}
} // namespace

// ---- PassMissionItem ----

PassMissionItem* PassMissionItem::create()
{
    return pf::Create<PassMissionItem>();
}

// Builds the row from left to right: type icon, type and period texts, then the progress panel
// with bar, reward picture, badge and count. Later parts are placed relative to earlier ones, so
// the order of the blocks matters.
bool PassMissionItem::Init(pf::ListView* list, const Mission& mission)
{
    // Tested before anything is built, so a refused row has no children and never enters the list.
    const std::uint8_t period = mission.GetPeriod();
    if (!list || (period != 1 && period != 2))
        return false;
    const pf::Extent2 size(list->getContentSize().width, 70);
    setContentSize(size);
    setAnchorPoint(pf::Float2(0.5f, 0.5f));

    pf::NineSliceImage* back = pf::NineSliceImage::create(kAtlas6, kRowBack[period - 1], kRowInsets);
    if (!back)
        back = pf::NineSliceImage::create();
    back->setContentSize(size);
    back->setAnchorPoint(pf::Float2(0.5f, 0.5f));
    back->setPosition(pf::Float2(size.width * 0.5f, size.height * 0.5f));
    addChild(back);

    m_pTypeIcon = MakeImage(kAtlas13, kIconFrame);
    mission.GetTypeIcon(m_pTypeIcon);
    m_pTypeIcon->setScale(0.5f);
    Put(m_pTypeIcon, back, pf::Float2(0, 0.5f), pf::Float2(10, 0), pf::Float2(0, 0.5f));
    addChild(m_pTypeIcon);

    pf::Panel* text = pf::Panel::create();
    text->setContentSize(pf::Extent2(120, 60));
    Put(text, m_pTypeIcon, pf::Float2(1, 0.5f), pf::Float2(0, 0), pf::Float2(0, 0.5f));
    addChild(text);
    // Kept as a member because Refresh rewrites it, while the period text below it is fixed for
    // the life of the row.
    m_pTypeLabel = MakeLabel(mission.GetTypeText(), nullptr, 20.0f);
    m_pTypeLabel->setAlignment(pf::TextHAlignment::Left, pf::TextVAlignment::Center);
    m_pTypeLabel->enableOutline(pf::Rgba8::BLACK, 1);
    m_pTypeLabel->enableShadow(pf::Rgba8::BLACK, pf::Extent2(0, -2));
    m_pTypeLabel->setAnchorPoint(pf::Float2(0, 1));
    m_pTypeLabel->setPosition(pf::Float2(0, 60));
    text->addChild(m_pTypeLabel);
    const char* periodText = ReferenceManager::Language.GetString(
        period == 1 ? UIPopupPassMission::kPeriod1Text : UIPopupPassMission::kPeriod2Text);
    pf::Label* periodLabel = MakeLabel(periodText ? periodText : "", nullptr, 14.0f);
    periodLabel->enableOutline(pf::Rgba8::BLACK, 1);
    periodLabel->setColor(period == 1 ? pf::Rgb8(0, 255, 0) : pf::Rgb8(255, 247, 1));
    Put(periodLabel, m_pTypeLabel, pf::Float2(0, 0), pf::Float2(0, 2), pf::Float2(0, 1));
    text->addChild(periodLabel);

    pf::Panel* progress = pf::Panel::create();
    progress->setContentSize(pf::Extent2(140, 60));
    Put(progress, back, pf::Float2(1, 0.5f), pf::Float2(-10, 0), pf::Float2(1, 0.5f));
    addChild(progress);
    pf::NineSliceImage* bar = pf::NineSliceImage::create(kAtlas6, kBarBack, kBarInsets);
    if (!bar)
        bar = pf::NineSliceImage::create();
    bar->setContentSize(pf::Extent2(kBarWidth, kBarHeight));
    // The bar keeps its full size of 305 x 24.5 and is shown at 0.4, about 122 x 9.8, which fits
    // the panel of 140. The front part uses the same scale so that the two line up.
    bar->setScale(0.4f);
    bar->setAnchorPoint(pf::Float2(0.5f, 0.5f));
    bar->setPosition(pf::Float2(70, 30 - 5));
    progress->addChild(bar);
    // Progress is shown by cutting the picture to a width, not by stretching it. Anchored at the
    // left edge, it grows to the right.
    m_pBarFront = MakeImage(kAtlas6, pf::Rect2(0, 975, FrontWidth(mission), kBarHeight));
    m_pBarFront->setScale(0.4f);
    Put(m_pBarFront, bar, pf::Float2(0, 0.5f), pf::Float2(0, 0), pf::Float2(0, 0.5f));
    // Drawing order inside the panel: back of the bar, its front at 1, reward picture and badge at
    // 2, check and reward number at 3.
    progress->addChild(m_pBarFront, 1);
    pf::ImageNode* reward = MakeImage(kAtlas6, kRewardPicture);
    reward->setScale(0.25f);
    Put(reward, bar, pf::Float2(0, 0.5f), pf::Float2(0, 0), pf::Float2(0.5f, 0.5f));
    progress->addChild(reward, 2);
    m_pCheck = MakeImage(kAtlas6, kCheck);
    m_pCheck->setScale(0.5f);
    Put(m_pCheck, reward, pf::Float2(0.5f, 0.5f), pf::Float2(0, 0), pf::Float2(0.5f, 0));
    m_pCheck->setVisible(mission.IsComplete());
    progress->addChild(m_pCheck, 3);
    // Remembers which badge is on show, so that Refresh changes it once only.
    m_bShownComplete = mission.IsComplete();
    m_pBadge = m_bShownComplete ? MakeImage(kAtlas6, kBadgeComplete) : MakeImage(kAtlas12, kBadgeOpen);
    m_pBadge->setScale(0.35f);
    Put(m_pBadge, bar, pf::Float2(1, 0.5f), pf::Float2(-5, 3), pf::Float2(0.5f, 0.5f));
    progress->addChild(m_pBadge, 2);
    // The reward number is a yellow 2 only for period 1 while the event is available, otherwise 1.
    // It is decided when the row is built.
    const bool doubled =
        period == 1 &&
        EventMgr::getInstance()
            ->GetPlayerEventState(static_cast<eEVENT_NAME>(UIPopupPassMission::kDoubleRewardEvent))
            .IsState(PlayerEventState::kAvailable);
    m_pRewardLabel = MakeLabel(doubled ? "2" : "1", kFont, 20.0f);
    m_pRewardLabel->setAlignment(pf::TextHAlignment::Center, pf::TextVAlignment::Center);
    m_pRewardLabel->enableOutline(pf::Rgba8::BLACK, 1);
    m_pRewardLabel->enableShadow(pf::Rgba8::BLACK, pf::Extent2(0, -2));
    if (doubled)
        m_pRewardLabel->setColor(pf::Rgb8::YELLOW);
    Put(m_pRewardLabel, m_pBadge, pf::Float2(0.5f, 0), pf::Float2(0, 0), pf::Float2(0, 0));
    progress->addChild(m_pRewardLabel, 3);
    m_pCountLabel = MakeLabel(CountText(mission), nullptr, 16.0f);
    m_pCountLabel->setAlignment(pf::TextHAlignment::Center, pf::TextVAlignment::Center);
    m_pCountLabel->enableOutline(pf::Rgba8::BLACK, 1);
    Put(m_pCountLabel, bar, pf::Float2(0.5f, 1), pf::Float2(0, 0), pf::Float2(0.5f, 0));
    progress->addChild(m_pCountLabel);

    // Done last, so the list receives a row that already has its size and all its children.
    list->pushBackCustomItem(this);
    return true;
}

// Changes only the cut of the picture; scale, anchor and position stay, so the left edge does not
// move.
void PassMissionItem::SetBar(const Mission& mission)
{
    if (m_pBarFront)
        m_pBarFront->setTextureRect(pf::Rect2(0, 975, FrontWidth(mission), kBarHeight));
}

void PassMissionItem::Refresh(const Mission& mission)
{
    SetBar(mission);
    // Goes one way: once the complete badge is shown, the row does not return to the open one. A
    // goal of 0 counts as complete here, as it does for the bar.
    if (!m_bShownComplete && (mission.IsComplete() || mission.GetCount() == 0) && m_pBadge)
    {
        // The open badge comes from another atlas, so the texture has to change along with the
        // rectangle.
        m_pBadge->setTexture(std::string(kAtlas6));
        m_pBadge->setTextureRect(kBadgeComplete);
        m_bShownComplete = true;
    }
    if (m_pCountLabel)
        m_pCountLabel->setString(CountText(mission));
    if (m_pCheck)
        m_pCheck->setVisible(mission.IsReceiveReward());
    if (m_pTypeIcon)
        mission.GetTypeIcon(m_pTypeIcon);
    if (m_pTypeLabel)
    {
        m_pTypeLabel->setString(mission.GetTypeText());
        // Puts the top left corner of the new text back in the top left corner of its panel,
        // whatever the length of the text.
        m_pTypeLabel->setAnchorPoint(pf::Float2(0, 1));
        if (const pf::SceneNode* parent = m_pTypeLabel->getParent())
            m_pTypeLabel->setPosition(pf::Float2(0, parent->getContentSize().height));
    }
}

// ---- UIPopupPassMission ----

void UIPopupPassMission::FillDefaultPopupInfo()
{
    m_iSceneKind = SCENE_TOWN;
    m_bCloseByOutsideTouch = false;
    m_bDimBackground = true;
}

bool UIPopupPassMission::Initialize()
{
    // A second call would add the close listener again, so it returns false without doing
    // anything.
    if (m_bInitialized)
        return false;
    if (auto* close = GetIfAny<pf::Button>("CloseButton"))
        close->addClickEventListener(
            [](pf::SceneNode*)
            {
                // The popup is closed through the mediator by its tag, and only while the town
                // scene and its mediator exist.
                if (Cloud::MapData::GetTownScene() && TownScene::mediator)
                    TownScene::mediator->Hide(UITag::Town::UIPopupPassMission);
            });
    if (auto* list = GetIfAny<pf::ListView>("MissionList"))
        list->setScrollBarOpacity(0);
    SetUICapInsets();
    m_bInitialized = IUIPopupBase::Initialize();
    return m_bInitialized;
}

// The rectangles mark the part that stretches. For the title icon that is a strip 4 wide starting
// at 63, over the full height of 65, so its ends keep their shape.
void UIPopupPassMission::SetUICapInsets()
{
    KeepSizeInsets(GetIfAny<pf::NineSliceImage>("BackGround"), pf::Rect2(30, 30, 20, 20));
    KeepSizeInsets(GetIfAny<pf::NineSliceImage>("TitleIcon"), pf::Rect2(63, 0, 4, 65));
    KeepSizeInsets(GetIfAny<pf::NineSliceImage>("ListViewBackGround"), pf::Rect2(33, 33, 94, 94));
}

void UIPopupPassMission::Show(bool refresh)
{
    GameSoundMgr::s_inst.Play2D("popup01.ogg");
    IUIPopupBase::Show(refresh);
}

void UIPopupPassMission::Hide()
{
    GameSoundMgr::s_inst.Play2D("cancel01.ogg");
    IUIPopupBase::Hide();
}

// Adds a row for each mission and records it in m_vecRows in list order. Nothing here empties the
// list or the vector, so it must run only while both are empty; Refresh checks the item count for
// that.
void UIPopupPassMission::CreateMissionList()
{
    auto* list = GetIfAny<pf::ListView>("MissionList");
    MissionGroup* group = MissionMgr::GetInstance()->GetMissions(0);
    if (!list || !group)
        return;
    for (std::uint8_t period : {1, 2})
        for (const Mission& mission : group->GetMissionListByPeriod(period))
        {
            PassMissionItem* row = PassMissionItem::create();
            if (row->Init(list, mission))
                m_vecRows.push_back(row);
        }
}

// Fresh rows are refreshed in the same call that built them. Rows and missions are matched by
// position alone, not by any mission number.
void UIPopupPassMission::Refresh()
{
    auto* list = GetIfAny<pf::ListView>("MissionList");
    if (list && list->getItemCount() == 0)
        CreateMissionList();
    MissionGroup* group = MissionMgr::GetInstance()->GetMissions(0);
    if (!group)
        return;
    std::size_t row = 0;
    for (std::uint8_t period : {1, 2})
        for (const Mission& mission : group->GetMissionListByPeriod(period))
        {
            // Missions beyond the rows that were built are left out instead of reading past the
            // vector.
            if (row >= m_vecRows.size())
                return;
            m_vecRows[row++]->Refresh(mission);
        }
}
