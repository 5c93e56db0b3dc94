/*
 * Runs a gift roulette whose outcome is known before it turns: StartSpin receives the gift id, and
 * chance picks just the row where the scroll begins. The constructor turns the gift table into
 * entries, and createUIByProgramer lays them out twice in a list so that the scroll can wrap. Spin
 * moves the list one step and schedules itself again until it rests on the target, then Result
 * closes the window and shows the reward on the town. The home position and cycle height measured
 * while building the list are what StartSpin and Spin calculate with, so the window must be built
 * before it spins.
 */
#include "UI/Events/RandEventPopupUI.h"

#include "App/CommonFunc.h"
#include "App/CommonScene.h"
#include "Cloud/GUIData.h"
#include "Cloud/MapData.h"
#include "Common/MyClientData.h"
#include "Reference/ReferenceManager.h"
#include "Town/TownScene.h"
#include "UI/Preview/PreviewCharacter.h"
#include "UtilFunction/UtilString.h"

#include "pf/Actions.h"
#include "pf/Device.h"
#include "pf/Extras.h"
#include "pf/Sound.h"
#include "pf/Stage.h"
#include "pf/Visual2D.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace
{

constexpr const char* kLogTag = "RandEventPopupUI";
constexpr const char* kFont = "fonts/ArchivoBlack-Regular.ttf";
constexpr const char* kSpinKey = "RouletteSpin";
constexpr const char* kResultKey = "RouletteResult";
constexpr const char* kCheerAnimation = "ch02_01_mvp01.c3b";
constexpr int kCheerKey = 15000;
constexpr unsigned char kLastHero = 28;
const pf::Rgba8 kTormoText(47, 22, 22, 255);
const pf::Rgb8 kSarn(236, 228, 207);
const pf::Rgb8 kSarnShade(157, 148, 133);

bool EffectsMuted()
{
    return Common::GetMyClientData()->bEffectOff;
}

void PlayEffect(const char* file)
{
    if (!EffectsMuted())
        pf::AudioRecorder::Get().PlayEffect(file, false, 1.0f, 0.0f, 1.0f);
}

// Hero numbers run from 1 to kLastHero and records from 0, so hero 5 reads stRecord[4]. A number
// outside that range gives null.
const GameRecord* SelectedRecord()
{
    const unsigned char hero = Cloud::GUIData::GetSelectedCharacterIndex();
    if (hero < 1 || hero > kLastHero)
        return nullptr;
    return &Common::GetMyClientData()->stRecord[hero - 1];
}

} // namespace

// Types 3 and 4 carry seconds and are marked as time for AmountText. Types 5 to 7 keep the default
// scale of 1, which matches the halved 130 pictures: 65 against 60. An unknown type keeps its
// amount but has an empty texture name.
RandEventPopupUI::EventReward RandEventPopupUI::RewardOf(const StGiftData& gift)
{
    EventReward reward;
    reward.amount = static_cast<std::uint32_t>(gift.m_nAmount);
    switch (gift.m_nType)
    {
    case 1:
        reward.texture = "ui6_a8.pvr.ccz", reward.rect = pf::Rect2(260, 680, 130, 130), reward.scale = 0.5f;
        break;
    case 2:
        reward.texture = "ui6_a8.pvr.ccz", reward.rect = pf::Rect2(130, 680, 130, 130), reward.scale = 0.5f;
        break;
    case 3:
        reward.texture = "ui6_a8.pvr.ccz", reward.rect = pf::Rect2(260, 810, 130, 130), reward.scale = 0.5f;
        reward.time = true;
        break;
    case 4:
        reward.texture = "ui6_a8.pvr.ccz", reward.rect = pf::Rect2(130, 810, 130, 130), reward.scale = 0.5f;
        reward.time = true;
        break;
    case 5:
        reward.texture = "basic3_a4.pvr.ccz", reward.rect = pf::Rect2(760, 240, 80, 60);
        break;
    case 6:
        reward.texture = "basic3_a4.pvr.ccz", reward.rect = pf::Rect2(580, 300, 60, 60);
        break;
    case 7:
        reward.texture = "basic3_a4.pvr.ccz", reward.rect = pf::Rect2(700, 240, 60, 60);
        break;
    case 8:
        reward.texture = "ui6_a8.pvr.ccz", reward.rect = pf::Rect2(510, 550, 130, 130), reward.scale = 0.5f;
        break;
    default:
        break;
    }
    return reward;
}

