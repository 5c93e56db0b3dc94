// The season pass window's reward board: the basic and VIP columns, the hero columns, their marks,
// sliders and badges, the reward pictures, trying a reward on and claiming it.
#include "UI/Events/UISarTorPass.h"

#include "App/GameSoundMgr.h"
#include "Cloud/MapData.h"
#include "Common/MyClient.h"
#include "Common/MyClientData.h"
#include "Events/PassMgr.h"
#include "Network/SystemPacketSend.h"
#include "Reference/ReferenceManager.h"
#include "Social/Communication.h"
#include "Town/TownScene.h"
#include "UI/Foundation/AlertPopupUI.h"
#include "UI/Foundation/UIMediatorTown.h"
#include "UI/Preview/PreviewCharacter.h"
#include "UI/Town/UIAlert.h"
#include "UtilFunction/UtilGUI.h"
#include "UtilFunction/UtilItem.h"

#include "pf/Actions.h"
#include "pf/Visual2D.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace
{
constexpr const char* kAtlas6 = "ui6_a8.pvr.ccz";
constexpr const char* kAtlas8 = "ui8_a8.pvr.ccz";
constexpr const char* kAtlas12 = "ui12_a8.pvr.ccz";
constexpr const char* kMotionAtlas = "basic42_a4.pvr.ccz";
constexpr const char* kSprayAtlas = "effect14p_a8.pvr.ccz";
constexpr const char* kFont = "fonts/NotoSans-Black.ttf";
// Marks the two-picture loop of a motion reward, so GetRewardIcon can stop it before the sprite
// shows something else.
constexpr int kMotionActionTag = 102;
// Highest hero number that OnGetItemReceiveServer accepts.
constexpr int kLastHero = 27;

// Both tables are indexed by track: basic, VIP, hero. The claim alert also borrows two of the
// frames, so changing them alters that alert too.
const pf::Rect2 kSlotBack[3] = {{80, 160, 80, 80}, {240, 160, 80, 80}, {160, 160, 80, 80}};
const pf::Rect2 kSlotFrame[3] = {{780, 700, 244, 250}, {780, 200, 244, 250}, {780, 450, 244, 250}};
const pf::Rect2 kLockedMark(305, 940, 60, 84);
const pf::Rect2 kClaimableMark(365, 940, 105, 84);
const pf::Rect2 kClaimedMark(470, 940, 80, 84);
const pf::Rect2 kSliderBack(0, 940, 305, 35);
const pf::Rect2 kSliderFront(0, 975, 305, 35);
// Keeps 15 pixels at either end unstretched: 15 + 275 + 15 makes the full 305 of the strip.
const pf::Rect2 kSliderInsets(15, 0, 275, 35);
const pf::Rect2 kBadgeAhead(910, 0, 105, 130);
const pf::Rect2 kBadgeReached(520, 810, 130, 130);
const pf::Rect2 kGoldIcon(260, 680, 130, 130);
const pf::Rect2 kDiaIcon(130, 680, 130, 130);
// 0.7 of the strip's 35 pixels of height.
constexpr float kSliderHeight = 24.5f;

bool InTown()
{
    return Cloud::MapData::GetTownScene() != nullptr && TownScene::mediator != nullptr;
}

// The one way the board reads a reward. Null stands for a track or step outside the current
// season's lists, and callers treat it as an empty step. Columns can outlive a longer season, so a
// button's tag alone does not prove that its reward exists.
const PassRewardInfo* RewardAt(int track, int step)
{
    const auto& lists = PassMgr::GetInstance()->GetSeasonReward();
    if (track < 0 || track >= static_cast<int>(lists.size()) || step < 0 ||
        step >= static_cast<int>(lists[track].size()))
        return nullptr;
    return &lists[track][step];
}

bool IsEquipType(std::uint8_t type)
{
    // Types 0 to 4, 6 and 7 are worn items. Type 0 is also what RefreshRewardButton uses for a
    // missing reward, so a true result here does not show that there is one.
    return type <= 4 || type == 6 || type == 7;
}

bool IsCommunicationType(std::uint8_t type)
{
    // Rewards that are shown or performed instead of worn; the Communication class keeps the
    // record of who owns them.
    return type == PASS_REWARD_SPRAY || type == PASS_REWARD_EMOTICON || type == PASS_REWARD_MOTION;
}

// The hero the pass's hero track is about.
std::uint8_t PassHero()
{
    // The hero is the low byte of the hero season's number; a season number of 261 (0x0105) gives
    // hero 5.
    return static_cast<std::uint8_t>(PassMgr::GetInstance()->GetSeasonData(PASS_TYPE_HERO).usSeason & 0xFF);
}

// The item a reward of an equipment type names: index number - 1 of the type's list (number for
// type 1); none outside the list.
const StItemData* RewardItem(std::uint8_t type, std::uint32_t number)
{
    const std::vector<const StItemData*> items = ReferenceManager::Item.GetItemsByType(type);
    // The number is made signed before 1 is taken off, so a 0 becomes -1 and is refused below
    // instead of wrapping to a huge index. Number 3 gives index 2, or index 3 for type 1.
    const long index = type == 1 ? static_cast<long>(number) : static_cast<long>(number) - 1;
    if (index < 0 || index >= static_cast<long>(items.size()))
        return nullptr;
    return items[static_cast<std::size_t>(index)];
}

// Stands in an empty nine-slice of the same size when the picture cannot be made, so the layout
// keeps its measures and callers use the result without a null check.
pf::NineSliceImage* MakeNine(const char* file, const pf::Rect2& rect)
{
    pf::NineSliceImage* image = pf::NineSliceImage::create(file, rect);
    if (!image)
    {
        image = pf::NineSliceImage::create();
        image->setContentSize(rect.size);
    }
    return image;
}

// The same idea for plain sprites: a failed picture becomes an empty sprite with the wanted rect,
// and callers do not test for null.
pf::ImageNode* MakeImage(const char* file, const pf::Rect2& rect)
{
    pf::ImageNode* image = pf::ImageNode::create(file, rect);
    if (!image)
        image = pf::ImageNode::create();
    image->setTextureRect(rect);
    return image;
}

void ShowPicture(pf::ImageNode* image, const char* file, const pf::Rect2& rect)
{
    image->setTexture(std::string(file));
    image->setTextureRect(rect);
}

void CentreOn(pf::SceneNode* node, const pf::SceneNode* parent, float dy = 0.0f)
{
    // Uses the parent's size at the time of the call, so the parent must have its final size
    // first. A positive dy moves the node up from the middle.
    const pf::Extent2 size = parent->getContentSize();
    node->setAnchorPoint(pf::Float2(0.5f, 0.5f));
    node->setPosition(pf::Float2(size.width * 0.5f, size.height * 0.5f + dy));
}

} // namespace

