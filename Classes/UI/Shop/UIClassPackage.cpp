/*
 * Shows the selected hero's two reward packages as one scrolling list of steps, with a line of
 * bonus costumes that open by rifle count. Refresh resets the heads and buy buttons, reads which
 * packages the hero owns, rebuilds the slots and then marks received rewards from a 64-bit set. In
 * that set the lower reward of step n has bit n - 1 and the upper one bit n + 31. Claiming only
 * sends a request under a loading popup; the SucessGet methods close the popup and redraw the
 * marks from the client data. Initialize must run before the first Refresh, because it loads the
 * rewards, step counts, head positions and line width.
 */
#include "UI/Shop/UIClassPackage.h"

#include "App/CommonFunc.h"
#include "App/GameSoundMgr.h"
#include "BuildSettings.h"
#include "Cloud/MapData.h"
#include "Map/Map14.h"
#include "Network/SystemPacketSend.h"
#include "Reference/ReferenceManager.h"
#include "Town/TownScene.h"
#include "UI/Foundation/UIMediatorTown.h"
#include "UtilFunction/UtilGUI.h"
#include "UtilFunction/UtilGrade.h"
#include "UtilFunction/UtilItem.h"
#include "UtilFunction/UtilLanguage.h"

#include "pf/Actions.h"
#include "pf/Device.h"
#include "pf/Visual2D.h"

#include <algorithm>

namespace
{
using Tag = UITag::Town;

constexpr const char* kLogTag = "UIClassPackage";
constexpr const char* kAtlas6 = "ui6_a8.pvr.ccz";
constexpr const char* kAtlas8 = "ui8_a8.pvr.ccz";
constexpr const char* kAtlas9 = "ui9_a8.pvr.ccz";
constexpr const char* kCountFont = "fonts/NotoSans-Black.ttf";
constexpr int kTextRifleCount = 475;
constexpr int kItemLimit = 999;
constexpr std::uint32_t kErrorTooManyItems = 12;
constexpr unsigned char kGrenadeType = 5;
// The number of the package's lower reward list. The upper list has the next number, so the two
// packages use 10 and 11, and 20 and 21.
constexpr std::uint8_t kPackage1Number = 10;
constexpr std::uint8_t kPackage2Number = 20;
constexpr int kLastHero = 27;
// The z-order also serves as state: OnButton compares the second head's value with kHeadFront to
// learn which package is in view.
constexpr int kHeadFront = 11;
constexpr int kHeadBack = 10;

// Frames of the sample atlases.
const pf::Rect2 kSlotBack(0, 0, 200, 400);
const pf::Rect2 kSlotBackReached(200, 0, 200, 400);
// Indexed by rewardTier, as is kCellDecoration, so the tier values must stay 0 and 1.
const pf::Rect2 kCellFrame[2] = {pf::Rect2(400, 0, 80, 80), pf::Rect2(480, 0, 80, 80)};
const pf::Rect2 kCellDecoration[2] = {pf::Rect2(0, 0, 150, 150), pf::Rect2(150, 0, 150, 150)};
const pf::Rect2 kBadgeNotYet(600, 0, 120, 60);
const pf::Rect2 kBadgeReceivable(720, 0, 120, 60);
const pf::Rect2 kBadgeReceived(840, 0, 120, 60);
const pf::Rect2 kTrackBar(0, 400, 60, 14);
const pf::Rect2 kFillBar(60, 400, 60, 14);
const pf::Rect2 kDivider(0, 0, 200, 800);
const pf::Rect2 kBand(512, 605, 70, 275);
const pf::Rect2 kHeadButtonFrame(0, 420, 400, 100);
const pf::Rect2 kSegmentFrames[3] = {pf::Rect2(0, 540, 60, 20), pf::Rect2(60, 540, 60, 20),
                                     pf::Rect2(120, 540, 60, 20)};
// The frame for each position on the costume line: the first uses frame 0, the next two frame 1,
// the last three frame 2. The table has to cover kBonusCostumes entries.
const int kSegmentFrameOf[6] = {0, 1, 1, 2, 2, 2};
// Indexed by a costume's kBonusPackages value, where 0 stands for a costume that needs no package.
const pf::Rgb8 kCircleColours[3] = {pf::Rgb8(131, 255, 149), pf::Rgb8(122, 212, 241),
                                    pf::Rgb8(251, 137, 255)};
const pf::Rect2 kLock(600, 100, 60, 60);
const pf::Rect2 kCheck(660, 100, 60, 60);
const pf::Rect2 kNewMark(300, 0, 80, 80);
const pf::Rect2 kNewMarkInner(380, 0, 40, 40);

std::uint8_t SelectedHero()
{
    return Common::GetMyClientData()->btCurrentChar;
}

// Accepts 1 to 27, one fewer than SelectedRecord, which also takes 28.
bool IsListedHero(unsigned hero)
{
    return hero >= 1 && hero <= static_cast<unsigned>(kLastHero);
}

// The record of the selected hero; none outside 1-28.
GameRecord* SelectedRecord()
{
    const std::uint8_t hero = SelectedHero();
    if (hero < 1 || hero > 28)
        return nullptr;
    return &Common::GetMyClientData()->stRecord[hero - 1];
}

// A missing record gives 0, which the callers treat like the lowest grade.
std::uint8_t SelectedGrade()
{
    const GameRecord* record = SelectedRecord();
    return record ? UtilGrade::GetGrade(*record) : 0;
}

// The index counts packages from zero, while SetEnableFalseBuyPackage counts from one. Hero n has
// bit n - 1 of the set: hero 5 is bit 4, value 16.
bool OwnsPackage(std::uint8_t hero, int index)
{
    if (hero < 1 || hero > 28)
        return false;
    return (Common::ClassPackage::GetGetCPackage(static_cast<unsigned char>(index)) &
            (std::uint64_t{1} << (hero - 1))) != 0;
}

// Falls back to an empty node when the picture cannot be loaded, so callers place and scale the
// result without a null test. The fallback still receives the rectangle.
pf::ImageNode* MakeImage(const char* file, const pf::Rect2& rect)
{
    pf::ImageNode* image = pf::ImageNode::create(file, rect);
    if (!image)
    {
        image = pf::ImageNode::create();
        image->setTextureRect(rect);
    }
    return image;
}

pf::NineSliceImage* MakeNineSlice(const char* file, const pf::Rect2& rect)
{
    pf::NineSliceImage* image = pf::NineSliceImage::create(file, rect);
    return image ? image : pf::NineSliceImage::create();
}

pf::Label* MakeCountLabel(const std::string& text, float size)
{
    pf::Label* label = pf::Label::createWithTTF(text, kCountFont, size);
    label->enableOutline(pf::Rgba8::BLACK, 1);
    label->enableShadow(pf::Rgba8::BLACK, pf::Extent2(0, -1));
    return label;
}

// The picture of a reward by item type; other types show an empty one.
const char* RewardIconFile(unsigned char type)
{
    switch (type)
    {
    case 0:
        return "basic3_a4.pvr.ccz";
    case 1:
        return "basic21_a4.pvr.ccz";
    case 5:
        return "basic22_a4.pvr.ccz";
    default:
        return "";
    }
}

pf::Rect2 IconRect(const StItemData& item)
{
    return pf::Rect2(static_cast<float>(item.m_anIconRect[0]), static_cast<float>(item.m_anIconRect[1]),
                     static_cast<float>(item.m_anIconRect[2]), static_cast<float>(item.m_anIconRect[3]));
}

// A result other than null also proves that TownScene::mediator is set. Callers rely on this and
// use the mediator after testing only the town.
TownScene* Town()
{
    return TownScene::mediator ? Cloud::MapData::GetTownScene() : nullptr;
}

// A step count from the table, at most the 22 reward slots a package has.
std::uint8_t BoundedSteps(std::uint8_t steps, std::uint8_t number)
{
    // The limit also keeps the two halves of the received set apart: a lower step 33 would fall on
    // bit 32, which belongs to the upper reward of step 1.
    if (steps <= UIClassPackage::kRewardSlots)
        return steps;
    pf::SysLog::Get().Printf(pf::LogPriority::Warn, kLogTag,
                             "[UIClassPackage]package %u has %u steps; only %d are read", number, steps,
                             UIClassPackage::kRewardSlots);
    return UIClassPackage::kRewardSlots;
}

// The received set a reward list allows at grade g: lower bits up to the last reached step, upper
// bits as well when the package is owned. Steps stop at the package's step count.
std::uint64_t ExpectedSet(int reachedSteps, int steps, bool owned)
{
    std::uint64_t set = 0;
    // Zero or negative steps leave the set empty. With 2 steps reached and the package owned, the
    // set joins GetItemBit of 1, 33, 2 and 34; without ownership only 1 and 2.
    const int last = std::min(reachedSteps, steps);
    for (int i = 1; i <= last; ++i)
    {
        set |= UtilItem::GetItemBit(i);
        if (owned)
            set |= UtilItem::GetItemBit(i + 32);
    }
    return set;
}
} // namespace

