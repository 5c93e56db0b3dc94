/*
 * Shows how far the player has come through the day's ad rewards. createUIByProgramer builds the
 * nodes once with placeholder texts, and onOpenUI then fills in the remaining time, the count and
 * the slot marks from the ad manager. Progress is not stored here: the refresh methods read
 * today's count anew and compare it with kSlots. Slots and their marks are found again by child
 * tag, so the tags set while building must match those used in the refreshes.
 */
#include "UI/Lobby/LobbyADRewardUI.h"

#include "Ads/AdManager.h"
#include "App/CommonScene.h"
#include "App/GameSoundMgr.h"
#include "Cloud/PurchaseData.h"
#include "UtilFunction/UtilGUI.h"

#include "pf/Actions.h"
#include "pf/Stage.h"
#include "pf/Visual2D.h"

#include <cstdio>
#include <string>

namespace
{
constexpr const char* kFont = "fonts/ArchivoBlack-Regular.ttf";
constexpr const char* kMarkAtlas = "ui3_a8.pvr.ccz";
constexpr const char* kRewardAtlas = "ui6_a8.pvr.ccz";
const pf::Extent2 kWindowSize{380.0f, 320.0f};
const pf::Extent2 kSlotSize{80.0f, 80.0f};
constexpr float kDoneScale = 0.65f;

Korvanta::AdManager& Ads()
{
    return *Cloud::PurchaseData::GetAdManager();
}

pf::Label* Text(const std::string& text, float size, const pf::Rgb8& color)
{
    pf::Label* label = pf::Label::createWithTTF(text, kFont, size);
    if (label != nullptr)
        label->setTextColor(pf::Rgba8(color));
    return label;
}

// The suffix is passed along even if the format has no place for it, which printf formatting
// ignores: "X %d" with 20 gives "X 20", while "%d%s" with 3 and "rd" gives "3rd". Longer text is
// cut to 31 characters.
std::string Printed(const char* format, int value, const char* suffix = "")
{
    char text[32];
    std::snprintf(text, sizeof text, format, value, suffix);
    return text;
}

// One slot: frame, selection frame, currency icon, reward, number plate with the ordinal, done mark.
pf::SceneNode* BuildSlot(int index, const LobbyADRewardUI::Slot& slot)
{
    pf::NineSliceImage* cell = pf::NineSliceImage::create("button_robby_w.pvr.ccz");
    if (cell == nullptr)
        return nullptr;
    cell->setContentSize(kSlotSize);
    const float w = kSlotSize.width;
    const float h = kSlotSize.height;
    const pf::Float2 centre{w / 2.0f, h / 2.0f};

    if (pf::NineSliceImage* select = pf::NineSliceImage::create("button_select_a8.pvr.ccz"))
    {
        select->setContentSize(pf::Extent2(82.0f, 82.0f));
        select->setPosition(centre);
        // The tags repeat the slot's index inside the slot: slot 2 holds its selection frame under
        // 2 and its done mark under 8. ResetADsRewardInfoBox looks them up by the same sums.
        cell->addChild(select, 0, index);
    }
    const pf::Rect2 currency = slot.diamond ? pf::Rect2(130, 680, 130, 130) : pf::Rect2(260, 680, 130, 130);
    if (pf::ImageNode* icon = pf::ImageNode::create(kRewardAtlas, currency))
    {
        icon->setScale(0.35f);
        icon->setAnchorPoint({0.5f, 0.5f});
        icon->setPosition(w / 2.0f, h / 2.0f + 5.0f);
        cell->addChild(icon);
    }
    if (pf::Label* reward = Text(Printed("X %d", slot.reward), 16.0f, pf::Color3B::TORMO))
    {
        reward->setAnchorPoint({0.5f, 0.5f});
        reward->setPosition(w / 2.0f, 15.0f);
        cell->addChild(reward);
    }
    if (pf::ImageNode* plate = pf::ImageNode::create(kMarkAtlas, pf::Rect2(360, 600, 60, 80)))
    {
        plate->setScale(0.6f);
        plate->setPosition(10.0f, h - 5.0f);
        const pf::Extent2 p = plate->getContentSize();
        // The first slot is the third ad, hence "rd"; the others, 6, 10, 14, 17 and 20, take "th".
        // Changing the ad numbers in kSlots means checking this choice too.
        if (pf::Label* ordinal =
                Text(Printed("%d%s", slot.adNumber, index == 0 ? "rd" : "th"), 18.0f, pf::Color3B::TORMO))
        {
            ordinal->setAnchorPoint({0.5f, 0.5f});
            ordinal->setPosition(p.width / 2.0f, p.height / 2.0f + 2.0f);
            plate->addChild(ordinal);
        }
        cell->addChild(plate);
    }
    if (pf::NineSliceImage* done = pf::NineSliceImage::create(kMarkAtlas, pf::Rect2(490, 540, 120, 120)))
    {
        // A starting size only; ResetADsRewardInfoBox sets kDoneScale when it shows the mark.
        done->setScale(0.55f);
        done->setPosition(centre);
        cell->addChild(done, 0, index + LobbyADRewardUI::kTagDoneMarkBase);
    }
    return cell;
}
} // namespace