bool IsHaveItem(int track, int step)
{
    const PassRewardInfo* reward = RewardAt(track, step);
    // An empty step counts as not owned.
    if (!reward)
        return false;
    // A hero-track reward goes to the pass's hero, so it is that hero's wardrobe that counts.
    const std::uint8_t hero = track == PASS_TYPE_HERO ? PassHero() : ShopWindow::SelectedHero();
    const std::uint8_t type = reward->btType;
    if (IsEquipType(type))
    {
        const GameRecord* record = ShopWindow::HeroRecord(hero);
        // The item is found by number and type, then looked for in that hero's record. If either
        // the record or the item is missing, the answer is no.
        const StItemData* item =
            ReferenceManager::Item.GetItemByNumType(static_cast<std::int32_t>(reward->uNumber), type);
        return record && item && UtilItem::CheckHaveItem(item, *record);
    }
    // The lists of sprays, emoticons and motions are asked by a one-byte number, so just the low
    // byte of the reward number is used.
    const auto number = static_cast<std::uint8_t>(reward->uNumber);
    switch (type)
    {
    case PASS_REWARD_SPRAY:
        return Communication::GetInstance()->IshaveCommunicationItem(hero, COMMUNICATION_SPRAY, number);
    case PASS_REWARD_EMOTICON:
        return Communication::GetInstance()->IshaveCommunicationItem(hero, COMMUNICATION_EMOTICON, number);
    case PASS_REWARD_MOTION:
        return Communication::GetInstance()->IshaveCommunicationItem(hero, COMMUNICATION_MOTION, number);
    default:
        // Gold, diamonds and other types outside the lists above do not count as owned, so
        // OnRewardButton does not refuse them as duplicates.
        return false;
    }
}

pf::Button* UISarTorPass::GetRewardButton(int tag) const
{
    // Valid tags run from 0 to 59, three tracks of twenty. Inside that range the result is still
    // null until the column has been built.
    return tag >= 0 && tag < 3 * kTrackTags ? m_apButton[tag] : nullptr;
}

pf::ImageNode* UISarTorPass::GetRewardMark(int tag) const
{
    return tag >= 0 && tag < 3 * kTrackTags ? m_apMark[tag] : nullptr;
}

pf::ImageNode* UISarTorPass::GetRewardIconSprite(int tag) const
{
    return tag >= 0 && tag < 3 * kTrackTags ? m_apIcon[tag] : nullptr;
}

pf::ImageNode* UISarTorPass::GetStepBadge(int step) const
{
    return step >= 0 && step < kMaxSteps ? m_apBadge[step] : nullptr;
}

pf::NineSliceImage* UISarTorPass::GetSliderFront(int step) const
{
    // The twentieth step has no slider, because no further step follows it, so step 19 gives null.
    return step >= 0 && step < kMaxSteps ? m_apSliderFront[step] : nullptr;
}

// ---- Building ----