// ---- ClassPackageSlot ----

ClassPackageSlot* ClassPackageSlot::create()
{
    return pf::Create<ClassPackageSlot>();
}

// The slot takes its height from the list, and the later layout steps read it from there. Without
// a list the height is 0 and the slot is not added anywhere. A divider gets a picture but no
// background or cells.
void ClassPackageSlot::Init(pf::ListView* list, bool divider)
{
    const float height = list ? list->getContentSize().height : 0.0f;
    setContentSize(pf::Extent2(kWidth, height));
    const pf::Float2 centre(kWidth * 0.5f, height * 0.5f);
    if (divider)
    {
        pf::ImageNode* picture = MakeImage(kAtlas9, kDivider);
        picture->setScale(0.25f);
        picture->setPosition(centre);
        addChild(picture);
    }
    else
    {
        m_pBackground = MakeImage(kAtlas6, kSlotBack);
        m_pBackground->setScale(0.5f);
        m_pBackground->setPosition(centre);
        addChild(m_pBackground);
        MakeCell(m_Lower, REWARD_TIER_LOWER);
        MakeCell(m_Upper, REWARD_TIER_UPPER);
    }
    if (list)
        list->pushBackCustomItem(this);
}

// Builds the empty frame of one reward. The button stays off until the cell's PostInit finds the
// reward receivable.
void ClassPackageSlot::MakeCell(Cell& cell, rewardTier tier)
{
    cell.tier = tier;
    const pf::Rect2& frameRect = kCellFrame[tier];
    pf::Button* button = UtilGUI::GenerateDownScaleButton();
    button->setContentSize(frameRect.size);
    const pf::Float2 middle(frameRect.size.width * 0.5f, frameRect.size.height * 0.5f);
    pf::ImageNode* frame = MakeImage(kAtlas6, frameRect);
    // The button keeps the 80 by 80 of the frame rectangle while the picture grows to 100 by 100,
    // so the frame stands out by 10 on each side. The cell's PostInit repeats the factor 1.25 in
    // frameHalf, and both must change together.
    frame->setScale(1.25f);
    frame->setPosition(middle);
    frame->setTag(0);
    button->addChild(frame);
    pf::ImageNode* decoration = MakeImage(kAtlas8, kCellDecoration[tier]);
    decoration->setScale(0.4f);
    decoration->setOpacity(120);
    decoration->setPosition(middle + pf::Float2(0, 3));
    button->addChild(decoration);
    button->setTouchEnabled(false);
    const float height = getContentSize().height;
    // The lower cell hangs from 50 below the middle and the upper one stands on 50 above it. The
    // 100 units between them leave room for the bars and the grade emblem.
    if (tier == REWARD_TIER_LOWER)
    {
        button->setAnchorPoint(pf::Float2(0.5f, 1.0f));
        button->setPosition(pf::Float2(kWidth * 0.5f, height * 0.5f - 50.0f));
    }
    else
    {
        button->setAnchorPoint(pf::Float2(0.5f, 0.0f));
        button->setPosition(pf::Float2(kWidth * 0.5f, height * 0.5f + 50.0f));
    }
    addChild(button);
    cell.button = button;
}

