/*
 * Leads a player through the first match and the unlocking of modes, and pays the heroes and items
 * that go with it. One shared record holds stage, step, games played, claimed reward bits and end
 * date; the setters fill it, and the Proceed functions read it to drive the windows. The stage
 * runs from 1 (first match) over 2 (unlocking) to 3 (ended) and back to 0 once the end is sent.
 * The unlock table decides which game counts matter, and Init must run before the town steps of
 * stage 2.
 */
#include "Guide/GuideSystem.h"

#include "Battle/GameScene.h"
#include "Cloud/MapData.h"
#include "Common/MyClient.h"
#include "Common/MyClientData.h"
#include "Events/EventMgr.h"
#include "Network/SystemPacketSend.h"
#include "Reference/ReferenceManager.h"
#include "Town/TownScene.h"
#include "UI/Foundation/Event/Town/UIEvent.h"
#include "UI/Foundation/UIMediatorTown.h"
#include "UI/Help/UIGuideStartNormalMatch.h"
#include "UI/Help/UIGuideUnlockMode.h"
#include "UtilFunction/UtilChar.h"
#include "UtilFunction/UtilTime.h"

#include "pf/Device.h"

namespace GuideSystem
{
namespace
{
using Tag = UITag::Town;

constexpr std::uint8_t kStageNone = 0;
constexpr std::uint8_t kStageFirstMatch = 1;
constexpr std::uint8_t kStageUnlocking = 2;
constexpr std::uint8_t kStageEnded = 3;
constexpr int kBeginnerPackage = 9;
constexpr int kLastHero = 27;
constexpr std::uint8_t kNoRowCount = 255;

GuideInfo guideInfo;
bool bReturnToTown = false;
std::uint8_t endGameCount = 0;
bool packageAvailable = false;
std::uint8_t firstTaskGameCount = 0;
std::int32_t firstTaskKey = 0;

// Town windows are only touched while the town and its registry exist: at a battle's start an online
// match has popped the town, and a step moved there would never be seen.
UIMediatorTown* TownRegistry()
{
    return Cloud::MapData::GetTownScene() != nullptr ? TownScene::mediator : nullptr;
}

std::int64_t ServerTime()
{
    return EventMgr::getInstance()->GetServerTime();
}

// Stage 1, step 3: the first battle opens its help and the guide moves on to the unlocking stage.
void ProceedFirstBattle()
{
    GameScene* battle = Cloud::MapData::GetGameScene();
    // Without a battle the stage and step stay as they are, so a later call can try again.
    if (battle == nullptr)
        return;
    battle->ForceOpenInGameHelpPopupUI();
    SetGuideInfo(kStageUnlocking, 1, 0);
    SystemPacketSend::GuideSystem::SendGuideInfo(kStageUnlocking, false);
}

void ProceedTownStep(UIMediatorTown& town)
{
    const std::uint8_t step = guideInfo.btStep;
    if (guideInfo.btStage == kStageFirstMatch)
    {
        if (step != 1 && step != 2)
            return;
        town.EnsureUI(Tag::UIGuideStartNormalMatch);
        town.Show(Tag::UIGuideStartNormalMatch, true);
        return;
    }
    if (guideInfo.btStage != kStageUnlocking)
        return;
    // Stage 2 waits until the first task's game count is reached and stops once its reward is
    // claimed: with a first task at 3 games, nothing opens after 2.
    if (guideInfo.btGameCount < firstTaskGameCount || !CheckAvailableReward(firstTaskGameCount))
        return;
    switch (step)
    {
    case 1:
        town.EnsureUI(Tag::UIPopupSelectGameMode);
        town.EnsureUI(Tag::UIGuideStartNormalMatch);
        town.Show(Tag::UIPopupSelectGameMode, true);
        town.Show(Tag::UIGuideStartNormalMatch, true);
        break;
    case 2:
        town.Show(Tag::UIGuideStartNormalMatch, true);
        break;
    case 3:
        if (town.HasUI(Tag::UIGuideStartNormalMatch))
            town.GetValidUI<UIGuideStartNormalMatch>(Tag::UIGuideStartNormalMatch)->FinishGuide();
        town.Refresh(Tag::UIPopupSelectGameMode);
        town.Refresh(Tag::UIGuideUnlockMode);
        // Step 0 matches no case above, so the windows are not opened or finished a second time.
        guideInfo.btStep = 0;
        break;
    default:
        break;
    }
}

// The item numbers of a reward, weapon first, that the item table holds.
template <class F> void ForEachRewardItem(const StUnlockModeRewardData& reward, F&& each)
{
    for (const std::int32_t key : reward.m_anItemID)
    {
        if (key == 0)
            continue;
        if (const StItemData* item = ReferenceManager::Item.Items().GetData(key))
            each(*item);
    }
}
} // namespace

void Init()
{
    // Both zero means no search has succeeded yet; after a hit, further calls skip the table.
    if (firstTaskKey == 0 && firstTaskGameCount == 0)
        FindFirstTaskInfo();
}

void FindFirstTaskInfo()
{
    firstTaskKey = 0;
    firstTaskGameCount = 0;
    const int rows = ReferenceManager::UnlockMode.GetUnlockModeCount();
    for (int key = 1; key <= rows; ++key)
    {
        const StUnlockModeData* row = ReferenceManager::UnlockMode.GetUnlockModeData(key);
        if (row == nullptr || row->m_byGameCount == 0)
            continue;
        firstTaskKey = key;
        firstTaskGameCount = row->m_byGameCount;
        return;
    }
}

int GetFirstTaskKey()
{
    return firstTaskKey;
}

GuideInfo GetGuideInfo()
{
    return guideInfo;
}

void SetGuideInfo(std::uint8_t stage, std::uint8_t step, std::uint16_t rewardState)
{
    guideInfo.btStage = stage;
    guideInfo.btStep = step;
    guideInfo.usRewardBits = rewardState;
}

void SetGameCount(std::uint8_t count)
{
    guideInfo.btGameCount = count;
}

void SetGuideStep(std::uint8_t step)
{
    guideInfo.btStep = step;
}

void SetRewardState(std::uint16_t bits)
{
    guideInfo.usRewardBits = bits;
}

void SetGuideEndDate(std::int64_t seconds)
{
    guideInfo.llEndDate = seconds;
}

void SetEndGameCount(std::uint8_t count)
{
    endGameCount = count;
}

int GetEndGameCount()
{
    return endGameCount;
}

void IncreaseGameCount()
{
    ++guideInfo.btGameCount;
}

void SetReturnToTown(bool returnToTown)
{
    bReturnToTown = returnToTown;
}

bool GetReturnToTown()
{
    return bReturnToTown;
}

bool IsNeedGuide()
{
    // Also true in stage 3: an ended guide still counts until SendEndGuide sets the stage to 0.
    return guideInfo.btStage != kStageNone;
}

bool IsInGuideProcess()
{
    return guideInfo.btStage == kStageFirstMatch || guideInfo.btStage == kStageUnlocking;
}

bool IsNeedHelpPopup()
{
    return guideInfo.btStage == kStageFirstMatch && guideInfo.btStep == 3;
}

void SetPackageAvailable()
{
    const StShopPackageData* package =
        ReferenceManager::ShopTable.GetShopPackageOriginalData(kBeginnerPackage);
    if (package == nullptr)
        return;
    // An end date of 0 means the guide has not ended yet, so the sale has not begun.
    if (guideInfo.llEndDate == 0)
    {
        packageAvailable = false;
        return;
    }
    // The result is stored and GetPackageAvailable does not recompute it, so this has to be called
    // again as time passes.
    packageAvailable = UtilTime::RemainSeconds(guideInfo.llEndDate, package->m_nSaleHours, ServerTime()) > 0;
}

bool GetPackageAvailable()
{
    return packageAvailable;
}

// Tells whether the current game count unlocks a mode, and may end the guide as a side effect.
// SetEndGameCount has to come first: the end count starts at 0, and with that the first matching
// row would already end the guide.
bool CheckUnlockMode()
{
    const int rows = ReferenceManager::UnlockMode.GetUnlockModeCount();
    for (int key = 1; key <= rows; ++key)
    {
        const StUnlockModeData* row = ReferenceManager::UnlockMode.GetUnlockModeData(key);
        if (row == nullptr)
            return false;
        if (row->m_byGameCount != guideInfo.btGameCount)
            continue;
        if (guideInfo.btGameCount >= endGameCount)
            ProceedEndGuide();
        return true;
    }
    return false;
}

bool CheckAvailableReward(std::uint8_t gameCount)
{
    // A count without a row has reward key 0, which would share bit 0 with key 1.
    const std::uint32_t key = ReferenceManager::UnlockMode.GetRewardKey(gameCount);
    if (key == 0)
        return false;
    return (guideInfo.usRewardBits & Util::Get16BitCode(static_cast<int>(key))) == 0;
}

bool CheckAnyRewardCanGet()
{
    // The int counter can pass 255, so the loop ends even if the game count is 255. Counts without
    // a reward key are turned down by CheckAvailableReward.
    for (int games = 1; games <= guideInfo.btGameCount; ++games)
        if (CheckAvailableReward(static_cast<std::uint8_t>(games)))
            return true;
    return false;
}

void UpdateRewardState(int rewardKey)
{
    guideInfo.usRewardBits |= Util::Get16BitCode(rewardKey);
}

// Gives the hero and items of a reward in the local account. The claimed bit is not set here; that
// is UpdateRewardState's part.
void GetReward(int key)
{
    const StUnlockModeRewardData* reward = ReferenceManager::UnlockMode.GetUnlockModeRewardData(key);
    // The hero number indexes the records below, so one outside 1 to 27 drops the whole reward,
    // items included.
    if (reward == nullptr || reward->m_nHeroNumber < 1 || reward->m_nHeroNumber > kLastHero)
        return;
    MyClientData& account = *Common::GetMyClientData();
    const auto hero = static_cast<unsigned char>(reward->m_nHeroNumber);
    GameRecord& record = account.stRecord[hero - 1];
    // An empty record is filled and counted as a new hero; one that exists but is not bought only
    // gets the bought mark, without raising the count.
    if (record.btChar == 0)
    {
        record.btChar = hero;
        record.bBuy = 1;
        UtilChar::SetDefaultLoadout(record);
        for (auto& group : record.ulCostume)
            for (std::uint64_t& slot : group)
                slot = 0;
        ++account.btCharCount;
    }
    else if (record.btChar == hero && record.bBuy == 0)
    {
        record.bBuy = 1;
    }

    const unsigned char selected = account.btCurrentChar;
    if (UIMediatorTown* town = TownRegistry())
    {
        // The rewarded hero is announced first and the selected one last, so listeners end on the
        // hero the player has chosen.
        town->Notify(TownUIEvent::HeroChanged, pf::Variant(hero));
        town->Notify(TownUIEvent::HeroChanged, pf::Variant(selected));
    }
    if (selected >= 1 && selected <= 28)
        SystemPacketSend::ReserveChangeCostume(selected, 0, account.stRecord[selected - 1].btCostume);
    else
        pf::SysLog::Get().Printf(pf::LogPriority::Warn, "GuideSystem",
                                 "selected hero %u has no record, costume not reserved", selected);

    ForEachRewardItem(
        *reward, [hero](const StItemData& item)
        { Common::MyClient::AddItemToInventory(hero, item.m_nItemNumber, item.m_byItemType, 0); });
}

void ProceedStep()
{
    if (guideInfo.btStage == kStageFirstMatch && guideInfo.btStep == 3)
    {
        ProceedFirstBattle();
        return;
    }
    if (UIMediatorTown* town = TownRegistry())
        ProceedTownStep(*town);
}

void ProceedStepAtBattleStart()
{
    if (guideInfo.btStage == kStageFirstMatch && guideInfo.btStep == 3)
        ProceedFirstBattle();
}

void ProceedEndGuide()
{
    guideInfo.btStep = 0;
    guideInfo.btStage = kStageEnded;
    // The end date is set once; a second call must not restart the sale time.
    if (guideInfo.llEndDate != 0)
        return;
    // Set before SetPackageAvailable, which reads it and takes 0 as not on sale.
    guideInfo.llEndDate = ServerTime();
    SetPackageAvailable();
    if (TownScene* town = Cloud::MapData::GetTownScene(); town != nullptr && TownScene::mediator != nullptr)
        UIEvent::Notify(town, TownScene::mediator, TownHUDEvent::LimitedPackagesShown, {});
}

void SendEndGuide()
{
    // Cleared before the notice, so a listener that asks for the guide finds it gone.
    guideInfo.btStage = kStageNone;
    guideInfo.btStep = 0;
    if (TownScene* town = Cloud::MapData::GetTownScene(); town != nullptr && TownScene::mediator != nullptr)
        UIEvent::Notify(town, TownScene::mediator, GuideEvent::GuideEnded, {});
    SystemPacketSend::GuideSystem::SendGuideInfo(kStageNone, true);
}

namespace Util
{
// Key k owns bit k - 1: 1 gives 1, 3 gives 4 and 16 gives 32768. Keys below 1 share the first bit,
// and those above 16 have none.
std::uint16_t Get16BitCode(int key)
{
    if (key <= 1)
        return 1;
    if (key > 16)
        return 0;
    return static_cast<std::uint16_t>(1u << (key - 1));
}

// Rounds a game count down to the nearest one in the unlock table, whose rows must ascend. With
// rows 1, 3 and 5, a count of 4 passes 1 and 3, meets 5 and returns 3, while 0 returns 0. Past the
// last row, or with an empty table, the answer is 255.
std::uint8_t AdjustMatchGameCount(std::uint8_t gameCount)
{
    const int rows = ReferenceManager::UnlockMode.GetUnlockModeCount();
    if (rows == 0)
        return kNoRowCount;
    std::uint8_t previous = 0;
    for (int key = 1; key <= rows; ++key)
    {
        const StUnlockModeData* row = ReferenceManager::UnlockMode.GetUnlockModeData(key);
        if (row == nullptr)
            break;
        if (row->m_byGameCount == gameCount)
            return gameCount;
        if (row->m_byGameCount > gameCount)
            return previous;
        previous = row->m_byGameCount;
    }
    return kNoRowCount;
}
} // namespace Util

} // namespace GuideSystem