void UISarTorPass::SetRewardData()
{
    // Builds the columns once, while the list is empty, so both Refresh and RefreshPassData may
    // call it freely. Later growth is handled in RefreshPassData.
    if (!m_pBasicList || m_pBasicList->getItemCount() != 0)
        return;
    m_btShownClears = PassMgr::GetInstance()->GetUserPassInfo().btClearCount;
    // Capped at twenty, because the tags and the widget arrays have room for twenty steps a track;
    // a further step would run into the next track's tags.
    const int count = std::min<int>(PassMgr::GetRewardCount(PASS_TYPE_BASIC), kMaxSteps);
    for (int i = 0; i < count; ++i)
    {
        pf::Panel* column = CreateRewardListItem(m_pBasicList, i);
        column->setTag(i);
        m_pBasicList->insertCustomItem(column, i);
    }
    // Tells RefreshPassData where to go on building if a later season has more steps.
    m_iBasicColumns = count;
}

// Builds one reward: background, picture, mark and touch handling, and files the widgets under the
// tag. Tag 25 means track 1, step 5. The stored pointers are plain ones; they stay good because
// surplus columns are hidden and not removed.
pf::Button* UISarTorPass::CreateRewardButton(pf::Panel* column, int tag, const pf::Float2& position)
{
    const int track = tag / kTrackTags;
    pf::Button* button = UtilGUI::GenerateDownScaleButton();
    button->setContentSize(pf::Extent2(80, 80));
    button->setAnchorPoint(pf::Float2(0.5f, 0.5f));
    button->setPosition(position);
    // The tag must be set before GetRewardIcon is called below, which reads it from the button to
    // find the slot of the reward's label.
    button->setTag(tag);
    button->addTouchEventListener([this](pf::SceneNode* sender, TouchType type)
                                  { OnRewardButton(sender, type); });

    pf::NineSliceImage* back = MakeNine(kAtlas6, kSlotBack[track]);
    // The background is 88 pixels wide on a button of 80, so it stands out 4 pixels on every side.
    back->setContentSize(pf::Extent2(80 * 1.1f, 80 * 1.1f));
    CentreOn(back, button);
    button->addChild(back);
    pf::ImageNode* frame = MakeImage(kAtlas8, kSlotFrame[track]);
    frame->setScale(0.4f);
    frame->setOpacity(120);
    CentreOn(frame, back, 3.0f);
    back->addChild(frame);

    pf::ImageNode* icon = pf::ImageNode::create();
    CentreOn(icon, button);
    // Drawing order inside the button: background 0, picture 1, mark 2, and 3 for the text that
    // GetRewardIcon adds.
    button->addChild(icon, 1);
    m_apIcon[tag] = icon;
    m_apButton[tag] = button;
    GetRewardIcon(icon, track, tag % kTrackTags, button);

    // The lock is a starting picture; RefreshRewardButton picks the right mark once the claim
    // state is known.
    pf::ImageNode* mark = MakeImage(kAtlas6, kLockedMark);
    mark->setScale(0.4f);
    mark->setAnchorPoint(pf::Float2(0.5f, 0.5f));
    mark->setPosition(pf::Float2(40.0f, 80.0f - 10.0f));
    button->addChild(mark, 2);
    m_apMark[tag] = mark;
    column->addChild(button);
    return button;
}

// One column holds both rewards of a step, the basic one above and the VIP one below, with the
// step's badge and the slider towards the next step at the bottom. The caller tags the column and
// puts it into the list.
pf::Panel* UISarTorPass::CreateRewardListItem(pf::ListView* list, int step)
{
    const float height = list->getContentSize().height;
    pf::Panel* column = pf::Panel::create();
    column->setContentSize(pf::Extent2(kColumnWidth, height));
    column->setAnchorPoint(pf::Float2(0, 0));
    CreateRewardButton(column, step, pf::Float2(50, height - 68.5f));
    // The VIP reward of the same step has a tag higher by twenty.
    CreateRewardButton(column, step + kTrackTags, pf::Float2(50, 106.5f));

    // 95 / 2 + 7 = 54.5. Badge and slider share this x, so a slider starts under its own badge
    // and, one column width long, ends under the next one.
    const float x = kColumnWidth * 0.5f + 7.0f;
    // Nothing comes after the twentieth step, so it gets no slider.
    if (step + 1 < kMaxSteps)
    {
        pf::NineSliceImage* back = MakeNine(kAtlas6, kSliderBack);
        back->setCapInsets(kSliderInsets);
        // Shrinks the 305 wide strip to 95, the width of one column. RefreshPassData can therefore
        // set the filled part in units of the strip.
        back->setScale(static_cast<float>(kColumnWidth) / 305.0f);
        back->setAnchorPoint(pf::Float2(0, 0.5f));
        back->setPosition(pf::Float2(x, 25));
        back->setContentSize(pf::Extent2(305, kSliderHeight));
        column->addChild(back, 1);
        pf::NineSliceImage* front = MakeNine(kAtlas6, kSliderFront);
        front->setCapInsets(kSliderInsets);
        front->setScale(static_cast<float>(kColumnWidth) / 305.0f);
        front->setAnchorPoint(pf::Float2(0, 0.5f));
        front->setPosition(pf::Float2(x, 25));
        front->setContentSize(pf::Extent2(305, kSliderHeight));
        // Stays hidden until RefreshPassData finds clears beyond this step.
        front->setVisible(false);
        char name[24];
        std::snprintf(name, sizeof name, "SliderFront%d", step);
        front->setName(name);
        column->addChild(front, 2);
        m_apSliderFront[step] = front;
    }
    pf::ImageNode* badge = MakeImage(kAtlas12, kBadgeAhead);
    badge->setScale(0.4f);
    badge->setAnchorPoint(pf::Float2(0.5f, 0.5f));
    badge->setPosition(pf::Float2(x, 25));
    // Far above the sliders at 1 and 2, so the bar passes behind the badge.
    column->addChild(badge, 100);
    m_apBadge[step] = badge;
    // The clears a step needs: "4" under the first step, "80" under the twentieth.
    // RefreshRewardButton and RefreshPassData work with the same four clears a step, so the three
    // must change together.
    if (pf::Label* need = pf::Label::createWithTTF(std::to_string(4 * (step + 1)), kFont, 20.0f))
    {
        // Makes up for the badge's scale of 0.4: 20 x 2 x 0.4 shows the number at a size of about
        // 16.
        need->setScale(2.0f);
        need->enableOutline(pf::Rgba8::BLACK, 1);
        need->enableShadow(pf::Rgba8::BLACK, pf::Extent2(0, -2));
        need->setAnchorPoint(pf::Float2(1, 0));
        need->setPosition(pf::Float2(badge->getContentSize().width, 0));
        badge->addChild(need);
    }
    return column;
}