// Called for a package's first slot only; the bars start at its centre and run on under the slots
// that follow. Init must have set the height before. With n steps there are n - 1 gaps, hence the
// track's length.
void ClassPackageSlot::MakeBars(std::uint8_t grade, std::uint8_t startGrade, std::uint8_t steps,
                                std::uint8_t heroGrade)
{
    const float pitch = kWidth + kSpacing;
    const pf::Float2 centre(kWidth * 0.5f, getContentSize().height * 0.5f);
    m_pTrackBar = MakeNineSlice(kAtlas6, kTrackBar);
    m_pTrackBar->setContentSize(pf::Extent2((steps - 1) * pitch, 14.0f));
    m_pTrackBar->setAnchorPoint(pf::Float2(0.0f, 0.5f));
    m_pTrackBar->setPosition(centre);
    addChild(m_pTrackBar, -1);
    if (heroGrade >= startGrade)
    {
        // The fill ends at the centre of the slot of the hero's grade: start grade 1 and hero
        // grade 4 give 3 pitches, the fourth slot. The cap at steps - 1 keeps it within the track,
        // and a hero below the start grade gets no fill at all.
        const int reached = std::min(heroGrade - startGrade, steps - 1);
        m_pFillBar = MakeNineSlice(kAtlas6, kFillBar);
        m_pFillBar->setContentSize(pf::Extent2(reached * pitch, 14.0f));
        m_pFillBar->setAnchorPoint(pf::Float2(0.0f, 0.5f));
        m_pFillBar->setPosition(centre);
        addChild(m_pFillBar, -1);
    }
    // The band behind the slots is made only for a package whose first grade is 1.
    if (grade == 1)
    {
        m_pBand = MakeNineSlice(kAtlas9, kBand);
        m_pBand->setContentSize(pf::Extent2(steps * pitch + kWidth * 0.5f, 120.0f));
        m_pBand->setAnchorPoint(pf::Float2(0.0f, 1.0f));
        m_pBand->setPosition(pf::Float2(0.0f, getContentSize().height));
        addChild(m_pBand, -1);
    }
}

void ClassPackageSlot::PostInit(pf::ImageNode* background, std::uint8_t package, std::uint8_t grade,
                                std::uint8_t stepIndex)
{
    m_byGrade = grade;
    if (background)
    {
        m_pGradeEmblem = pf::ImageNode::create("basic1_a4.pvr.ccz", UtilGUI::GetNormalGradeRect(grade));
        if (!m_pGradeEmblem)
            m_pGradeEmblem = pf::ImageNode::create();
        // Beside the background rather than in it, so that the emblem keeps its own scale.
        m_pGradeEmblem->setPosition(background->getPosition());
        addChild(m_pGradeEmblem);
        // Uses the hero selected at this moment, so a change of hero or grade needs a rebuilt
        // list.
        m_bReached = SelectedGrade() >= grade;
        if (m_bReached)
            background->setTextureRect(kSlotBackReached);
    }
    m_byPackage = package;
    // Steps count from zero in the tables and from one in the slot: index 0 becomes step 1. The
    // claim mask and the received bits are worked out from this value.
    m_byStep = static_cast<std::uint8_t>(stepIndex + 1);
}

// Sets rectangle and scale together, because the receivable badge uses 0.4 and the other two 0.5.
// A cell without a badge, such as one without a reward, ignores the call.
void ClassPackageSlot::SetBadge(Cell& cell, Badge state)
{
    if (!cell.badge)
        return;
    cell.state = state;
    switch (state)
    {
    case Badge::NotYet:
        cell.badge->setTextureRect(kBadgeNotYet);
        cell.badge->setScale(0.5f);
        break;
    case Badge::Receivable:
        cell.badge->setTextureRect(kBadgeReceivable);
        cell.badge->setScale(0.4f);
        break;
    case Badge::Received:
        cell.badge->setTextureRect(kBadgeReceived);
        cell.badge->setScale(0.5f);
        break;
    case Badge::None:
        break;
    }
}

// Fills a cell with its reward: picture, name, grenade count, badge and click handler. The badge
// starts as NotYet, may become Receivable here, and may be turned into Received by MarkReceived
// afterwards.
void ClassPackageSlot::PostInit(Cell& cell, const StItemData* item, std::uint8_t count, std::uint8_t grade,
                                bool enable)
{
    cell.data = item;
    // A step without a reward, and the placeholder item 1, show an empty cell.
    if (!item || item->m_nKey == 1 || !cell.button)
        return;
    pf::Button* button = cell.button;
    const pf::Extent2 size = button->getContentSize();
    const pf::Float2 middle(size.width * 0.5f, size.height * 0.5f);
    // Half the height of the enlarged frame: 80 * 1.25 / 2 = 50. The name and the badge are placed
    // from its edges, which lie outside the button's own box.
    const float frameHalf = size.height * 1.25f * 0.5f;

    const char* file = RewardIconFile(item->m_byItemType);
    cell.item = *file ? pf::ImageNode::create(file, IconRect(*item)) : nullptr;
    if (!cell.item)
    {
        cell.item = pf::ImageNode::create();
        cell.item->setTextureRect(IconRect(*item));
    }
    if (item->m_byItemType == 0)
        cell.item->setRotation(-30.0f);
    cell.item->setScale(0.7f);
    cell.item->setPosition(middle);
    button->addChild(cell.item);

    if (pf::Label* name = pf::Label::createWithTTF(item->m_szName, BuildSettings::kDefaultTtf, 14.0f))
    {
        name->enableOutline(pf::Rgba8(pf::Rgb8::TORMO, 255), 1);
        name->setAnchorPoint(pf::Float2(0.5f, 0.0f));
        name->setPosition(pf::Float2(middle.x, middle.y - frameHalf + 5.0f));
        button->addChild(name);
    }
    if (item->m_byItemType == kGrenadeType)
    {
        // Grenades are counted in lots of 20, so a count of 3 shows 60. Other rewards show no
        // number.
        pf::Label* label = MakeCountLabel(UtilLanguage::Format("%d", count * 20), 14.0f);
        label->setPosition(middle + pf::Float2(15.0f, -15.0f));
        button->addChild(label);
    }
    cell.badge = MakeImage(kAtlas6, kBadgeNotYet);
    cell.badge->setAnchorPoint(pf::Float2(0.5f, 1.0f));
    cell.badge->setPosition(pf::Float2(middle.x, middle.y + frameHalf + 7.5f));
    button->addChild(cell.badge);
    SetBadge(cell, Badge::NotYet);

    const rewardTier tier = cell.tier;
    button->addClickEventListener([this, tier, item, count](pf::SceneNode*)
                                  { OnClickRecvRewardItem(tier, item, count); });
    button->setTouchEnabled(false);
    // BuildPackageSlot passes true for the lower reward and the ownership flag for the upper one.
    // So a lower reward needs the grade alone, an upper one needs the package too.
    if (enable && SelectedGrade() >= grade)
    {
        SetBadge(cell, Badge::Receivable);
        button->setTouchEnabled(true);
    }
}