RandEventPopupUI::RandEventPopupUI()
{
    const EventRef::GiftTable& table = ReferenceManager::Event.GetGiftTable();
    // Every record in file order, so that a repeated id is seen and skipped.
    for (std::uint64_t i = 0; i < table.GetRecordCount(); ++i)
    {
        const StGiftData* gift = table.GetDataByIndex(static_cast<std::int64_t>(i));
        // Written as a negated comparison so that a NaN share is dropped together with zero and
        // negative ones.
        if (gift == nullptr || !(gift->m_fShare > 0.0f))
            continue;
        if (m_mapGiftToEntry.count(gift->m_nID) != 0)
        {
            pf::SysLog::Get().Printf(pf::LogPriority::Warn, kLogTag,
                                     "[RandEventPopupUI]duplicated GIFT ID - %d", gift->m_nID);
            continue;
        }
        // The size is taken before the push, so the stored number is the index the entry is about
        // to get. Swapping the two lines would shift every index by one.
        m_mapGiftToEntry[gift->m_nID] = static_cast<int>(m_vecRewards.size());
        m_vecRewards.push_back(RewardOf(*gift));
    }
}

int RandEventPopupUI::GetEntryIndex(int giftId) const
{
    // StartSpin takes -1 as a gift that has no row to stop at.
    auto it = m_mapGiftToEntry.find(giftId);
    return it == m_mapGiftToEntry.end() ? -1 : it->second;
}

std::string RandEventPopupUI::AmountText(const EventReward& reward) const
{
    if (reward.time)
        return Korvanta::Util::String::SimpleTimeStringFromSeconds(static_cast<int>(reward.amount));
    char text[32];
    std::snprintf(text, sizeof text, "x%d", static_cast<int>(reward.amount));
    return text;
}

pf::Widget* RandEventPopupUI::createItem(const EventReward& reward)
{
    pf::Panel* row = pf::Panel::create();
    row->setTouchEnabled(false);
    // The height of 90 and the list's item margin of 5 add up to kRowStep. Changing either one
    // without the other makes the spin stop between rows.
    const pf::Extent2 size(m_pList->getContentSize().width - 8, 90);
    row->setContentSize(size);
    row->setBackGroundColorType(pf::Panel::BackgroundColorType::Gradient);
    row->setBackGroundColor(kSarn, kSarnShade);
    const pf::Float2 centre(size.width / 2, size.height / 2);
    if (pf::ImageNode* picture = pf::ImageNode::create(reward.texture, reward.rect))
    {
        picture->setScale(reward.scale);
        picture->setPosition(pf::Float2(centre.x - 55, centre.y));
        row->addChild(picture, 2);
    }
    if (pf::Label* amount = pf::Label::createWithTTF(AmountText(reward), kFont, 30.0f))
    {
        amount->setTextColor(kTormoText);
        amount->setAnchorPoint(pf::Float2(0.0f, 0.5f));
        amount->setPosition(pf::Float2(centre.x - 15, centre.y));
        row->addChild(amount, 2);
    }
    return row;
}