// Adds the hero columns from index "from" up to the season's count and leaves the earlier ones as
// they are. Afterwards the background is fitted to the new count.
void UISarTorPass::CreateHeroPassRewardListItem(pf::ListView* list, int from)
{
    const int count = std::min<int>(PassMgr::GetRewardCount(PASS_TYPE_HERO), kMaxSteps);
    const float height = list->getContentSize().height;
    for (int i = from; i < count; ++i)
    {
        pf::Panel* column = pf::Panel::create();
        column->setContentSize(pf::Extent2(kColumnWidth, height));
        column->setAnchorPoint(pf::Float2(0, 0));
        CreateRewardButton(column, i + 2 * kTrackTags, pf::Float2(50, 47));
        list->insertCustomItem(column, i);
    }
    // Takes the larger value, so that the columns of an earlier, longer season are still counted
    // and can be hidden.
    m_iHeroColumns = std::max(m_iHeroColumns, count);
    auto* bg = GetIfAny<pf::SceneNode>("HeroPassBG");
    auto* buttonBg = GetIfAny<pf::SceneNode>("HeroPassButtonBG");
    if (bg && count > 0)
    {
        // Columns of 95 with gaps of 5 between them, times 2.8, plus 40. Ten columns give (950 +
        // 45) x 2.8 + 40 = 2826. With no columns the block is skipped.
        bg->setContentSize(
            pf::Extent2((count * 95.0f + (count - 1) * 5.0f) * 2.8f + 40.0f, bg->getContentSize().height));
        if (buttonBg)
            bg->setPosition(UtilGUI::CalcRelativeMovePos(bg, buttonBg, pf::Float2(1, 0.5f),
                                                         pf::Float2(-10, 0), pf::Float2(0, 0.5f), false));
        if (auto* end = GetIfAny<pf::SceneNode>("HeroPassEndBG"))
            end->setPosition(UtilGUI::CalcRelativeMovePos(
                end, bg, pf::Float2(1, 0.5f), pf::Float2(-1.5f, 0.5f), pf::Float2(0, 0.5f), false));
    }
}

// ---- Refreshing ----

void UISarTorPass::RefreshRewardButton(int tag, bool redraw)
{
    // Empty for a tag whose column has not been built yet.
    pf::Button* button = m_apButton[tag];
    if (!button)
        return;
    const int track = tag / kTrackTags;
    const int step = tag % kTrackTags;
    const PassRewardInfo* reward = RewardAt(track, step);
    PassMgr* pass = PassMgr::GetInstance();
    const bool claimed = pass->GetRewardState(static_cast<std::uint8_t>(track), step);
    // Four clears open one step, with the remainder dropped: 9 / 4 is 2, so steps 0 and 1 can be
    // claimed and step 2 is still locked.
    const bool claimable = step < m_btShownClears / 4 && !claimed;
    const std::uint8_t type = reward ? reward->btType : 0;
    bool touchable = claimable;
    if (track == PASS_TYPE_HERO)
    {
        // Rewards that can be tried on stay touchable while locked or already claimed, since a
        // touch also previews them. A missing reward passes this test through type 0, and the
        // failed redraw below turns the touch off again.
        if (IsEquipType(type) || IsCommunicationType(type))
            touchable = true;
        redraw = true;
    }
    else
    {
        // On the basic and VIP tracks, PassRef decides which kinds may be touched for a preview
        // before they can be claimed.
        if (reward && PassRef::IsRewardItem(static_cast<KVPassRewardType>(type)))
            touchable = true;
        // These pictures are drawn for the selected hero, so they are renewed at every refresh and
        // not just when the season data changed.
        if (type == PASS_REWARD_EMOTICON || type == PASS_REWARD_SPRAY)
            redraw = true;
    }
    if (pf::ImageNode* mark = m_apMark[tag])
    {
        // Shown again first, because an earlier refresh may have hidden it for an empty step.
        mark->setVisible(true);
        mark->setTextureRect(claimable ? kClaimableMark : claimed ? kClaimedMark : kLockedMark);
    }
    button->setTouchEnabled(touchable);
    // Comes after the touch setting above, so that an empty step can overrule it.
    if (redraw && !GetRewardIcon(m_apIcon[tag], track, step, button))
    {
        // A step without a reward: nothing to show, nothing to touch.
        if (m_apMark[tag])
            m_apMark[tag]->setVisible(false);
        button->setTouchEnabled(false);
    }
}