void ClassPackageSlot::MarkReceived(std::uint64_t received)
{
    // Keeps the shifts below in range: a step of 0 would ask for bit -1.
    if (m_byStep < 1 || m_byStep > UIClassPackage::kRewardSlots)
        return;
    const struct
    {
        Cell& cell;
        // Step 3 tests bit 2 for the lower and bit 34 for the upper reward. Marks are only added
        // here; going back to another badge takes a rebuilt slot.
        int bit;
    } marks[] = {{m_Lower, m_byStep - 1}, {m_Upper, m_byStep + 31}};
    for (const auto& mark : marks)
    {
        if (!mark.cell.badge || (received & (std::uint64_t{1} << mark.bit)) == 0)
            continue;
        SetBadge(mark.cell, Badge::Received);
        mark.cell.button->setTouchEnabled(false);
    }
}

// Checks the grenade limit, locks the button and sends the claim. The badge does not change here;
// the answer leads to RefreshSlot, which reads the received set again.
void ClassPackageSlot::OnClickRecvRewardItem(rewardTier tier, const StItemData* item, std::uint8_t count)
{
    if (!item)
        return;
    const std::uint8_t hero = SelectedHero();
    GameRecord* record = SelectedRecord();
    if (item->m_byItemType == kGrenadeType)
    {
        // An item number without a counter holds none.
        const int held = record ? UtilItem::GetGrenadeCount(*record, item->m_nItemNumber) : 0;
        // Reaching the limit exactly is allowed: 979 held plus 20 makes 999 and passes, 980 plus
        // 20 makes 1000 and is refused. Refusing comes before the button is switched off, so the
        // player can try again later.
        if (held + count * 20 > kItemLimit)
        {
            if (Town())
                TownScene::mediator->ShowErrorCheckPopup(kErrorTooManyItems, {});
            return;
        }
    }
    GameSoundMgr::s_inst.Play2D("check01.ogg");
    Cell& cell = GetCell(tier);
    // Switched off before the request goes out, so a second tap while waiting cannot send the same
    // claim again.
    if (cell.button)
        cell.button->setTouchEnabled(false);
    TownScene* town = Town();
    if (!town)
        return;
    town->ShowLoadingPopup();
    // One bit names the reward, with the upper one 32 places higher than the lower one of the same
    // step.
    const std::uint64_t mask =
        tier == REWARD_TIER_UPPER ? UtilItem::GetItemBit(m_byStep + 32) : UtilItem::GetItemBit(m_byStep);
    // Rewards are numbered in turn through the steps: step 1 has 1 (lower) and 2 (upper), step 3
    // has 5 and 6.
    const int reward = tier == REWARD_TIER_UPPER ? 2 * m_byStep : 2 * m_byStep - 1;
    // Sent as the number of lots, not multiplied by 20. Items other than grenades send 0.
    const std::uint8_t factor = item->m_byItemType == kGrenadeType ? count : 0;
    SystemPacketSend::ClassPackage::GetRewardInClassPackage(
        hero, m_byPackage, mask, item->m_byItemType, static_cast<unsigned char>(item->m_nItemNumber & 0xFF),
        factor, static_cast<unsigned char>(reward));
}

// ---- UIClassPackage ----

bool UIClassPackage::Initialize()
{
    // A second run would add further frames and labels to the buy buttons and shrink the costume
    // line by 0.7 once more, so it is refused with false.
    if (m_bInitialized)
        return false;
    InitData();
    InitBonusCostumeLine();
    InitEtc();
    m_bInitialized = true;
    return true;
}

void UIClassPackage::InitData()
{
    m_mapRewards.clear();
    ReferenceManager::Item.GetItemsByClassPackageReward(m_mapRewards, kRewardSlots);
    for (auto& [number, list] : m_mapRewards)
        if (list.size() > static_cast<std::size_t>(kRewardSlots))
        {
            pf::SysLog::Get().Printf(pf::LogPriority::Warn, kLogTag,
                                     "[UIClassPackage]package %u lists %zu rewards; only %d are read", number,
                                     list.size(), kRewardSlots);
            list.resize(kRewardSlots);
        }
    const CItemRef& items = ReferenceManager::Item;
    m_byStartGrade1 = items.GetStartGradeClassPackage(kPackage1Number);
    m_byStepCount1 = BoundedSteps(items.GetMaxCountClassPackage(kPackage1Number), kPackage1Number);
    m_byStartGrade2 = items.GetStartGradeClassPackage(kPackage2Number);
    m_byStepCount2 = BoundedSteps(items.GetMaxCountClassPackage(kPackage2Number), kPackage2Number);
    m_vecBonusCostumeKeys.assign(std::begin(kBonusCostumeKeys), std::end(kBonusCostumeKeys));
}

// Null means that the step has no reward: an unknown package number, an index outside the list, or
// an empty table slot. The index counts from zero.
const StItemData* UIClassPackage::GetRewardItem(std::uint8_t packageNumber, int stepIndex) const
{
    const auto it = m_mapRewards.find(packageNumber);
    if (it == m_mapRewards.end() || stepIndex < 0 || static_cast<std::size_t>(stepIndex) >= it->second.size())
        return nullptr;
    // An empty slot keeps its place in the list with a stand-in item: it has no reward.
    const StClassPackageRewardItemData* package = ReferenceManager::Item.ClassPackages().FindFirst(
        [packageNumber](const StClassPackageRewardItemData& r)
        { return r.m_byPackageNumber == packageNumber; });
    // The list alone cannot tell an empty slot from a real reward, so the package's table row is
    // consulted. A key of 0 or a count of 0 marks the slot as empty.
    if (package && stepIndex < kRewardSlots &&
        (package->m_aSlots[stepIndex].m_nItemKey == 0 || package->m_aSlots[stepIndex].m_byCount == 0))
        return nullptr;
    return it->second[static_cast<std::size_t>(stepIndex)];
}

