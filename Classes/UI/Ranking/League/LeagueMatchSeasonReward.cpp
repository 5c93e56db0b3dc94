/*
 * Credits and shows the rewards of the ended league season, builds a scrolling list of what the
 * grades and top ranks earn, and runs short move and delay actions on nodes. Initialize has to
 * come before GetReward, because it records the icon positions that GetReward restores on each
 * use. GetReward turns the point into a grade, resets icons and labels, then walks the entries,
 * adding money or setting medal bits in the shared client data while it updates the matching icon
 * or label. The list reads its amounts from Reward::GetDia and GetGold, not from a player's
 * result.
 */
#include "UI/Ranking/League/LeagueMatchSeasonReward.h"

#include "App/CommonScene.h"
#include "App/GameSoundMgr.h"
#include "Common/MyClient.h"
#include "Common/MyClientData.h"
#include "Ranking/LeagueGrade.h"
#include "UtilFunction/Bit64Helper.h"
#include "UtilFunction/UtilGUI.h"
#include "UtilFunction/UtilString.h"

#include "pf/Actions.h"
#include "pf/Device.h"
#include "pf/Stage.h"
#include "pf/Visual2D.h"

namespace LeagueMatch
{
pf::Float2 g_infoBackgroundMoveDistance(0.0f, 0.0f);
pf::Float2 g_rewardFlagMoveDistance(0.0f, 0.0f);

namespace
{
constexpr const char* kMedalAtlas = "basic23_a4.pvr.ccz";
const pf::Rgb8 kOwnedTint(88, 88, 88);

// The icons a rankless result spreads over the background, with their share of its width.
const std::pair<const char*, float> kSpread[] = {
    {"GoldIcon", 0.1f},  {"DiaIcon", 0.3f},        {"StarCoinIcon", 0.5f},
    {"GradeIcon", 0.7f}, {"GradeMedalIcon", 0.9f},
};

// The season before the current one, 12 before 1.
unsigned char EndedSeason()
{
    // Season 7 gives 6 and season 1 gives 12. A value of 0 also gives 12, so the subtraction
    // cannot wrap to 255.
    const unsigned char current = Common::GetMyClientData()->btStarValue;
    return current <= 1 ? 12 : static_cast<unsigned char>(current - 1);
}

// Changes the picture region but keeps the atlas the icon already uses; an icon without a file
// gets kMedalAtlas. A null icon is ignored, so a layout lacking it still gets its medal booked.
void SetImage(pf::NineSliceImage* icon, const pf::Rect2& rect)
{
    if (icon)
        icon->setTexture(icon->getFile().empty() ? kMedalAtlas : icon->getFile(), rect);
}
} // namespace

bool SeasonReward::Initialize()
{
    // A second call returns before touching anything, so the click listener is not added twice and
    // positions are not recorded again after GetReward has spread the icons.
    if (m_bInitialized)
        return false;
    if (pf::Button* button = Get<pf::Button>("RewardButton"))
        button->addClickEventListener([this](pf::SceneNode* sender) { OnClickGetRewardButton(sender); });
    for (const auto& [name, share] : kSpread)
    {
        (void)share;
        // Icons absent from the layout are left out here, which is why GetReward can move each
        // recorded name without a null check.
        if (pf::SceneNode* icon = GetIfAny<pf::SceneNode>(name))
            m_vecLayoutX.emplace_back(name, icon->getPositionX());
    }
    setLocalZOrder(kLocalZOrder);
    m_bInitialized = IUIPopupBase::Initialize();
    return m_bInitialized;
}

void SeasonReward::FillDefaultPopupInfo()
{
    m_iSceneKind = SCENE_TOWN;
    m_bCloseByOutsideTouch = false;
    m_bDimBackground = true;
}

// Each call credits its entries again, so it must run once per season result. The point decides
// the grade emblem and the grade medal's picture; the rank decides the rank medal's picture and
// whether the icons are spread.
void SeasonReward::GetReward(unsigned short point, unsigned char rank, std::vector<Reward::Data> entries)
{
    GameSoundMgr::s_inst.Play2D("weapon_end.ogg");
    const Grade::LeagueGrade grade = Grade::GetGrade(point);
    if (auto* icon = Get<pf::NineSliceImage>("GradeIcon"))
        icon->setTexture(icon->getFile(), UtilGUI::GetStarLeagueGradeRect(static_cast<unsigned char>(grade)));

    // Seasons 1-6 and 7-12 keep their medals in separate sets.
    const unsigned char season = EndedSeason();
    // This is a reference into the client data, so setting a bit below changes the account's
    // medals at once. Ended season 6 picks set 0 and season 7 picks set 1.
    std::uint64_t& medals = Common::GetMyClientData()->ulStarLeagueMedal[season <= 6 ? 0 : 1];

    // A popup shown again starts from its layout: every icon in place, plain, and no amounts.
    auto* background = Get<pf::SceneNode>("BackGround");
    auto* rankIcon = Get<pf::NineSliceImage>("RankMedalIcon");
    if (rankIcon)
        rankIcon->setVisible(true);
    // Undoes an earlier rankless spread. It must come before the rank check, which may spread the
    // icons afresh.
    for (const auto& [name, x] : m_vecLayoutX)
        Get<pf::SceneNode>(name)->setPositionX(x);
    for (const char* name : {"GradeMedalIcon", "RankMedalIcon"})
        if (auto* icon = Get<pf::NineSliceImage>(name))
            icon->setColor(pf::Rgb8::WHITE);
    // A currency with no entry in this result then shows 0 instead of the amount from an earlier
    // one.
    for (const char* name : {"GoldLabel", "DiaLabel", "StarCoinLabel"})
        if (auto* label = Get<pf::Label>(name))
            label->setString("0");

    // With no rank medal to show, the five other icons share the width evenly: on a background 500
    // wide they stand at 50, 150, 250, 350 and 450.
    if (rank == 0)
    {
        if (rankIcon)
            rankIcon->setVisible(false);
        const float width = background ? background->getContentSize().width : 0.0f;
        for (const auto& [name, share] : kSpread)
            if (pf::SceneNode* icon = Get<pf::SceneNode>(name))
                icon->setPositionX(width * share);
    }

    for (const Reward::Data& entry : entries)
    {
        // Stays null for medals and unknown types, so their usAmount is not printed as a sum of
        // money.
        const char* label = nullptr;
        switch (entry.btType)
        {
        case Reward::kTypeDiamond:
            // The first argument picks the currency: 1 for diamonds, 0 for gold and 4 for star
            // coins.
            Common::MyClient::AddMoney(1, entry.usAmount);
            label = "DiaLabel";
            break;
        case Reward::kTypeGold:
            Common::MyClient::AddMoney(0, entry.usAmount);
            label = "GoldLabel";
            break;
        case Reward::kTypeStarCoin:
            Common::MyClient::AddMoney(4, entry.usAmount);
            label = "StarCoinLabel";
            break;
        case Reward::kTypeMedal:
        {
            // In a medal entry usAmount carries the medal id, not a quantity.
            const Medal::Type id = entry.usAmount;
            // Only ids 0-41 name a medal; anything else would be a bit the sets do not hold.
            if (Medal::GetTypeByGrade(id) == Medal::kNoKind)
            {
                pf::SysLog::Get().Printf(pf::LogPriority::Warn, kLogTag,
                                         "season reward: medal %u is no medal", static_cast<unsigned>(id));
                // Leaves the switch with label still null, so a rejected id changes no medal bit,
                // icon or text.
                break;
            }
            const bool gradeMedal = Medal::IsGradeType(entry.btSeason, id);
            auto* icon = Get<pf::NineSliceImage>(gradeMedal ? "GradeMedalIcon" : "RankMedalIcon");
            const std::uint64_t bit = Bit64Helper::m_Inst[static_cast<unsigned>(id)];
            // The test has to precede the set. If the same new id came twice, the first entry
            // would store the bit and the second would find it and pay the duplicate diamonds.
            // That payment does not change DiaLabel.
            if (medals & bit)
            {
                Common::MyClient::AddMoney(1, static_cast<int>(Reward::GetMedalDuplicateDia(id)));
                if (icon)
                    icon->setColor(kOwnedTint);
            }
            else
            {
                medals |= bit;
                if (icon)
                    icon->setColor(pf::Rgb8::WHITE);
            }
            SetImage(icon, gradeMedal ? UtilGUI::GetStarLeagueGradeMedalRect(
                                            entry.btSeason, static_cast<unsigned char>(grade))
                                      : UtilGUI::GetStarLeagueRankMedalRect(entry.btSeason, rank));
            break;
        }
        default:
            break;
        }
        if (label)
            if (auto* text = Get<pf::Label>(label))
                text->setString(Korvanta::Util::String::FromNumber<unsigned short>(entry.usAmount));
    }
}

void SeasonReward::OnClickGetRewardButton(pf::SceneNode*)
{
    GameSoundMgr::s_inst.Play2D("cash_charge.ogg");
    Hide();
}

void SeasonReward::OnClickRewardListButton(pf::SceneNode*)
{
    GameSoundMgr::s_inst.Play2D("button.ogg");
}

// ---- The reward list ----

namespace
{
constexpr const char* kFrameAtlas = "ui_a8.pvr.ccz";
constexpr const char* kIconAtlas = "ui6_a8.pvr.ccz";
constexpr const char* kAmountFont = "fonts/ArchivoBlack-Regular.ttf";
const pf::Rect2 kFrameRect(0, 140, 32, 32);
const pf::Rect2 kPanelRect(40, 140, 32, 32);
const pf::Rect2 kDiaIconRect(300, 0, 100, 100);
const pf::Rect2 kGoldIconRect(400, 0, 100, 100);
const pf::Rect2 kSlotRect(80, 140, 32, 32);
const pf::Rect2 kSlotMedalRect(120, 140, 80, 80);
const pf::Rect2 kRankIconRect(200, 140, 40, 40);
const pf::Rgb8 kRowColor(60, 30, 30);
// Indexed by row minus kGradeRows, so rows 21, 22 and 23 read 100, 10 and 1.
const char* const kRankTexts[SeasonRewardList::kRankRows] = {"100", "10", "1"};

void Place(pf::SceneNode* node, const pf::Float2& anchor, const pf::Float2& at)
{
    node->setAnchorPoint(anchor);
    node->setPosition(at);
}

// A text whose middle-left stands gap right of the icon's middle-right, as the icon's child.
void AttachAmount(pf::SceneNode* icon, const std::string& text, float size, float gap)
{
    pf::Label* label = pf::Label::createWithTTF(text, kAmountFont, size);
    // The system font stands in when the TTF label cannot be made, so the amount still appears.
    if (!label)
        label = pf::Label::createWithSystemFont(text, pf::Label::kDefaultSystemFont, size);
    label->setColor(pf::Rgb8::WHITE);
    const pf::Extent2 iconSize = icon->getContentSize();
    // The label is a child of the icon and scales with it, so the gap is divided by the scale. For
    // a 100-wide icon at scale 0.2 and a gap of 30, x is 100 + 150 = 250 local units, or 50 on the
    // row: 20 of icon plus the 30 asked for.
    Place(label, pf::Float2(0.0f, 0.5f),
          pf::Float2(iconSize.width + gap / icon->getScaleX(), iconSize.height * 0.5f));
    icon->addChild(label);
}

// Adds the slot to parent, with centre given in the parent's coordinates. If the medal image
// cannot be made, the slot is still added, empty.
pf::SceneNode* MedalSlot(pf::SceneNode* parent, const pf::Float2& centre)
{
    pf::NineSliceImage* slot = pf::NineSliceImage::create(kFrameAtlas, kSlotRect);
    slot->setContentSize(pf::Extent2(30.0f, 40.0f));
    Place(slot, pf::Float2(0.5f, 0.5f), centre);
    if (pf::ImageNode* medal = pf::ImageNode::create(kFrameAtlas, kSlotMedalRect))
    {
        medal->setScale(0.45f);
        Place(medal, pf::Float2(0.5f, 0.5f), pf::Float2(15.0f, 20.0f));
        slot->addChild(medal);
    }
    parent->addChild(slot);
    return slot;
}
} // namespace

bool SeasonRewardList::createUIByProgramer()
{
    const pf::Extent2 visible = pf::Stage::Get().getVisibleSize();
    setContentSize(visible);
    setPosition(pf::Stage::Get().getVisibleOrigin());

    // Fills the visible area and carries the whole list as its descendants. A click on it closes
    // the list, but only while the open flag is set.
    pf::Button* cover = pf::Button::create();
    cover->setScale9Enabled(true);
    cover->setContentSize(visible);
    cover->setClippingEnabled(true);
    Place(cover, pf::Float2(0.0f, 1.0f), pf::Float2(0.0f, visible.height));
    cover->addClickEventListener(
        [this](pf::SceneNode*)
        {
            if (isOpenedFlag())
                closeUISelf(getScene());
        });
    addChild(cover);

    pf::NineSliceImage* frame = pf::NineSliceImage::create(kFrameAtlas, kFrameRect);
    frame->setContentSize(pf::Extent2(420.0f, 460.0f));
    Place(frame, pf::Float2(0.5f, 0.5f), pf::Float2(visible.width * 0.5f, visible.height * 0.5f));
    cover->addChild(frame);
    pf::NineSliceImage* panel = pf::NineSliceImage::create(kFrameAtlas, kPanelRect);
    const pf::Extent2 panelSize(420.0f * 0.95f, 460.0f * 0.95f);
    panel->setContentSize(panelSize);
    // Half the frame's 420 by 460, which centres the panel in it.
    Place(panel, pf::Float2(0.5f, 0.5f), pf::Float2(210.0f, 230.0f));
    frame->addChild(panel);

    m_pList = pf::ListView::create();
    m_pList->setDirection(pf::ListView::Direction::Vertical);
    m_pList->setContentSize(panelSize);
    m_pList->setTouchEnabled(true);
    m_pList->setBounceEnabled(true);
    m_pList->setGravity(pf::ListView::Gravity::CenterHorizontal);
    m_pList->setItemsMargin(2.0f);
    Place(m_pList, pf::Float2(0.0f, 1.0f), pf::Float2(0.0f, panelSize.height - 1.0f));
    panel->addChild(m_pList);

    // The panel is 399 by 437, so a row is 397 by 45 with its centre at 198.5, 22.5. The columns
    // below are measured from that centre.
    const pf::Extent2 rowSize(panelSize.width - 2.0f, 45.0f);
    const pf::Float2 centre(rowSize.width * 0.5f, rowSize.height * 0.5f);
    for (int index = 0; index < kGradeRows + kRankRows; ++index)
    {
        pf::Panel* row = pf::Panel::create();
        row->setContentSize(rowSize);
        row->setBackGroundColorType(pf::Panel::BackgroundColorType::Solid);
        row->setBackGroundColor(kRowColor);
        row->setTag(index);
        pf::Button* button = pf::Button::create();
        button->setScale9Enabled(true);
        button->setContentSize(rowSize);
        button->setClippingEnabled(true);
        Place(button, pf::Float2(0.5f, 0.5f), centre);
        row->addChild(button);

        if (index < kGradeRows)
        {
            // The row index doubles as the grade number, so kGradeRows and the order of
            // LeagueGrade must stay in step.
            const auto grade = static_cast<Grade::LeagueGrade>(index);
            if (pf::ImageNode* emblem = pf::ImageNode::create(
                    "basic1_a4.pvr.ccz", UtilGUI::GetStarLeagueGradeRect(static_cast<unsigned char>(index))))
            {
                emblem->setScale(0.5f);
                Place(emblem, pf::Float2(0.0f, 0.5f), pf::Float2(10.0f, centre.y));
                button->addChild(emblem);
            }
            const std::pair<const pf::Rect2*, std::uint32_t> amounts[] = {
                {&kDiaIconRect, Reward::GetDia(grade)}, {&kGoldIconRect, Reward::GetGold(grade)}};
            // Diamonds stand at x 98.5 and gold at 198.5; the medal slot follows at 298.5.
            float x = centre.x - 100.0f;
            for (const auto& [rect, amount] : amounts)
            {
                pf::ImageNode* icon = pf::ImageNode::create(kIconAtlas, *rect);
                icon->setScale(0.2f);
                Place(icon, pf::Float2(0.5f, 0.5f), pf::Float2(x, centre.y));
                button->addChild(icon);
                // The icon's scale of 0.2 also shrinks the text, so size 40 appears as 8 on the
                // row. The rank rows' icons are unscaled and pass 12 directly.
                AttachAmount(icon, Korvanta::Util::String::FromNumber<unsigned int>(amount), 40.0f, 30.0f);
                x += 100.0f;
            }
            MedalSlot(button, pf::Float2(centre.x + 100.0f, centre.y));
        }
        else
        {
            pf::ImageNode* icon = pf::ImageNode::create(kFrameAtlas, kRankIconRect);
            Place(icon, pf::Float2(0.0f, 0.5f), pf::Float2(10.0f, centre.y));
            button->addChild(icon);
            AttachAmount(icon, kRankTexts[index - kGradeRows], 12.0f, 5.0f);
            // A rank row lists no money, so its medal slot takes the first column, at 98.5.
            MedalSlot(button, pf::Float2(centre.x - 100.0f, centre.y));
        }
        m_pList->pushBackCustomItem(row);
    }
    return true;
}

// ---- Animations ----

void RunInfoRightAnimation(pf::SceneNode* image)
{
    // The left move uses the negated offset, so running one after the other has finished brings
    // the image back to its start.
    image->runAction(pf::Sequence::create(
        {pf::Eased::create(pf::MoveBy::create(0.75f, g_infoBackgroundMoveDistance), pf::Ease::BackInOut)}));
}

void RunInfoLeftAnimation(pf::SceneNode* image)
{
    image->runAction(pf::Sequence::create(
        {pf::Eased::create(pf::MoveBy::create(0.75f, -g_infoBackgroundMoveDistance), pf::Ease::BackInOut)}));
}

void RunRewardFlagUpAnimation(pf::SceneNode* image)
{
    // MoveBy works from wherever the flag stands, so no rest position is stored. The down move
    // negates the offset and eases out where this one eases in.
    image->runAction(pf::Sequence::create(
        {pf::Eased::create(pf::MoveBy::create(2.0f, g_rewardFlagMoveDistance), pf::Ease::In, 2.0f)}));
}

void RunRewardFlagDownAnimation(pf::SceneNode* image)
{
    image->runAction(
        pf::Eased::create(pf::MoveBy::create(2.0f, -g_rewardFlagMoveDistance), pf::Ease::Out, 2.0f));
}

void RunVisibleTimerAction(pf::SceneNode* button, float delay)
{
    // Hiding happens directly, before the sequence starts, and the later Show relies on actions
    // still running on a hidden node.
    button->setVisible(false);
    button->runAction(pf::Sequence::create({pf::Delay::create(delay), pf::Show::create()}));
}
} // namespace LeagueMatch