void UISarTorPass::RefreshPassData()
{
    PassMgr* pass = PassMgr::GetInstance();
    if (auto* season = GetIfAny<pf::Label>("SeasonNumLabel"))
    {
        char text[24];
        std::snprintf(text, sizeof text, "SEASON %02d", pass->GetSeasonData(PASS_TYPE_BASIC).usSeason);
        season->setString(text);
    }
    if (!m_pBasicList)
        return;
    // Builds the columns at the first call. It returns early once they exist, so the clear count
    // has to be read again below.
    SetRewardData();
    m_btShownClears = pass->GetUserPassInfo().btClearCount;
    const int count = std::min<int>(PassMgr::GetRewardCount(PASS_TYPE_BASIC), kMaxSteps);
    // A later season with more steps gets its columns; the hero list grows the same way.
    for (int i = m_iBasicColumns; i < count; ++i)
    {
        pf::Panel* column = CreateRewardListItem(m_pBasicList, i);
        column->setTag(i);
        m_pBasicList->insertCustomItem(column, i);
    }
    m_iBasicColumns = std::max(m_iBasicColumns, count);
    // Columns past a shorter season's count wait hidden until a season has them again.
    for (int i = 0; i < m_iBasicColumns; ++i)
        if (pf::SceneNode* column = m_pBasicList->getItem(i))
            column->setVisible(i < count);
    // Without this flag the buttons keep their pictures and just marks and touch change, apart
    // from the kinds that RefreshRewardButton redraws by itself.
    const bool redraw = pass->GetNeedUpdateUI();
    for (int i = 0; i < count; ++i)
    {
        // Clears needed to reach step i. The badge changes at exactly this number, while the
        // slider behind it begins to fill with the next clear.
        const int j = 4 * (i + 1);
        if (pf::ImageNode* badge = m_apBadge[i])
            badge->setTextureRect(m_btShownClears >= j ? kBadgeReached : kBadgeAhead);
        if (pf::NineSliceImage* front = m_apSliderFront[i]; front && i + 1 < count)
        {
            if (m_btShownClears <= j)
                front->setVisible(false);
            else
            {
                // The filled part grows by a quarter for each clear after the step. For step 0, j
                // is 4: with 6 clears the width is 2 x 305 / 4 = 152.5, and from 8 clears on it is
                // the full 305.
                const float width = m_btShownClears >= j + 4
                                        ? 305.0f
                                        : static_cast<float>(m_btShownClears - j) * 305.0f * 0.25f;
                front->setVisible(true);
                // The picture is cut to the same width as the bar, so a part-filled bar shows the
                // left piece of the strip and not a squeezed whole.
                front->setTexture(kAtlas6, pf::Rect2(0, 975, width, kSliderHeight));
                front->setContentSize(pf::Extent2(width, kSliderHeight));
            }
        }
        else if (front)
            front->setVisible(false);
        RefreshRewardButton(i, redraw);
        RefreshRewardButton(i + kTrackTags, redraw);
    }
}

// Uses m_btShownClears for the claim state without reading it anew, so RefreshPassData has to run
// first, as it does in Refresh.
void UISarTorPass::RefreshHeroPassData()
{
    PassMgr* pass = PassMgr::GetInstance();
    if (auto* icon = GetIfAny<pf::ImageNode>("HeroPassIcon"))
        icon->setTextureRect(UtilGUI::GetNormalCharIconRect(PassHero()));
    if (!m_pHeroList)
        return;
    const int count = std::min<int>(PassMgr::GetRewardCount(PASS_TYPE_HERO), kMaxSteps);
    // Just the missing columns are added; the list's own item count is the index of the first new
    // one.
    if (static_cast<int>(m_pHeroList->getItemCount()) < count)
        CreateHeroPassRewardListItem(m_pHeroList, static_cast<int>(m_pHeroList->getItemCount()));
    // Columns beyond the season's count are hidden and kept, so the widget pointers filed under
    // their tags stay valid.
    for (int i = 0; i < m_iHeroColumns; ++i)
        if (pf::SceneNode* column = m_pHeroList->getItem(i))
            column->setVisible(i < count);
    (void)pass;
    for (int i = 0; i < count; ++i)
        RefreshRewardButton(i + 2 * kTrackTags, true);
}