void UIClassPackage::InitEtc()
{
    for (const char* name : {"ExitButton", "EquipShopButton", "ChangeButton", "BonusCostumeButton"})
        if (auto* button = Get<pf::Button>(name))
        {
            const std::string key = name;
            button->addClickEventListener([this, key](pf::SceneNode*) { OnButton(key); });
        }
    for (const char* name : {"Expert1BuyButton", "Expert2BuyButton"})
    {
        auto* button = Get<pf::Button>(name);
        if (!button)
            continue;
        const pf::Extent2 size = button->getContentSize();
        const pf::Float2 middle(size.width * 0.5f, size.height * 0.5f);
        pf::NineSliceImage* frame = MakeNineSlice(kAtlas6, kHeadButtonFrame);
        frame->setCapInsets(pf::Rect2(180, 50, 10, 5));
        frame->setContentSize(size);
        frame->setPosition(middle);
        button->addChild(frame);
        pf::Label* label = MakeCountLabel("", 18.0f);
        label->setPosition(middle + pf::Float2(0, 2.5f));
        // ResetPackageHead and SetEnableFalseBuyPackage find the label by this tag.
        label->setTag(0);
        button->addChild(label);
    }
    auto* head1 = Get<pf::SceneNode>("Expert1Head");
    auto* head2 = Get<pf::SceneNode>("Expert2Head");
    if (head1)
    {
        head1->setLocalZOrder(kHeadFront);
        // Both starting places are kept, because SwitchPackageHead exchanges the heads between
        // them and ResetPackageHead puts them back.
        m_HeadPosition1 = head1->getPosition();
    }
    if (head2)
        m_HeadPosition2 = head2->getPosition();
    if (auto* list = Get<pf::ListView>("ItemList"))
    {
        list->setScrollBarOpacity(0);
        list->addScrollEventListener([this](pf::SceneNode*, pf::ListView::ScrollEventType)
                                     { SwitchPackageHead(); });
    }
}

void UIClassPackage::Show(bool refresh)
{
    if (Town())
    {
        UIMediatorTown* mediator = TownScene::mediator;
        // Has to be read before the hero shop is hidden. Hide uses it to choose between returning
        // to that shop and showing the HUD.
        m_bReturnToHeroShop = mediator->IsDisplayed(Tag::UILobbyHeroShop);
        mediator->Hide(Tag::UILobbyHeroShop);
        mediator->Hide(Tag::UILobbyHUD);
    }
    GameSoundMgr::s_inst.PlayBGM("BGM_Hotel01.ogg", true);
    IUserInterface::Show(refresh);
}

void UIClassPackage::Hide()
{
    // SetSelectedCharInitPackageInfo sets these flags to true but never to false, so closing the
    // screen is what clears them for the next showing.
    m_bOwned1 = false;
    m_bOwned2 = false;
    if (Town())
    {
        if (m_bReturnToHeroShop)
            TownScene::mediator->Show(Tag::UILobbyHeroShop, true);
        else
            TownScene::mediator->ShowHUD();
    }
    Map14::TurnOnBGM();
    IUserInterface::Hide();
}

void UIClassPackage::Refresh()
{
    // Must come first: it empties the button labels, and would wipe out the "SOLD OUT" that the
    // second call writes for an owned package.
    ResetPackageHead();
    SetSelectedCharInitPackageInfo();
}

void UIClassPackage::ResetPackageHead()
{
    if (auto* head = Get<pf::SceneNode>("Expert1Head"))
    {
        head->setLocalZOrder(kHeadFront);
        head->setPosition(m_HeadPosition1);
    }
    if (auto* head = Get<pf::SceneNode>("Expert2Head"))
    {
        head->setLocalZOrder(kHeadBack);
        head->setPosition(m_HeadPosition2);
    }
    // The label goes back too, so that a hero without the package does not read "SOLD OUT".
    for (const char* name : {"Expert1BuyButton", "Expert2BuyButton"})
        if (auto* button = Get<pf::Button>(name))
        {
            button->setTouchEnabled(true);
            if (auto* label = dynamic_cast<pf::Label*>(button->getChildByTag(0)))
                label->setString("");
        }
}

void UIClassPackage::SetEnableFalseBuyPackage(std::uint8_t package)
{
    if (package != 1 && package != 2)
        return;
    auto* button = Get<pf::Button>(package == 1 ? "Expert1BuyButton" : "Expert2BuyButton");
    if (!button)
        return;
    button->setTouchEnabled(false);
    if (auto* label = dynamic_cast<pf::Label*>(button->getChildByTag(0)))
        label->setString("SOLD OUT");
}

// The order matters. Ownership is settled first, because the slots use it to open the upper
// rewards; the slots are built next, and only then can RefreshSlot mark the received ones. Hero
// numbers 0 and from 28 up leave the list as it is.
void UIClassPackage::SetSelectedCharInitPackageInfo()
{
    const std::uint8_t hero = SelectedHero();
    if (hero == 0 || hero >= 28)
        return;
    if (auto* icon = Get<pf::ImageNode>("CharIcon"))
        icon->setTextureRect(UtilGUI::GetNormalCharIconRect(hero));
    if (OwnsPackage(hero, 0))
    {
        SetEnableFalseBuyPackage(1);
        m_bOwned1 = true;
    }
    if (OwnsPackage(hero, 1))
    {
        SetEnableFalseBuyPackage(2);
        m_bOwned2 = true;
    }
    SetPackageList();
    RefreshSlot();
    CountMyRifles();
}

void UIClassPackage::SetPackageList()
{
    auto* list = Get<pf::ListView>("ItemList");
    if (!list)
        return;
    // Slots are replaced rather than updated, so each one takes on the current hero's grade and
    // ownership. The list then holds the first package, a divider and the second package, in that
    // order.
    list->removeAllItems();
    AddPackageSlots(1, kPackage1Number, m_byStartGrade1, m_byStepCount1, m_bOwned1);
    ClassPackageSlot::create()->Init(list, true);
    AddPackageSlots(2, kPackage2Number, m_byStartGrade2, m_byStepCount2, m_bOwned2);
    list->doLayout();
}

void UIClassPackage::AddPackageSlots(std::uint8_t package, std::uint8_t number, std::uint8_t startGrade,
                                     std::uint8_t steps, bool owned)
{
    // Each step stands for one grade: start grade 5 with 3 steps gives slots for grades 5, 6 and
    // 7. A step count of 0 adds no slot, and therefore no bars.
    for (int i = 0; i < steps; ++i)
        BuildPackageSlot(package, number, static_cast<std::uint8_t>(startGrade + i),
                         static_cast<std::uint8_t>(i), i == 0, owned, startGrade, steps);
}

