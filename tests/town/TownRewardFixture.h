// The message fixture with spy shops, reward notice and alert: what the purchase and reward messages
// tell the town windows is read back from the call log. The ad manager starts fresh, the game
// service signed out.
#pragma once

#include "town/TownMsgFixture.h"
#include "ui/TownSpies.h"

#include "Ads/AdManager.h"
#include "App/CommonScene.h"
#include "Cloud/PurchaseData.h"
#include "Reference/ReferenceManager.h"
#include "UI/Foundation/AlertPopupUI.h"
#include "UI/Shop/UIClassPackage.h"
#include "UI/Shop/UILobbyHeroShop.h"
#include "UI/Town/UIAlert.h"

#include "pf/Sound.h"
#include "pf/Visual2D.h"

#include <algorithm>
#include <string>

// Stands spies in for the town's shop, alert and reward windows, so that a test can send a message
// and then check which window calls it led to. The overridden calls are written as text to one
// call log, which CallCount searches. Account and Ads hand out the shared objects that the
// messages change, not copies. SetUp and TearDown both reset the ads and the sign-in, so neither
// carries over between tests.
class SpyAlertWindow : public UIAlert
{
public:
    void SetInfo(const stAlert& alert) override
    {
        Rec("Alert.SetInfo(" + alert.strText + "," + alert.strButtonLabel + "," +
            (alert.pMainIcon ? "icon" : "no icon") + ")");
        last = alert;
        UIAlert::SetInfo(alert);
    }
    stAlert last;
};

class SpyHeroShop : public UILobbyHeroShop
{
public:
    void RefreshUserWallet() override { Rec("HeroShop.RefreshUserWallet"); }
    void RefreshKDA(std::uint8_t hero) override { Rec("HeroShop.RefreshKDA(" + Str(hero) + ")"); }
    // The flag is left out of the log, so a test can't tell from the entry which value was passed.
    void OnPurchasedHero(std::uint8_t hero, bool) override
    {
        Rec("HeroShop.OnPurchasedHero(" + Str(hero) + ")");
    }
};

class SpyClassPackage : public UIClassPackage
{
public:
    void SucessGetReward(std::uint8_t a, std::uint8_t b, std::uint8_t c) override
    {
        Rec("Package.Reward(" + Str(a) + "," + Str(b) + "," + Str(c) + ")");
    }
    void SucessGetBonusCostume(std::uint8_t hero, int key) override
    {
        Rec("Package.Costume(" + Str(hero) + "," + Str(key) + ")");
    }
    void SucessGetRewardAsMoney(std::uint8_t currency, int amount) override
    {
        Rec("Package.Money(" + Str(currency) + "," + Str(amount) + ")");
    }
};

class SpyCashShopFull : public SpyCashShop
{
public:
    void UseNickNameMoney() override { Rec("Cash.UseNickNameMoney"); }
    void RefreshFreeNickLabel() override { Rec("Cash.RefreshFreeNickLabel"); }
};

class SpyRewardNotifyFull : public SpyRewardNotify
{
public:
    void PushBackCustomRewardData(const std::string& texture, const pf::Rect2& rect,
                                  const std::string& caption) override
    {
        // The rect isn't logged. The call then goes on to the base spy, unlike in the shop spies,
        // so the entry itself still reaches the window.
        Rec("Reward.Custom(" + texture + "," + caption + ")");
        SpyRewardNotify::PushBackCustomRewardData(texture, rect, caption);
    }
};

class TownRewardFixture : public TownMsgFixture
{
public:
    void SetUp() override
    {
        Put<SpyCashShopFull>(Tag::UICashShop);
        Put<SpyRewardNotifyFull>(Tag::UIRewardNotify);
        Put<SpyAlertWindow>(Tag::UIAlert);
        Put<SpyHeroShop>(Tag::UILobbyHeroShop);
        Put<SpyClassPackage>(Tag::UIClassPackage);
        TownMsgFixture::SetUp();
        Ads().ResetForTest();
        rig.Kit().SetSignedIn(false);
        // Cleared last, so that calls made to the game service during set-up don't count in a
        // test's totals.
        rig.Kit().ClearCalls();
    }
    void TearDown() override
    {
        Ads().ResetForTest();
        rig.Kit().SetSignedIn(false);
        // Tables a test filled for itself.
        ReferenceManager::DailyBonus.Release();
        ReferenceManager::Item.Release();
        ReferenceManager::ShopTable.Release();
        TownMsgFixture::TearDown();
    }

    // Dereferenced without a check: the purchase data must already hold an ad manager.
    static Korvanta::AdManager& Ads() { return *Cloud::PurchaseData::GetAdManager(); }
    static MyClientData& Account() { return *Common::GetMyClientData(); }

    // Tests only whether the popup is a child of the town, not whether it is visible.
    bool Loading() const { return town->getChildByTag(CommonScene::kTagLoadingPopup) != nullptr; }
    // The common alert popup's text while it is open, else "".
    std::string AlertText() const
    {
        auto* alert = dynamic_cast<AlertPopupUI*>(town->getChildByTag(AlertPopupUI::kRegistTag));
        if (!alert || !alert->isOpened() || !alert->GetMessageLabel())
            return "";
        return alert->GetMessageLabel()->getString();
    }
    int EffectsPlayed(const std::string& file)
    {
        // Counts from the recorder's whole effect list, so a test with two reward flashes expects
        // 2.
        int n = 0;
        for (const auto& e : rig.Audio().Events(pf::AudioRecorder::Op::PlayEffect))
            if (e.file == file)
                ++n;
        return n;
    }
    int CallCount(const std::string& call) const
    {
        // Matches the whole entry, arguments included: "Cash.ShowSelectedTabList(1)" doesn't count
        // a call with tab 2. Clear Calls() first to count for one message only.
        return static_cast<int>(std::count(Calls().begin(), Calls().end(), call));
    }
    static std::string Text(int id) { return ReferenceManager::Language.GetString(id); }
};