// ---- Pictures ----

bool UISarTorPass::GetRewardIcon(pf::ImageNode* sprite, int track, int step, pf::Button* button)
{
    const PassRewardInfo* reward = RewardAt(track, step);
    // A reward number of 0 means an empty step, just like a step outside the lists.
    if (!sprite || !reward || reward->uNumber == 0)
    {
        if (sprite)
            sprite->setVisible(false);
        return false;
    }
    sprite->setVisible(true);
    const std::uint8_t type = reward->btType;
    const auto number = static_cast<std::uint8_t>(reward->uNumber);
    std::string text;
    float size = 16.0f;
    // Counts are drawn with the game's font; item names switch to a system font at size 10.
    bool ownFont = true;
    // The sprite is reused when the season changes, and a motion loop left running would keep
    // cutting its two pictures out of the new texture.
    sprite->stopActionByTag(kMotionActionTag);
    if (type == PASS_REWARD_GOLD || type == PASS_REWARD_DIA)
    {
        ShowPicture(sprite, kAtlas6, type == PASS_REWARD_GOLD ? kGoldIcon : kDiaIcon);
        sprite->setScale(0.35f);
    }
    else if (type == PASS_REWARD_SPRAY || type == PASS_REWARD_EMOTICON)
    {
        const std::uint8_t hero = ShopWindow::SelectedHero();
        const CommunicationSpriteInfo picture = type == PASS_REWARD_SPRAY
                                                    ? Communication::GetSpraySpriteInfo(hero, number)
                                                    : Communication::GetEmoticonSpriteInfo(hero, number);
        sprite->setTexture(picture.first);
        sprite->setTextureRect(picture.second);
        sprite->setContentSize(pf::Extent2(60, 60));
        sprite->setScale(0.85f);
    }
    else if (type == PASS_REWARD_MOTION)
    {
        // Ten motions a row, each with its second picture 100 below the first. Number 8 gives k =
        // 12, so column 2, row 1: the first picture is at (200, 200) and the second at (200, 300).
        const int k = number + 4;
        const pf::Rect2 first(100.0f * (k % 10), 200.0f * (k / 10), 100, 100);
        const pf::Rect2 second(first.origin.x, first.origin.y + 100.0f, 100, 100);
        ShowPicture(sprite, kMotionAtlas, first);
        sprite->stopAllActions();
        // Swaps the two pictures every half second for as long as the sprite runs the loop. The
        // rects are copied into the steps, since the locals are gone by then.
        pf::RepeatForever* loop = pf::RepeatForever::create(pf::Sequence::create(
            {pf::Call::create([sprite, first] { sprite->setTextureRect(first); }), pf::Delay::create(0.5f),
             pf::Call::create([sprite, second] { sprite->setTextureRect(second); }),
             pf::Delay::create(0.5f)}));
        loop->setTag(kMotionActionTag);
        sprite->runAction(loop);
        sprite->setScale(0.8f);
    }
    else
    {
        if (const StItemData* item = RewardItem(type, reward->uNumber))
        {
            // The text fields are fixed arrays, so the length is limited to the array in case no
            // terminator is found.
            sprite->setTexture(std::string(item->m_szIconTexture,
                                           strnlen(item->m_szIconTexture, sizeof item->m_szIconTexture)));
            sprite->setTextureRect(UtilItem::GetItemSpriteRect(*item));
            text.assign(item->m_szName, strnlen(item->m_szName, sizeof item->m_szName));
        }
        sprite->setScale(0.85f);
        size = 10.0f;
        ownFont = false;
    }
    // A single piece shows no number. Worn items skip this and keep their name as text.
    if (ownFont && reward->usCount != 1)
        text = std::to_string(reward->usCount);
    const bool money = type == PASS_REWARD_GOLD || type == PASS_REWARD_DIA;
    if (button)
    {
        const int tag = button->getTag();
        // A reference to the array slot, so the label made below is filed at once and found again
        // at the next refresh instead of a second one being added.
        pf::Label*& label = m_apRewardLabel[tag];
        if (!label)
        {
            label = ownFont ? pf::Label::createWithTTF("", kFont, size)
                            : pf::Label::createWithSystemFont("", "Arial", size);
            if (!label)
                return true;
            label->enableOutline(pf::Rgba8::BLACK, 1);
            if (money)
                label->enableShadow(pf::Rgba8::BLACK, pf::Extent2(0, -2));
            button->addChild(label, 3);
        }
        label->setString(text);
        // Reused labels are hidden when there is no text and shown again when there is.
        label->setVisible(!text.empty());
        label->setAnchorPoint(pf::Float2(0.5f, 0));
        label->setPosition(pf::Float2(button->getContentSize().width * 0.5f, 0));
        return true;
    }
    // From here on the sprite stands alone, as in the claim alert. Each call adds a label, so this
    // path is meant for a freshly made sprite.
    if (text.empty())
        return true;
    pf::Label* label = ownFont ? pf::Label::createWithTTF(text, kFont, size)
                               : pf::Label::createWithSystemFont(text, "Arial", size);
    if (!label)
        return true;
    label->enableOutline(pf::Rgba8::BLACK, 1);
    const pf::Extent2 area = sprite->getContentSize();
    const pf::Float2 centre(area.width * 0.5f, area.height * 0.5f);
    if (money)
    {
        // Offsets the 0.35 scale of the money picture, which the label inherits: 2.5 x 0.35 is
        // about 0.9.
        label->setScale(2.5f);
        label->setPosition(pf::Float2(centre.x + 60, centre.y - 60));
    }
    else
        label->setPosition(pf::Float2(centre.x + 30, centre.y - 30));
    sprite->addChild(label);
    return true;
}