void UIClassPackage::BuildPackageSlot(std::uint8_t package, std::uint8_t number, std::uint8_t grade,
                                      std::uint8_t stepIndex, bool first, bool owned, std::uint8_t startGrade,
                                      std::uint8_t steps)
{
    ClassPackageSlot* slot = ClassPackageSlot::create();
    slot->Init(Get<pf::ListView>("ItemList"), false);
    // After Init, since the bars are placed by the height that Init gives the slot.
    if (first)
        slot->MakeBars(grade, startGrade, steps, SelectedGrade());
    slot->PostInit(slot->GetBackground(), package, grade, stepIndex);
    const CItemRef& items = ReferenceManager::Item;
    slot->PostInit(slot->m_Lower, GetRewardItem(number, stepIndex),
                   items.GetRewardCountClassPackageItem(number, stepIndex), grade, true);
    // The upper rewards are listed under the next number, so 10 leads to 11 and 20 to 21.
    const std::uint8_t upper = static_cast<std::uint8_t>(number + 1);
    slot->PostInit(slot->m_Upper, GetRewardItem(upper, stepIndex),
                   items.GetRewardCountClassPackageItem(upper, stepIndex), grade, owned);
}

// Searches the list by package 1 or 2 and by a step counted from one. Null means that there is no
// list or no such slot.
ClassPackageSlot* UIClassPackage::FindSlot(std::uint8_t package, std::uint8_t step) const
{
    auto* list = Get<pf::ListView>("ItemList");
    if (!list)
        return nullptr;
    for (pf::SceneNode* item : list->getItems())
        if (auto* slot = dynamic_cast<ClassPackageSlot*>(item);
            slot && slot->GetPackage() == package && slot->GetStep() == step)
            return slot;
    return nullptr;
}

void UIClassPackage::RefreshSlot()
{
    const std::uint8_t hero = SelectedHero();
    auto* list = Get<pf::ListView>("ItemList");
    if (!list || hero < 1 || hero > 28)
        return;
    for (pf::SceneNode* item : list->getItems())
    {
        auto* slot = dynamic_cast<ClassPackageSlot*>(item);
        // The divider passes the cast but gets no package number from PostInit, so the second test
        // is what drops it.
        if (!slot || (slot->GetPackage() != 1 && slot->GetPackage() != 2))
            continue;
        // Both arguments count from zero: package 2 of hero 5 is asked for as 1 and 4.
        slot->MarkReceived(Common::ClassPackage::GetGetCPackageRewardForEachChar(
            static_cast<unsigned char>(slot->GetPackage() - 1), static_cast<unsigned char>(hero - 1)));
    }
}

void UIClassPackage::SwitchPackageHead()
{
    auto* list = Get<pf::ListView>("ItemList");
    auto* head1 = Get<pf::SceneNode>("Expert1Head");
    auto* head2 = Get<pf::SceneNode>("Expert2Head");
    if (!list || !head1 || !head2)
        return;
    const float centre = list->getContentSize().width * 0.5f;
    const float inner = list->getInnerContainerPosition().x;
    for (pf::SceneNode* item : list->getItems())
    {
        auto* slot = dynamic_cast<ClassPackageSlot*>(item);
        if (!slot)
            continue;
        const float width = item->getContentSize().width;
        // The item's middle as seen in the list's window: position corrected for the anchor, plus
        // the scroll offset. At x 300 with anchor 0, width 100 and offset -200 it is 300 + 50 -
        // 200 = 150.
        const float middle = item->getPosition().x + (0.5f - item->getAnchorPoint().x) * width + inner;
        // Both comparisons are strict, so while the window's centre lies on an edge or in the
        // spacing between items nothing matches and the heads stay as they are.
        if (!(middle - width * 0.5f < centre && centre < middle + width * 0.5f))
            continue;
        // The grade decides which head leads. Both heads get stored positions rather than being
        // shifted, so repeated scroll events cannot make them drift.
        const bool first = slot->GetGrade() < m_byStartGrade2;
        head1->setLocalZOrder(first ? kHeadFront : kHeadBack);
        head1->setPosition(first ? m_HeadPosition1 : m_HeadPosition2);
        head2->setLocalZOrder(first ? kHeadBack : kHeadFront);
        head2->setPosition(first ? m_HeadPosition2 : m_HeadPosition1);
        return;
    }
}

void UIClassPackage::OnButton(const std::string& name)
{
    TownScene* town = Town();
    if (name == "ExitButton")
    {
        GameSoundMgr::s_inst.Play2D("cancel01.ogg");
        if (town)
            TownScene::mediator->Hide(Tag::UIClassPackage);
    }
    else if (name == "EquipShopButton")
    {
        if (!town)
            return;
        TownScene::mediator->Hide(Tag::UIClassPackage);
        GameSoundMgr::s_inst.Play2D("check01.ogg");
        TownScene::mediator->Show(Tag::UIEquipShop, true);
    }
    else if (name == "ChangeButton")
    {
        GameSoundMgr::s_inst.Play2D("check01.ogg");
        auto* list = Get<pf::ListView>("ItemList");
        auto* head2 = Get<pf::SceneNode>("Expert2Head");
        if (!list || !head2)
            return;
        // With the second head in front the list returns to its first item, otherwise it goes
        // forward to the second package. The value is an index into the list, where the divider
        // takes a place as well.
        const int index = head2->getLocalZOrder() == kHeadFront ? 0 : m_byStartGrade2 + 4;
        list->scrollToItem(index, pf::Float2(0.5f, 0.5f), pf::Float2(0.5f, 0.5f), 0.5f);
    }
    else if (name == "BonusCostumeButton")
    {
        if (town)
            TownScene::mediator->Show(Tag::UIMannequin, true);
    }
}

// ---- Server answers ----

void UIClassPackage::SucessGetReward(std::uint8_t type, std::uint8_t number, std::uint8_t factor)
{
    TownScene* town = Town();
    if (!town)
        return;
    town->CloseLoadingPopup();
    const StItemData* item = ReferenceManager::Item.GetItemByNumType(number, type);
    // The answer brings the number of lots, as the claim did: a factor of 3 reads 60.
    const std::string count = type == kGrenadeType ? UtilLanguage::Format("%d", factor * 20) : std::string();
    // An item the table lacks: the count alone, without a picture.
    TownScene::mediator->SetCustomRewardData(item ? RewardIconFile(type) : "",
                                             item ? IconRect(*item) : pf::Rect2(), count);
    TownScene::mediator->ShowRewardNotify(0, 0, 0, 0, {});
    // Reads the received set in the client data, so the badge changes only if the new bit has been
    // stored there before this call.
    RefreshSlot();
    // The reward can be a rifle, which may open a bonus costume.
    CountMyRifles();
}