// Must stay in ascending order of ad number, because the first entry not yet reached is taken as
// the next reward. The numbers must also differ, since the animation stops at the first match.
const LobbyADRewardUI::Slot LobbyADRewardUI::kSlots[kSlotCount] = {
    {3, 20, false}, {6, 3, true}, {10, 40, false}, {14, 5, true}, {17, 60, false}, {20, 7, true},
};

LobbyADRewardUI* LobbyADRewardUI::openUI(CommonScene* scene, int previousWindowTag, int zOrder)
{
    LobbyADRewardUI* window = FindOrCreate<LobbyADRewardUI>(scene, nullptr);
    if (window != nullptr)
        window->openUISelf(scene, previousWindowTag, zOrder);
    return window;
}

bool LobbyADRewardUI::createUIByProgramer()
{
    // 1
    const pf::Extent2 visible = pf::Stage::Get().getVisibleSize();
    setIgnoreAnchor(false);
    setContentSize(kWindowSize);
    setAnchorPoint({0.5f, 0.5f});
    setPosition(visible.width / 2.0f, visible.height / 2.0f);

    // 2
    pf::ImageNode* bg = pf::ImageNode::create("basic9_a8.pvr.ccz", pf::Rect2(0, 200, 980, 400));
    // Without the background there is nothing to hang the other parts on, so building fails here
    // and m_pBackground stays null, which the refresh methods check.
    if (bg == nullptr)
        return false;
    bg->setAnchorPoint({0.5f, 0.5f});
    const pf::Extent2 b = bg->getContentSize();
    bg->setPosition(0.07f * b.width, 0.0f);
    addChild(bg);
    m_pBackground = bg;

    // 3
    pf::SceneNode* grid = pf::SceneNode::create();
    grid->setContentSize(pf::Extent2(kWindowSize.width, kWindowSize.height - 90.0f));
    grid->setAnchorPoint({0.5f, 0.0f});
    // The last argument is true where the reference node is also the parent to be, as here, and
    // false for the time label, whose reference is its sibling, the clock.
    grid->setPosition(
        UtilGUI::CalcRelativeMovePos(grid, bg, {0.5f, 0.0f}, {-25.0f, 40.0f}, {0.5f, 0.0f}, true));
    bg->addChild(grid, 0, kTagSlotGrid);

    // 4
    pf::Button* close = pf::Button::create();
    close->setScale9Enabled(true);
    close->setContentSize(pf::Extent2(60.0f, 60.0f));
    close->setAnchorPoint({0.0f, 1.0f});
    close->setPosition(
        UtilGUI::CalcRelativeMovePos(close, bg, {0.5f, 1.0f}, {0.25f * b.width, 0.0f}, {0.0f, 1.0f}, true));
    close->addTouchEventListener([this](pf::SceneNode* sender, pf::Widget::TouchEventType type)
                                 { OnCloseButton(sender, type); });
    if (pf::ImageNode* cross = pf::ImageNode::create(kMarkAtlas, pf::Rect2(920, 140, 45, 45)))
    {
        cross->setScale(0.8f);
        cross->setPosition(30.0f, 30.0f);
        close->addChild(cross);
    }
    bg->addChild(close, 1);

    // 5
    pf::ImageNode* clock = pf::ImageNode::create(kMarkAtlas, pf::Rect2(420, 540, 70, 60));
    if (clock != nullptr)
    {
        clock->setScale(0.5f);
        clock->setPosition(0.4f * b.width, b.height - 30.0f);
        bg->addChild(clock);
    }

    // 6
    m_pRemainTime = Text("00:00:00", 22.0f, pf::Color3B::SARN);
    // Without a clock the label is still added, only at its default position, so the time can be
    // shown either way.
    if (m_pRemainTime != nullptr)
    {
        m_pRemainTime->setAnchorPoint({0.0f, 0.5f});
        if (clock != nullptr)
            m_pRemainTime->setPosition(UtilGUI::CalcRelativeMovePos(m_pRemainTime, clock, {1.0f, 0.5f},
                                                                    {10.0f, 0.0f}, {0.0f, 0.5f}, false));
        bg->addChild(m_pRemainTime);
    }

    // 7
    m_pCount = Text("0 / 20", 20.0f, pf::Color3B::SARN);
    if (m_pCount != nullptr)
    {
        m_pCount->setAnchorPoint({0.0f, 0.0f});
        m_pCount->setPosition(
            UtilGUI::CalcRelativeMovePos(m_pCount, bg, {0.5f, 0.0f}, {0.0f, 20.0f}, {0.0f, 0.0f}, true));
        // Changed only after the position was worked out with the left anchor. From here the right
        // edge stays on that point, so going from "9 / 20" to "10 / 20" widens the text to the
        // left.
        m_pCount->setAnchorPoint({1.0f, 0.0f});
        bg->addChild(m_pCount);
    }

    // 8
    for (int i = 0; i < kSlotCount; ++i)
    {
        pf::SceneNode* cell = BuildSlot(i, kSlots[i]);
        if (cell == nullptr)
            continue;
        // Three columns and two rows, filled from the upper left: slot 4 is column 1, row 1 and
        // lands at (194, 110).
        const int column = i % 3;
        const int row = i / 3;
        cell->setPosition(74.0f + 120.0f * static_cast<float>(column),
                          230.0f - 120.0f * static_cast<float>(row));
        grid->addChild(cell, 0, i);
    }
    return true;
}