// ---- Touching and claiming ----

void UISarTorPass::PreviewReward(int track, int step)
{
    // Shows the reward on the model without claiming anything. A hero-track reward switches the
    // preview to the pass's hero, which stays until another preview, Refresh or OnResetCostume
    // changes it.
    const PassRewardInfo* reward = RewardAt(track, step);
    const std::uint8_t hero = track == PASS_TYPE_HERO ? PassHero() : ShopWindow::SelectedHero();
    UpdateChar(hero);
    if (auto* name = GetIfAny<pf::Label>("CharacterNameLabel"))
        name->setString(ReferenceManager::Character.GetCharName(hero));
    PreviewCharacter* model = m_Preview.GetModel();
    if (!reward)
        return;
    const std::uint8_t type = reward->btType;
    if (model)
    {
        // An item is put on over what the model already wears, so several can be tried together.
        // If no item matches, the model is rebuilt from the hero's record, which drops earlier
        // try-ons.
        if (const StItemData* item =
                ReferenceManager::Item.GetItemByNumType(static_cast<std::int32_t>(reward->uNumber), type))
            m_Preview.Equip(item);
        else
            model->MakeMannequinWith(ShopWindow::HeroRecord(hero), true);
        // Clears what an earlier motion switched on. It must come before the motion branch below,
        // which switches on the objects of the new one.
        Communication::GetInstance()->InactiveSubObject(model);
    }
    const auto number = static_cast<std::uint8_t>(reward->uNumber);
    if (type == PASS_REWARD_EMOTICON)
    {
        auto* bubble = GetIfAny<pf::ImageNode>("EmoticonBubbleSprite");
        auto* emoticon = GetIfAny<pf::ImageNode>("EmoticonSprite");
        if (bubble && emoticon)
        {
            const CommunicationSpriteInfo picture =
                Communication::GetEmoticonSpriteInfo(ShopWindow::SelectedHero(), number);
            emoticon->setTexture(picture.first);
            emoticon->setTextureRect(picture.second);
            // A fade from an earlier touch may still be running; it is stopped before the opacity
            // is set, or it would go on dimming the new picture.
            bubble->stopAllActions();
            emoticon->stopAllActions();
            bubble->setOpacity(255);
            emoticon->setOpacity(200);
            bubble->runAction(pf::FadeOut::create(3.0f));
            emoticon->runAction(pf::FadeOut::create(3.0f));
        }
    }
    else if (type == PASS_REWARD_MOTION)
    {
        if (model)
        {
            model->RepeatAnimation(static_cast<unsigned char>(25), number);
            Communication::GetInstance()->ActiveSubObject(model, number);
        }
    }
    else if (type == PASS_REWARD_SPRAY)
    {
        auto* spray = GetIfAny<pf::ImageNode>("SpraySprite");
        auto* effect = GetIfAny<pf::ImageNode>("SprayEffectSprite");
        if (spray)
        {
            const CommunicationSpriteInfo picture =
                Communication::GetSpraySpriteInfo(Common::GetMyClientData()->btCurrentChar, number);
            spray->setTexture(picture.first);
            spray->setTextureRect(picture.second);
            spray->stopAllActions();
            spray->setOpacity(255);
            spray->runAction(pf::FadeOut::create(5.0f));
        }
        if (effect)
        {
            effect->stopAllActions();
            effect->setOpacity(255);
            effect->setTexture(std::string(kSprayAtlas));
            std::vector<pf::TimedAction*> frames;
            // Five frames side by side, from x = 0 to 800, each for 0.05 seconds. The effect runs
            // for a quarter of a second and fades over one more, while the spray itself fades over
            // five.
            for (int f = 0; f < 5; ++f)
            {
                const pf::Rect2 rect(200.0f * f, 860, 200, 160);
                frames.push_back(pf::Call::create([effect, rect] { effect->setTextureRect(rect); }));
                frames.push_back(pf::Delay::create(0.05f));
            }
            frames.push_back(pf::FadeOut::create(1.0f));
            effect->runAction(pf::Sequence::create(frames));
        }
    }
}