void UIClassPackage::SucessGetBonusCostume(std::uint8_t hero, int key)
{
    TownScene* town = Town();
    if (!town)
        return;
    town->CloseLoadingPopup();
    TownScene::mediator->ShowRewardNotify(1, 0, 0, hero, {key});
    RefreshSlot();
    CountMyRifles();
}

void UIClassPackage::SucessGetRewardAsMoney(std::uint8_t type, int amount)
{
    TownScene* town = Town();
    if (!town)
        return;
    town->CloseLoadingPopup();
    // Types 0 and 1 choose the kind of money in the notice. Another type shows no notice, yet the
    // popup is closed and the marks are refreshed all the same.
    if (type == 0)
        TownScene::mediator->ShowRewardNotify(0, 6, static_cast<std::uint32_t>(amount), 0, {});
    else if (type == 1)
        TownScene::mediator->ShowRewardNotify(0, 1, static_cast<std::uint32_t>(amount), 0, {});
    RefreshSlot();
    CountMyRifles();
}

// Compares what the hero has received with what the grade and the owned packages allow, and
// reports through PackageRedDot whether something is still waiting. It works for any listed hero,
// not just the selected one.
void UIClassPackage::CheckAlreadyGetRewardInMyGrade(std::uint8_t hero)
{
    if (!IsListedHero(hero))
        return;
    const bool owned1 = OwnsPackage(hero, 0);
    const bool owned2 = OwnsPackage(hero, 1);
    const std::uint64_t got1 = Common::ClassPackage::GetGetCPackageRewardForEachChar(0, hero - 1);
    const std::uint64_t got2 = Common::ClassPackage::GetGetCPackageRewardForEachChar(1, hero - 1);
    const int g = UtilGrade::GetGrade(Common::GetMyClientData()->stRecord[hero - 1]);
    const int start2 = m_byStartGrade2;
    // From the second package's start grade on, the first package counts as fully reached, cut to
    // its step count by ExpectedSet. With a start grade of 15, a hero of grade 17 has 17 - 15 + 1
    // = 3 steps of the second package; below 15 there are none.
    const std::uint64_t expected1 = ExpectedSet(g >= start2 ? kRewardSlots : g, m_byStepCount1, owned1);
    const std::uint64_t expected2 = g < start2 ? 0 : ExpectedSet(g - start2 + 1, m_byStepCount2, owned2);
    // A received set with a greater value than the expected one sends no notice, so the dot keeps
    // its last state.
    if (got2 > expected2 || got1 > expected1)
        return;
    const bool waiting = !(got1 == expected1 && got2 == expected2);
    if (TownScene::mediator)
        TownScene::mediator->Notify(TownUIEvent::PackageRedDot,
                                    pf::Variant(static_cast<std::uint8_t>(waiting)));
}

// ---- Bonus costumes ----

void UIClassPackage::InitBonusCostumeLine()
{
    auto* line = Get<pf::NineSliceImage>("BonusCostumeLine");
    auto* origin = Get<pf::SceneNode>("BonusCostumeButton");
    if (!line || !origin)
        return;
    const pf::Extent2 size = line->getContentSize();
    // CheckAndThenOpenBonusCostume divides this width into segments, so it has to be stored before
    // that runs.
    m_fLineWidth = size.width;
    line->setContentSize(pf::Extent2(size.width, size.height * 0.7f));
    // Taken through world coordinates, because the circles can have other parents than the button
    // and each converts the point back into its own.
    const pf::Float2 world = origin->getParent()
                                 ? origin->getParent()->convertToWorldSpace(origin->getPosition())
                                 : origin->getPosition();
    for (int i = 0; i < kBonusCostumes; ++i)
    {
        auto* circle = Get<pf::SceneNode>("reward" + std::to_string(i + 1));
        if (!circle)
            continue;
        circle->setColor(kCircleColours[kBonusPackages[i]]);
        const pf::Float2 at(world.x + (i + 1) * m_fLineWidth / kBonusCostumes, world.y);
        circle->setPosition(circle->getParent() ? circle->getParent()->convertToNodeSpace(at) : at);
        const pf::Extent2 circleSize = circle->getContentSize();
        const pf::Float2 middle(circleSize.width * 0.5f, circleSize.height * 0.5f);

        pf::Button* button = UtilGUI::GenerateDownScaleButton();
        // The tags on the button, lock, check and new mark are how CheckAndThenOpenBonusCostume
        // finds these nodes later.
        button->setTag(kCircleButtonTag);
        button->setContentSize(circleSize);
        button->setPosition(middle);
        button->setTouchEnabled(false);
        // A key the item table lacks gets no icon.
        if (const StItemData* item = ReferenceManager::Item.Items().GetData(kBonusCostumeKeys[i]))
            if (pf::ImageNode* icon = pf::ImageNode::create(item->m_szIconTexture, IconRect(*item)))
            {
                icon->setScale(0.7f);
                icon->setPosition(middle);
                button->addChild(icon);
            }
        circle->addChild(button);

        const pf::Float2 top(middle.x, circleSize.height - 5.0f);
        pf::ImageNode* lock = MakeImage(kAtlas6, kLock);
        lock->setTag(kCircleLockTag);
        lock->setScale(0.35f);
        lock->setPosition(top);
        circle->addChild(lock);
        pf::ImageNode* check = MakeImage(kAtlas6, kCheck);
        check->setTag(kCircleCheckTag);
        check->setScale(0.35f);
        check->setPosition(top);
        check->setVisible(false);
        circle->addChild(check);
        pf::ImageNode* mark = MakeImage(kAtlas8, kNewMark);
        mark->setTag(kCircleNewTag);
        mark->setScale(0.7f);
        mark->setPosition(middle + pf::Float2(-25.0f, 30.0f));
        mark->setVisible(false);
        pf::ImageNode* inner = MakeImage(kAtlas8, kNewMarkInner);
        // This tag lets the inner picture be found again, so that it blinks together with the mark
        // around it.
        inner->setTag(0);
        inner->setPosition(
            pf::Float2(kNewMark.size.width * 0.5f + 60.0f, kNewMark.size.height * 0.5f - 60.0f));
        mark->addChild(inner);
        circle->addChild(mark);
    }
}