bool RandEventPopupUI::createUIByProgramer()
{
    if (!Common::GetLobbyScene() || !Cloud::MapData::GetTownScene())
        return false;
    pf::ImageNode* back = pf::ImageNode::create("basic6_a4.pvr.ccz", pf::Rect2(520, 330, 470, 340));
    if (!back)
        return false;
    const pf::Extent2 size = back->getContentSize();
    setContentSize(size);
    // Anchored at the top edge, the window is placed half its height above the middle of the
    // screen and so still ends up centred. At a height of 340 the anchor lies 170 above the
    // middle.
    setAnchorPoint(pf::Float2(0.5f, 1.0f));
    const pf::Extent2 visible = pf::Stage::Get().getVisibleSize();
    const pf::Float2 origin = pf::Stage::Get().getVisibleOrigin();
    setPosition(pf::Float2(origin.x + visible.width / 2, origin.y + visible.height / 2 + size.height / 2));
    const pf::Float2 centre(size.width / 2, size.height / 2);
    back->setPosition(centre);
    addChild(back, 1);

    pf::NineSliceImage* frame = pf::NineSliceImage::create("ui_a8.pvr.ccz", pf::Rect2(0, 140, 32, 32));
    if (!frame)
        return false;
    frame->setContentSize(pf::Extent2(200, 190));
    frame->setPosition(pf::Float2(centre.x - 80, centre.y - 41));
    addChild(frame, 2);

    m_pList = pf::ListView::create();
    m_pList->setDirection(pf::ListView::Direction::Vertical);
    m_pList->setContentSize(pf::Extent2(200 - 10, 190 - 14));
    m_pList->setAnchorPoint(pf::Float2(0.5f, 0.5f));
    m_pList->setPosition(pf::Float2(centre.x - 80, centre.y - 41));
    // Dragging is off, so the list moves through the spin code alone.
    m_pList->setTouchEnabled(false);
    m_pList->setBounceEnabled(true);
    m_pList->setScrollBarOpacity(0);
    m_pList->setGravity(pf::ListView::Gravity::CenterHorizontal);
    m_pList->setItemsMargin(5.0f);
    addChild(m_pList, 3);
    // Row c + i repeats row i, which lets Spin jump back by a cycle while the same gifts stay in
    // view.
    for (int pass = 0; pass < 2; ++pass)
        for (const EventReward& reward : m_vecRewards)
            m_pList->pushBackCustomItem(createItem(reward));
    m_pList->doLayout();

    const int c = static_cast<int>(m_vecRewards.size());
    // The height of one copy without the margin after its last row: eight entries give 8 * 95 - 5
    // = 755, that is eight rows of 90 and seven gaps of 5.
    m_fCycle = c * kRowStep - 5.0f;
    m_pList->jumpToItem(2, pf::Float2(0.0f, 0.0f), pf::Float2(0.5f, 0.5f));
    // Home is the resting position of entry 1, as StartSpin adds no rows to it for index 1. It has
    // to be read after doLayout and the jump.
    m_home = m_pList->getInnerContainerPosition();

    pf::OffscreenCanvas* canvas = pf::OffscreenCanvas::create(100, 100, pf::PixelFormat::RGBA8888,
                                                              pf::DepthStencilFormat::Depth24Stencil8);
    // The preview is optional. Without a canvas m_pHero stays null, and the other methods test for
    // that.
    if (canvas)
    {
        canvas->setAutoDraw(true);
        canvas->setClearFlags(pf::OffscreenCanvas::kClearColor | pf::OffscreenCanvas::kClearDepth);
        canvas->setClearColor(pf::RgbaF(0, 0, 0, 0));
        canvas->setClearDepth(1.0f);
        canvas->setAnchorPoint(pf::Float2(0.5f, 0.5f));
        canvas->setPosition(pf::Float2(centre.x + 190, centre.y - 90));
        addChild(canvas, 3);
        const unsigned char hero = Cloud::GUIData::GetSelectedCharacterIndex();
        // A selection outside the known heroes falls back to hero 1.
        m_pHero = PreviewCharacter::create(hero >= 1 && hero <= kLastHero ? hero : 1);
        if (m_pHero)
        {
            m_pHero->setScale(10.0f);
            canvas->addChild(m_pHero);
        }
    }
    return true;
}

void RandEventPopupUI::onOpenUI(CommonScene*)
{
    if (!Cloud::MapData::GetTownScene() || !m_pHero)
        return;
    // Without a valid record the preview stays as it was created.
    if (const GameRecord* record = SelectedRecord())
        m_pHero->MakeMannequinWith(record, true);
}

void RandEventPopupUI::StartSpin(int giftId)
{
    m_iSpinGift = giftId;
    const int index = GetEntryIndex(giftId);
    if (index < 0 || !m_pList)
    {
        pf::SysLog::Get().Printf(pf::LogPriority::Warn, kLogTag,
                                 "[RandEventPopupUI::StartSpin]UNKNOWN GIFT ID - %d", giftId);
        // Nothing to spin to, and the popup has no button: it goes, and the gift granted still shows.
        unschedule(kSpinKey);
        unschedule(kResultKey);
        m_bSpinning = false;
        m_iResult = -1;
        CloseSelf();
        // Looked up in the full gift table because a gift without a share has no entry in
        // m_vecRewards.
        if (const StGiftData* gift = ReferenceManager::Event.GetGiftData(giftId))
            ShowOnTown(RewardOf(*gift));
        return;
    }
    const int c = static_cast<int>(m_vecRewards.size());
    m_iResult = index;
    // Counts the rows from home to the target. With eight entries, index 3 gives k = 2 and a
    // target 190 beyond home. Index 0 lies before home, so its copy in the second pass is used: k
    // = 7, or 665 beyond home.
    const int k = index == 0 ? c - 1 : index - 1;
    m_fTargetY = m_home.y + k * kRowStep;
    m_fTravel = 0.0f;
    m_fSpeed = 120.0f;
    // A spin or a pending result from an earlier call is cancelled first; otherwise two step
    // chains would move the same list, or the old result would close the window in mid-spin.
    unschedule(kSpinKey);
    unschedule(kResultKey);
    // The remainder cannot divide by zero, since an index found above means there is at least one
    // entry.
    m_pList->jumpToItem(std::rand() % c + 2, pf::Float2(0.0f, 0.0f), pf::Float2(0.5f, 0.5f));
    m_bSpinning = true;
    Spin();
}

