// What the town shows when the player has just received something, and the small popups the
// dispatcher and other features open on it: the rewarded-ad credit, the roulette's reward flash,
// medals, the battle-royale server load and the battle-royale button.
#include "Town/TownScene.h"

#include "Ads/AdManager.h"
#include "App/GameSoundMgr.h"
#include "Battle/GameScene.h"
#include "Cloud/GameData.h"
#include "Cloud/MapData.h"
#include "Cloud/PurchaseData.h"
#include "Common/MyClient.h"
#include "Common/MyClientData.h"
#include "Network/SystemPacketSend.h"
#include "UI/Events/RandEventPopupUI.h"
#include "UI/Foundation/Event/Town/UIEvent.h"
#include "UI/Foundation/UIMediatorTown.h"
#include "UI/Lobby/LobbyADRewardUI.h"
#include "UtilFunction/UtilGUI.h"

#include "pf/Actions.h"
#include "pf/Device.h"
#include "pf/Host.h"
#include "pf/Stage.h"
#include "pf/Visual2D.h"

#include <cstdint>

namespace
{

// The tag put on this scene's log lines, so a refused reward, a missing picture and an unmarked
// medal can be found together.
constexpr const char* kLogTag = "TownScene";

// What one kind of rewarded ad pays. ShowRewardAD uses the kind as the index into the table below,
// so the rows must stay in the order of eVIDEO_ADS_REWARD.
struct AdReward
{
    // True pays into iDiaEarn, false into iGoldEarn.
    bool diamonds;
    int amount;
    // True also opens the lobby's ad reward panel over the town.
    bool panel;
};
// Kind 3 is {false, 10, false}: 10 gold and no panel. Kind 7 is {true, 3, true}: 3 diamonds and
// the panel.
constexpr AdReward kAdRewards[TownScene::VIDEO_ADS_REWARD_COUNT] = {
    {true, 1, false},   {true, 2, false},   {true, 3, false},  {false, 10, false},
    {false, 30, false}, {false, 50, false}, {false, 20, true}, {true, 3, true},
    {false, 40, true},  {true, 5, true},    {false, 60, true}, {true, 7, true},
};

// Shared by the reward icon, its caption, the ad panel and the roulette, so they all open at the
// same depth in the town.
constexpr int kZReward = 220;
constexpr const char* kRewardFont = "fonts/ArchivoBlack-Regular.ttf";
constexpr float kRewardFontSize = 24.0f;
// Text on the Tormo side's colour.
const pf::Rgba8 kTormoText(47, 22, 22, 255);

constexpr unsigned char kStageFriendMatch = 1;
constexpr unsigned char kStageBattleRoyal = 4;
constexpr unsigned char kLastHero = 28;

} // namespace

// Credits the account from the row of kAdRewards picked by kind, passes the same figures to the ad
// manager, and then tells the UI. The loading popup is closed first, whatever the kind turns out
// to be.
void TownScene::ShowRewardAD(eVIDEO_ADS_REWARD kind)
{
    CloseLoadingPopup();
    Korvanta::AdManager* ads = Cloud::PurchaseData::GetAdManager();
    if (kind >= VIDEO_ADS_REWARD_COUNT)
    {
        // A kind past the table credits nothing and reports 0, 0 to the ad manager. The events at
        // the end are still sent.
        pf::SysLog::Get().Printf(pf::LogPriority::Warn, kLogTag, "ad reward kind %d has no reward", kind);
        if (ads)
            ads->SetADXRewardInfo(0, 0);
    }
    else
    {
        const AdReward& reward = kAdRewards[kind];
        if (ads)
            ads->SetADXRewardInfo(reward.diamonds ? 1 : 0, static_cast<std::uint32_t>(reward.amount));
        MyClientData& account = *Common::GetMyClientData();
        // A reference, so the sum below is written straight back to the chosen counter of the
        // account.
        int& earned = reward.diamonds ? account.iDiaEarn : account.iGoldEarn;
        earned = Common::MyClient::SaturatedSum(earned, reward.amount);
        // Must follow the change of the counter and come before WalletChanged, whose listeners are
        // told that the money is ready to be read.
        Common::MyClient::UpdateMoney();
        if (reward.panel)
        {
            if (LobbyADRewardUI* panel = LobbyADRewardUI::openUI(this, 0, kZReward))
                panel->SetStartAnimationNowEventRewardMark();
        }
    }
    // Without a mediator nobody is told, but the credit made above stands.
    if (!mediator)
        return;
    UIEvent::Notify(this, mediator, TownUIEvent::AdRewardReceived, {});
    UIEvent::Notify(this, mediator, TownUIEvent::WalletChanged, {});
}