void UIClassPackage::CountMyRifles()
{
    const GameRecord* record = SelectedRecord();
    unsigned count = 0;
    if (record)
    {
        // The ownership bits fill two 64-bit words, so at most 128 rifles can be counted. Bits
        // beyond the number of rifles in the table are left out.
        const int n = std::min<int>(static_cast<int>(ReferenceManager::Item.GetItemsByType(0).size()), 128);
        for (int k = 1; k <= n; ++k)
        {
            // Rifle 64 is bit 63 of the first word, and rifle 65 is bit 0 of the second.
            const std::uint64_t word = k <= 64 ? record->ulWeapon1[0] : record->ulWeapon1[1];
            const int bit = k <= 64 ? k - 1 : k - 65;
            if (word & (std::uint64_t{1} << bit))
                ++count;
        }
    }
    CheckAndThenOpenBonusCostume(count);
}

// Redraws the whole line for a rifle count and sets each costume to locked, claimable or received.
// It runs again after each answer, so every step has to replace what the last run left behind.
void UIClassPackage::CheckAndThenOpenBonusCostume(unsigned count)
{
    m_uRifleCount = count;
    auto* line = Get<pf::NineSliceImage>("BonusCostumeLine");
    auto* origin = Get<pf::SceneNode>("BonusCostumeButton");
    const float seg = m_fLineWidth / kBonusCostumes;
    if (auto* label = Get<pf::Label>("RifleCountLabel"))
    {
        label->setString(
            UtilLanguage::Format(ReferenceManager::Language.GetString(kTextRifleCount), count, kRifleTotal));
        if (origin)
        {
            const pf::Extent2 size = origin->getContentSize();
            // The middle of the button's left edge, worked out from its anchor. The label ends 20
            // units to the left of it.
            const pf::Float2 leftMiddle =
                origin->getPosition() + pf::Float2(-origin->getAnchorPoint().x * size.width,
                                                   (0.5f - origin->getAnchorPoint().y) * size.height);
            label->setAnchorPoint(pf::Float2(1.0f, 0.5f));
            label->setPosition(leftMiddle + pf::Float2(-20.0f, 0.0f));
        }
    }
    if (!line)
        return;
    const float height = line->getContentSize().height;
    const GameRecord* record = SelectedRecord();
    const int c = static_cast<int>(count);
    for (int i = 0; i < kBonusCostumes; ++i)
    {
        // Takes away the segment of the previous run, which carries its position as tag; the
        // segments would pile up otherwise.
        line->removeChildByTag(i);
        pf::NineSliceImage* segment = MakeNineSlice(kAtlas6, kSegmentFrames[kSegmentFrameOf[i]]);
        const int threshold = kBonusThresholds[i];
        const int prev = i == 0 ? 0 : kBonusThresholds[i - 1];
        const int progress = std::max(c - prev, 0);
        // Each segment covers only the rifles between the previous threshold and its own. With
        // thresholds 10 and 20 and 14 rifles, the second gets 4 tenths of its length. Thresholds
        // must rise strictly, or this divides by zero.
        const float per = seg / static_cast<float>(threshold - prev);
        const bool packageMet =
            kBonusPackages[i] == 0 || IsOwned(static_cast<std::uint8_t>(kBonusPackages[i]));
        const int key = kBonusCostumeKeys[i];
        const StItemData* item = ReferenceManager::Item.Items().GetData(key);
        // A costume the item table lacks stays locked.
        const bool unlocked = packageMet && c >= threshold && item != nullptr;
        float width = seg;

        auto* circle = Get<pf::SceneNode>("reward" + std::to_string(i + 1));
        auto* button = circle ? dynamic_cast<pf::Button*>(circle->getChildByTag(kCircleButtonTag)) : nullptr;
        pf::SceneNode* lock = circle ? circle->getChildByTag(kCircleLockTag) : nullptr;
        pf::SceneNode* check = circle ? circle->getChildByTag(kCircleCheckTag) : nullptr;
        pf::SceneNode* mark = circle ? circle->getChildByTag(kCircleNewTag) : nullptr;
        const auto show = [](pf::SceneNode* node, bool on)
        {
            if (node)
                node->setVisible(on);
        };
        // Covers both a costume still locked and one the hero already has. Neither can be clicked,
        // and the lock or the check tells them apart.
        if (!unlocked || (record && UtilItem::CheckHaveItem(item, *record)))
        {
            if (button)
            {
                button->setTouchEnabled(false);
                button->addClickEventListener(nullptr);
            }
            show(lock, !unlocked);
            show(check, unlocked);
            show(mark, false);
            // The cap is needed when the rifles suffice but the package is missing: progress can
            // then exceed the segment. Unlocked costumes keep the full length.
            if (!unlocked)
                width = std::min(seg, progress * per);
        }
        else
        {
            if (button)
            {
                button->setTouchEnabled(true);
                button->addClickEventListener([this, key](pf::SceneNode* sender)
                                              { ClickGetBonusCostume(sender, key); });
            }
            show(lock, false);
            show(check, false);
            show(mark, true);
            for (pf::SceneNode* blinking : {mark, mark ? mark->getChildByTag(0) : nullptr})
            {
                if (!blinking)
                    continue;
                // A costume left unclaimed comes through here on each redraw. Stopping the old
                // fade first keeps several from running on the same node.
                blinking->stopAllActions();
                blinking->setOpacity(125);
                blinking->runAction(pf::RepeatForever::create(
                    pf::Sequence::create({pf::FadeTo::create(0.7f, 230), pf::FadeTo::create(0.7f, 125)})));
            }
        }
        segment->setContentSize(pf::Extent2(width, height));
        segment->setTag(i);
        segment->setAnchorPoint(pf::Float2(0.0f, 0.5f));
        segment->setPosition(pf::Float2(i * seg, height * 0.5f));
        line->addChild(segment);
    }
}

// The button is switched off until the answer redraws the line through CountMyRifles, so one tap
// sends one request. The costume is not granted locally.
void UIClassPackage::ClickGetBonusCostume(pf::SceneNode* sender, int key)
{
    GameSoundMgr::s_inst.Play2D("check01.ogg");
    if (auto* button = dynamic_cast<pf::Widget*>(sender))
        button->setTouchEnabled(false);
    TownScene* town = Town();
    if (!town)
        return;
    town->ShowLoadingPopup();
    SystemPacketSend::ClassPackage::GetBonusCostumeInClassPackage(SelectedHero(), key);
}