pf::SceneNode* LobbyADRewardUI::GetSlot(int index) const
{
    pf::SceneNode* grid = m_pBackground ? m_pBackground->getChildByTag(kTagSlotGrid) : nullptr;
    return grid ? grid->getChildByTag(index) : nullptr;
}

void LobbyADRewardUI::onOpenUI(CommonScene* /*scene*/)
{
    UpdateADsInitRemainTime();
    ResetADsCount();
    ResetADsRewardInfoBox();
}

// Writes the time once per call, so the label counts down only if this is called repeatedly.
void LobbyADRewardUI::UpdateADsInitRemainTime()
{
    if (m_pRemainTime != nullptr)
        m_pRemainTime->setString(Ads().GetADsInitCycleRemainTimeString(Korvanta::AdManager::AD_KIND_LOBBY));
}

void LobbyADRewardUI::ResetADsCount()
{
    if (m_pCount == nullptr)
        return;
    char text[32];
    std::snprintf(text, sizeof text, "%d / %d", Ads().GetTodayLobbyCount(),
                  Korvanta::AdManager::kLobbyDailyLimit);
    m_pCount->setString(text);
}

void LobbyADRewardUI::ResetADsRewardInfoBox()
{
    if (m_pBackground == nullptr || m_pBackground->getChildByTag(kTagSlotGrid) == nullptr)
        return;
    // The ad to be watched next. With 6 watched it is 7: slots 3 and 6 are done, 10 gets the
    // selection frame, and 14, 17 and 20 show neither mark. With 20 watched all are done and none
    // is selected.
    const int next = Ads().GetTodayLobbyCount() + 1;
    bool selected = false;
    for (int i = 0; i < kSlotCount; ++i)
    {
        pf::SceneNode* cell = GetSlot(i);
        if (cell == nullptr)
            continue;
        pf::SceneNode* select = cell->getChildByTag(i);
        pf::SceneNode* done = cell->getChildByTag(i + kTagDoneMarkBase);
        if (kSlots[i].adNumber < next)
        {
            if (select)
                select->setVisible(false);
            if (done)
            {
                done->setVisible(true);
                // Also brings back the resting size if the reward animation left the mark larger.
                done->setScale(kDoneScale);
            }
            continue;
        }
        if (done)
            done->setVisible(false);
        if (select)
            select->setVisible(!selected);
        // Set after the first open slot, so the later ones hide their frames.
        selected = true;
    }
}

// The count must already include the ad just watched: at 10 the third slot plays, at 11 no slot
// matches and nothing happens. Selection frames are left alone; ResetADsRewardInfoBox moves those.
void LobbyADRewardUI::SetStartAnimationNowEventRewardMark()
{
    if (m_pBackground == nullptr || m_pBackground->getChildByTag(kTagSlotGrid) == nullptr)
        return;
    const int count = Ads().GetTodayLobbyCount();
    for (int i = 0; i < kSlotCount; ++i)
    {
        if (kSlots[i].adNumber != count)
            continue;
        pf::SceneNode* cell = GetSlot(i);
        pf::SceneNode* done = cell ? cell->getChildByTag(i + kTagDoneMarkBase) : nullptr;
        if (done == nullptr)
            return;
        done->setVisible(true);
        // The mark starts at full size and shrinks within a second to kDoneScale, the size a
        // refresh gives it, so a later refresh causes no jump.
        done->setScale(1.0f);
        done->runAction(
            pf::Sequence::create({pf::ScaleTo::create(1.0f, kDoneScale), pf::Delay::create(1.0f)}));
        return;
    }
}

void LobbyADRewardUI::OnCloseButton(pf::SceneNode* /*sender*/, pf::Widget::TouchEventType type)
{
    if (type != pf::Widget::TouchEventType::Ended)
        return;
    GameSoundMgr::s_inst.Play2D("button.ogg");
    CommonScene* scene = getScene();
    // Closes only while this window is the one registered in the scene and still open, so another
    // tap after closing has begun has no effect beyond the sound.
    if (scene != nullptr && scene->getChildByTag(kRegistTag) == this && isOpened())
        closeUISelf(scene);
}