// One step of the spin. The speed starts at 120 and loses 3 percent per step until it drops below
// 15, which takes 69 steps or about 2 seconds. From there it holds its speed until the target is
// near, brakes to below 2 and creeps in.
void RandEventPopupUI::Spin()
{
    if (!m_bSpinning || !m_pList)
        return;
    const pf::Float2 inner = m_pList->getInnerContainerPosition();
    float y = inner.y + m_fSpeed;
    m_fTravel += m_fSpeed;
    // Wraps before the list runs out of rows. With a cycle of 755, a position of -90 becomes -845.
    if (y > -kRowStep)
        y -= m_fCycle;
    // Makes at most one sound per step and carries the surplus on: the first step of 120 sounds
    // once and leaves 25.
    if (m_fTravel > kRowStep)
    {
        m_fTravel -= kRowStep;
        PlayEffect("random_box.ogg");
    }
    m_pList->setInnerContainerPosition(pf::Float2(inner.x, y));
    if (m_fSpeed >= 15.0f)
        m_fSpeed *= 0.97f;
    else
    {
        // The distance left to the target within one cycle.
        const float g = m_fTargetY - y;
        const float f = m_fCycle;
        // Brings the difference into one forward cycle, as the list moves in one direction. With a
        // cycle of 755, a difference of 1000 leaves 245, -200 leaves 555 and -800 leaves 710.
        const float h = g > 0 ? g - f * std::trunc(g / f) : g + f * (1.0f - std::trunc(g / f));
        if (m_fSpeed >= 2.0f)
        {
            // Braking starts in the last third of the cycle; at 755 that is less than about 252
            // before the target.
            if (f > 3.0f * h)
                m_fSpeed *= 0.9f;
        }
        else if (h < 2.0f)
        {
            // Steps are shorter than 2 by now, so the list cannot leap over the last 2 units
            // before the target. The small rest is closed by setting the target position directly.
            m_bSpinning = false;
            m_pList->setInnerContainerPosition(pf::Float2(inner.x, m_fTargetY));
            if (Common::GetLobbyScene() && m_pHero)
                m_pHero->RepeatAnimation(kCheerAnimation, kCheerKey);
            PlayEffect("rondom_end.ogg");
            // Leaves two seconds to see the winning row. The separate key lets StartSpin cancel
            // it.
            scheduleOnce([this](float) { Result(); }, 2.0f, kResultKey);
            return;
        }
    }
    scheduleOnce([this](float) { Spin(); }, kTickSeconds, kSpinKey);
}

// Finds the window by its tag and acts if it is open, so a second call does nothing more.
void RandEventPopupUI::CloseSelf()
{
    CommonScene* scene = getScene();
    if (auto* open = scene ? dynamic_cast<CommonUI*>(scene->getChildByTag(kRegistTag)) : nullptr;
        open && open->isOpened())
        open->closeUISelf(scene);
}

void RandEventPopupUI::ShowOnTown(const EventReward& reward) const
{
    if (TownScene* town = Cloud::MapData::GetTownScene())
        town->ShowReward(reward.texture.c_str(), reward.rect, AmountText(reward).c_str(), reward.scale);
}

void RandEventPopupUI::Result()
{
    // Closing comes before the index check, so the window goes away even without a result. The
    // entry is read afterwards, so the object has to outlive closeUISelf.
    CloseSelf();
    if (m_iResult < 0 || m_iResult >= static_cast<int>(m_vecRewards.size()))
        return;
    ShowOnTown(m_vecRewards[m_iResult]);
}