// Shows one icon and one caption, both found again by tag, so a second reward reuses the nodes of
// the first instead of stacking new ones.
void TownScene::ShowReward(const char* texture, const pf::Rect2& rect, const char* caption, float scale)
{
    auto* icon = dynamic_cast<pf::ImageNode*>(getChildByTag(kTagRewardIcon));
    if (icon)
    {
        // On a reused icon a null texture keeps the picture already loaded; only the rectangle
        // changes.
        if (texture)
            icon->setTexture(texture);
        icon->setTextureRect(rect);
    }
    else
    {
        icon = pf::ImageNode::create(texture ? texture : "", rect);
        if (!icon)
        {
            pf::SysLog::Get().Printf(pf::LogPriority::Warn, kLogTag, "no reward picture %s",
                                     texture ? texture : "(none)");
            // Leaves before the caption, the sound and the event, so a reward without a picture
            // shows nothing at all.
            return;
        }
        const pf::Extent2 visible = pf::Stage::Get().getVisibleSize();
        const pf::Float2 origin = pf::Stage::Get().getVisibleOrigin();
        icon->setPosition(pf::Float2(visible.width / 2 + origin.x - 10.0f, visible.height / 2 + origin.y));
        // Kept on the icon, so that every flash replays the same steps.
        icon->setUserObject(pf::Sequence::create(
            {pf::ScaleTo::create(1.0f, scale), pf::Delay::create(2.0f), pf::Hide::create()}));
        addChild(icon, kZReward, kTagRewardIcon);
    }
    // The last step of the flash hides the icon, so it has to be made visible again before each
    // replay.
    icon->setVisible(true);
    if (auto* flash = dynamic_cast<pf::Action*>(icon->getUserObject()))
    {
        // A flash still running is stopped first, because the same action object is about to be
        // started again.
        icon->stopAction(flash);
        icon->runAction(flash);
    }

    auto* label = dynamic_cast<pf::Label*>(getChildByTag(kTagRewardCaption));
    if (!label)
    {
        label = pf::Label::createWithTTF("", kRewardFont, kRewardFontSize);
        if (label)
        {
            label->setAnchorPoint(pf::Float2(0.0f, 0.5f));
            // The caption is placed beside the icon once, when it is built; later rewards only
            // change its text.
            label->setPosition(UtilGUI::CalcRelativeMovePos(
                label, icon, pf::Float2(1.0f, 0.5f), pf::Float2(10.0f, 0.0f), pf::Float2(0.0f, 0.5f), false));
            label->setTextColor(kTormoText);
            addChild(label, kZReward, kTagRewardCaption);
        }
    }
    if (label)
    {
        label->setString(caption ? caption : "");
        label->setVisible(true);
        // Drops the hide still pending from an earlier reward. Without this, a reward 2 seconds
        // after the last would lose its caption after 1 second. The 3 second delay matches the
        // icon's 1 second scaling plus 2 second wait.
        label->stopAllActions();
        label->runAction(pf::Sequence::create({pf::Delay::create(3.0f), pf::Hide::create()}));
    }

    GameSoundMgr::s_inst.Play2D("cash_charge.ogg", 1.0f, false, 1.0f, 0.0f);
    if (mediator)
        UIEvent::Notify(this, mediator, TownHUDEvent::RandomBoxUsed, {});
}

void TownScene::OpenEventPopup(int giftId)
{
    RandEventPopupUI* roulette = RandEventPopupUI::FindOrCreate(this);
    if (!roulette)
    {
        pf::SysLog::Get().Printf(pf::LogPriority::Warn, kLogTag, "the gift roulette could not be built");
        return;
    }
    roulette->openUISelf(this, 0, kZReward);
    roulette->StartSpin(giftId);
}

// Marks the medal in the current hero's record, pays its gold and unlocks the achievement. The
// range check comes first because medal is used as a shift count and as the key for the gold and
// the name.
void TownScene::GetMedal(unsigned char medal)
{
    if (medal >= GameScene::kMedalCount || Cloud::MapData::GetStageType() == kStageFriendMatch)
        return;
    // Hero numbers start at 1 and records at 0, so hero 28 uses stRecord[27]. Medal 3 sets bit 3,
    // adding 8 to the mask; the 64-bit one keeps shifts above 31 valid. Without a record, the
    // sound, gold and achievement still follow.
    MyClientData& account = *Common::GetMyClientData();
    // The login may leave the current hero unset (0) or out of range: then there is no record to mark.
    if (account.btCurrentChar >= 1 && account.btCurrentChar <= kLastHero)
        account.stRecord[account.btCurrentChar - 1].ulMedal[0] |= std::uint64_t{1} << medal;
    else
        pf::SysLog::Get().Printf(pf::LogPriority::Warn, kLogTag,
                                 "medal %d for current hero %d: no record marked", medal,
                                 account.btCurrentChar);
    GameSoundMgr::s_inst.Play2D("medal.ogg", 1.0f, false, 1.0f, 0.0f);
    account.iGoldEarn = Common::MyClient::SaturatedSum(account.iGoldEarn, GameScene::GetMedalGold(medal));
    // The balance is worked out again from the earned and spent totals, so it has to come after
    // iGoldEarn has changed.
    account.iGold = Common::MyClient::SaturatedSum(account.iGoldEarn, 0, account.iGoldSpend);
    pf::GameServiceKit& kit = pf::GameServiceKit::Get();
    if (kit.IsSignedIn())
        kit.UnlockAchievement(GameScene::GetMedalName(medal));
}

void TownScene::ResetBRSrvUseRate(unsigned char rate)
{
    // Stored before the event goes out, so a listener that reads the rate gets the new one.
    Cloud::GameData::SetBRSrvUseRate(rate);
    if (mediator)
        UIEvent::Notify(this, mediator, TownUIEvent::BattleRoyalServerUseRate, {});
}

// Ignores the press unless it comes from a visible button and no message is open on the mediator.
void TownScene::menuModeBattleRoyalCallback(pf::SceneNode* sender)
{
    auto* button = dynamic_cast<pf::Button*>(sender);
    if (!button || !button->isVisible() || !mediator || mediator->IsMessageOn())
        return;
    GameSoundMgr::s_inst.Play2D("button.ogg", 1.0f, false, 1.0f, 0.0f);
    ShowLoadingPopup();
    // The stage type is set before the join request is sent, so it already reads battle royale
    // when the answer arrives.
    Cloud::MapData::SetStageType(kStageBattleRoyal);
    SystemPacketSend::JoinBattleRoyal();
}