void UISarTorPass::OnRewardButton(pf::SceneNode* sender, TouchType type)
{
    // After the season's end a touch does nothing, not even a preview, until a new end time is
    // stored.
    if (type != TouchType::Ended || !sender || CheckPassTime())
        return;
    const int tag = sender->getTag();
    if (tag < 0 || tag >= 3 * kTrackTags)
        return;
    const int track = tag / kTrackTags;
    const int step = tag % kTrackTags;
    const PassRewardInfo* reward = RewardAt(track, step);
    // A step of a shorter season, or one without a reward, does nothing.
    if (!reward || reward->uNumber == 0)
        return;
    // The preview comes before the claim checks, so locked and claimed rewards can be looked at
    // too.
    PreviewReward(track, step);
    // The same rule as the claimable mark in RefreshRewardButton; the two must stay alike, or the
    // mark would promise something the touch refuses.
    if (step >= m_btShownClears / 4 ||
        PassMgr::GetInstance()->GetRewardState(static_cast<std::uint8_t>(track), step))
    {
        GameSoundMgr::s_inst.Play2D("check01.ogg");
        return;
    }
    GameSoundMgr::s_inst.Play2D("popup01.ogg");
    if (!InTown())
        return;
    // A reward the hero already owns ends with a notice, and no claim is sent for it.
    if (IsHaveItem(track, step))
    {
        AlertPopupUI::OpenAlertPopup(Cloud::MapData::GetTownScene(),
                                     ReferenceManager::Language.GetString(kOwnedText), nullptr, 0);
        return;
    }
    const std::uint8_t rewardType = reward->btType;
    std::string text;
    // These kinds belong to no hero, so their text has no name in it; the others name the hero who
    // gets the item.
    if (rewardType == PASS_REWARD_GOLD || rewardType == PASS_REWARD_DIA ||
        rewardType == PASS_REWARD_ITEM_TYPE5)
        text = ReferenceManager::Language.GetString(kClaimMoneyText);
    else
    {
        const std::uint8_t hero = track == PASS_TYPE_HERO ? PassHero() : ShopWindow::SelectedHero();
        const std::string format = ReferenceManager::Language.GetString(kClaimItemText);
        const std::string name = ReferenceManager::Character.GetCharName(hero);
        // The name is put in by hand at the first "%s", so the translated text is not used as a
        // format string. A text without that mark is shown unchanged.
        const std::size_t at = format.find("%s");
        text = at == std::string::npos ? format : format.substr(0, at) + name + format.substr(at + 2);
    }
    pf::ImageNode* icon = pf::ImageNode::create();
    // Called without a button, so the count becomes part of the picture and travels with it into
    // the alert.
    GetRewardIcon(icon, track, step);
    if (rewardType == PASS_REWARD_SPRAY)
        icon->setScale(0.4f);
    pf::NineSliceImage* frame =
        MakeNine(kAtlas8, rewardType == PASS_REWARD_DIA ? kSlotFrame[2] : kSlotFrame[1]);
    TownScene::mediator->ShowAlertPopup(stAlert(
        icon, frame, text, reward->usCount, [this, tag] { ReceiveReward(tag); }, "GET"));
}

// Sends the claim and changes nothing locally. Tag 47 asks for track 2, step 7. The hero track
// sends the hero taken from its season number, the other two the player's current hero.
void UISarTorPass::ReceiveReward(int tag)
{
    PassMgr* pass = PassMgr::GetInstance();
    unsigned int season = 0;
    std::uint8_t hero = 0;
    if (tag >= 2 * kTrackTags)
    {
        season = pass->GetSeasonData(PASS_TYPE_HERO).usSeason;
        // The same low byte that PassHero takes.
        hero = static_cast<std::uint8_t>(season & 0xFF);
    }
    else
    {
        season = pass->GetSeasonData(PASS_TYPE_BASIC).usSeason;
        hero = Common::GetMyClientData()->btCurrentChar;
    }
    SystemPacketSend::SendReqPassReward(Common::GetMyClientData()->uUserSeq, season,
                                        static_cast<unsigned char>(tag / kTrackTags), hero,
                                        static_cast<unsigned char>(tag % kTrackTags));
}

void UISarTorPass::OnGetItemReceiveServer(std::uint8_t hero, std::uint8_t type, int number, int)
{
    // Refuses hero numbers outside 1 to 27 before they are used to look up a record.
    if (hero < 1 || hero > kLastHero)
        return;
    const GameRecord* record = ShopWindow::HeroRecord(hero);
    // The record must belong to the hero asked for; otherwise nothing is equipped.
    if (!record || record->btChar != hero)
        return;
    const StItemData* item = ReferenceManager::Item.GetItemByNumType(number, type);
    if (!item)
        return;
    // Updates the local equipment and inventory first, then the server is told.
    Common::MyClient::EquipItem(hero, item->m_nKey, 1);
    Common::MyClient::AddItemToInventory(hero, item, 1);
    SystemPacketSend::Equip(ShopWindow::SelectedHero(), type, static_cast<unsigned char>(number));
    // The record is fetched again after EquipItem, so the costume sent below is the one that call
    // left in it.
    GameRecord* owned = ShopWindow::HeroRecord(hero);
    SystemPacketSend::ReserveChangeCostume(hero, ShopWindow::StoredColor(hero), owned->btCostume);
}
