// A running town beneath a title, over a pass table of two seasons and a mission table of our own:
// season 21 has 20 basic and VIP steps, season 22 has 16, both with a 10-step pass for hero 5. The
// pass record arrives as the server sends it (196/0/0); what the client sends is read back. The
// purchase confirmation and the alert are spies that keep what they were given.
#pragma once

#include "common/ItemTableFixture.h"
#include "town/LeagueTownFixture.h"

#include "support/DatWriter.h"
#include "support/TempDir.h"

#include "Cloud/GUIData.h"
#include "Common/MyClientData.h"
#include "Events/EventMgr.h"
#include "Events/MissionMgr.h"
#include "Events/PassMgr.h"
#include "Reference/MissionRef.h"
#include "Reference/PassRef.h"
#include "Reference/ReferenceManager.h"
#include "UI/Events/UIPopupPassMission.h"
#include "UI/Events/UISarTorPass.h"
#include "UI/Foundation/AlertPopupUI.h"
#include "UI/Shop/UIBuyCheck.h"
#include "UI/Town/UIAlert.h"

#include "pf/Assets.h"
#include "pf/Visual2D.h"
#include "pf/Widgets.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace passtest
{

constexpr std::uint32_t kUser = 777;
constexpr unsigned char kHero = 3;     // selected and current
// Differs from kHero, so a test can tell the pass's hero from the one being played.
constexpr unsigned char kPassHero = 5; // the hero pass is about
constexpr int kTierPrice = 400;
constexpr std::uint32_t kLongSeason = 21;  // 20 steps
constexpr std::uint32_t kShortSeason = 22; // 16 steps

// One step's reward as PassRow() copies it. For gold and diamonds value and count both hold the
// amount; for items value is the item's number and count is 1.
struct Reward
{
    std::uint8_t type;
    std::int32_t value;
    std::uint16_t count;
};

// Basic track: gold, diamonds, a costume (body 1), an emoticon, a spray, a motion, repeated.
inline Reward BasicReward(int step)
{
    // Steps count from 0, so the sixth step is a motion and the seventh is gold again. The last
    // step of the long season is 19, and 19 % 6 = 1 gives diamonds.
    switch (step % 6)
    {
    case 0:
        return {PASS_REWARD_GOLD, 500, 500};
    case 1:
        return {PASS_REWARD_DIA, 50, 50};
    case 2:
        // Type 3, number 1 is item 301, which the fixture's constructor puts in the item table.
        return {3, 1, 1};
    case 3:
        return {PASS_REWARD_EMOTICON, 30, 1};
    case 4:
        return {PASS_REWARD_SPRAY, 2, 1};
    default:
        return {PASS_REWARD_MOTION, 3, 1};
    }
}
inline Reward VipReward(int step)
{
    // Even steps give diamonds and odd ones gold, so the first step, 0, gives diamonds.
    return step % 2 == 0 ? Reward{PASS_REWARD_DIA, 20, 20} : Reward{PASS_REWARD_GOLD, 700, 700};
}
// Hero track: a face item (type 2, number 1) at step 5, gold elsewhere.
inline Reward HeroReward(int step)
{
    // Step 5 is the sixth reward, counted from 0. Its type and number match item 201 in the
    // fixture's item table.
    return step == 5 ? Reward{2, 1, 1} : Reward{PASS_REWARD_GOLD, 100, 100};
}

// Builds one row of the pass table. Kind 1 is the basic track, 2 the VIP track and 3 a hero pass,
// where the season field holds the hero's number instead. The two hero rows thus share a season
// value, and their start month sets them apart. The steps must fit in the row's reward array.
inline StPassData PassRow(int id, int season, int kind, int steps, Reward (*reward)(int), std::uint8_t month)
{
    // Zeroes the whole row, so the reward slots past the last step stay empty.
    StPassData r{};
    r.m_nID = id;
    r.m_nSeason = season;
    r.m_wStartYear = 2026;
    r.m_byStartMonth = month;
    r.m_byStartDay = 1;
    r.m_nDays = 30;
    r.m_nTierPrice = kTierPrice;
    r.m_nPassKind = kind;
    r.m_nRewardCount = steps;
    for (int i = 0; i < steps; ++i)
    {
        const Reward w = reward(i);
        r.m_astReward[i].m_byRewardType = w.type;
        r.m_astReward[i].m_nRewardValue = w.value;
        r.m_astReward[i].m_wCount = w.count;
    }
    return r;
}

inline StMissionData MissionRow(int id, std::uint8_t type, std::uint8_t goal, std::uint8_t period)
{
    StMissionData m{};
    m.m_nID = id;
    // Missions go to group 0 unless the caller changes the row afterwards, as the constructor does
    // for mission 900.
    m.m_byGroup = 0;
    m.m_byType = type;
    m.m_byTargetCount = goal;
    m.m_byPeriod = period;
    m.m_byRewardKind = 100;
    m.m_nRewardCount = 2;
    return m;
}

// Records the arguments and then passes them on, so the real popup still opens. The -1 and None
// defaults show that it was never asked. Nothing here resets opened, so a test that looks for a
// second opening must clear it itself.
class SpyBuyCheck : public UIBuyCheck
{
public:
    void SetSelectItem(eBuyCheckType kind, std::uint8_t index, int count,
                       const std::function<void(pf::SceneNode*)>& confirm) override
    {
        opened = true;
        shownKind = kind;
        shownIndex = index;
        shownCount = count;
        callback = confirm;
        UIBuyCheck::SetSelectItem(kind, index, count, confirm);
    }
    bool opened = false;
    eBuyCheckType shownKind = eBuyCheckType::None;
    int shownIndex = -1;
    int shownCount = -1;
    // Kept so that a test can run the confirmation itself, without pressing through the popup.
    std::function<void(pf::SceneNode*)> callback;
};

class SpyAlert : public UIAlert
{
public:
    void SetInfo(const stAlert& alert) override
    {
        // Counts every alert, so a test can tell a repeated one from the first even when the text
        // is the same.
        ++count;
        last = alert;
        UIAlert::SetInfo(alert);
    }
    int count = 0;
    stAlert last;
};

} // namespace passtest

// The constructor writes and loads the tables before SetUp() builds the town over them, and the
// destructor undoes this after TearDown() has taken the town away. Much of the state is global, so
// each thing changed here has to be put back. Tests then use Record() and Wallet() to set the
// player's state, Open() to show the pass, and Sent() to read the requests.
class PassFixture : public LeagueTownFixture
{
public:
    using Bytes = std::vector<std::uint8_t>;

    PassFixture()
    {
        using namespace passtest;
        isSeasonSetting = false;
        // The event manager is a singleton that outlives a test, so events and clock offset left
        // by an earlier one are cleared first.
        EventMgr::getInstance()->ClearEvents();
        EventMgr::getInstance()->SetServerTimeOffset(0);
        PassMgr::Release();
        MissionMgr::Release();
        // Saved before the roots are changed, for the destructor to restore.
        m_roots = pf::Files::Get().SearchRoots();
        testsupport::DatWriter pass;
        const StPassData records[] = {
            PassRow(1, kLongSeason, 1, 20, BasicReward, 10), PassRow(2, kLongSeason, 2, 20, VipReward, 10),
            PassRow(3, kPassHero, 3, 10, HeroReward, 10),    PassRow(4, kShortSeason, 1, 16, BasicReward, 11),
            PassRow(5, kShortSeason, 2, 16, VipReward, 11),  PassRow(6, kPassHero, 3, 10, HeroReward, 11),
        };
        for (const StPassData& r : records)
            pass.Add(r);
        // The header gives the row size, the number of rows and their total size. The 6 is written
        // out, so it must change whenever a row is added above.
        pass.Header(sizeof(StPassData), 6, sizeof(StPassData) * 6);
        // Five candidates in each of periods 1 and 2.
        testsupport::DatWriter missions;
        int rows = 0;
        // Gives missions 101 to 105 and 201 to 205, with types 1 to 5 and a goal of 5 each.
        // Together with mission 900 that makes 11 rows.
        for (std::uint8_t period : {1, 2})
            for (int k = 0; k < 5; ++k, ++rows)
                missions.Add(MissionRow(100 * period + k + 1, static_cast<std::uint8_t>(k + 1), 5, period));
        // A row of another group whose goal byte is 0.
        StMissionData zero = MissionRow(900, 1, 0, 1);
        zero.m_byGroup = 1;
        missions.Add(zero);
        ++rows;
        missions.Header(sizeof(StMissionData), rows, sizeof(StMissionData) * rows);
        // The roots change only when both files were written; otherwise the lookup paths stay as
        // they were.
        if (m_dir.Ok() && pass.WriteTo(m_dir.File(PassRef::kFileName)) &&
            missions.WriteTo(m_dir.File(MissionRef::kFileName)))
        {
            pf::Files::Get().ClearSearchRoots();
            // The temporary folder goes in ahead of the old roots, so its two tables are found
            // before the shipped ones while layouts and images still resolve through the old
            // roots.
            pf::Files::Get().AddSearchRoot(m_dir.Path());
            for (const std::string& root : m_roots)
                pf::Files::Get().AddSearchRoot(root);
        }
        // Has to follow the change of roots, since the tables are looked up through them.
        ReferenceManager::Pass.Initialize();
        ReferenceManager::Mission.Initialize();
        // Body 200 has a number past a byte.
        std::vector<StItemData> items = {itemtables::MakeItem(301, 1, 3), itemtables::MakeItem(302, 2, 3),
                                         itemtables::MakeItem(201, 1, 2), itemtables::MakeItem(303, 200, 3)};
        // All items share one icon, so none depends on an image of its own.
        for (StItemData& item : items)
            itemtables::SetText(item.m_szIconTexture, "icon_item.png");
        itemtables::SetText(items[0].m_szModelName, "cs_body_raincoat");
        itemtables::FillItems(items);
    }
    ~PassFixture() override
    {
        PassMgr::Release();
        MissionMgr::Release();
        ReferenceManager::Pass.Release();
        ReferenceManager::Mission.Release();
        ReferenceManager::Item.Release();
        isSeasonSetting = false;
        EventMgr::getInstance()->ClearEvents();
        EventMgr::getInstance()->SetServerTimeOffset(0);
        Cloud::GUIData::SetSelectedCharacterIndex(0);
        // Members are destroyed after this body, so the roots stop naming the temporary folder
        // before it goes away.
        pf::Files::Get().ClearSearchRoots();
        for (const std::string& root : m_roots)
            pf::Files::Get().AddSearchRoot(root);
    }

    void SetUp() override
    {
        // The spies must be in place before the base class builds the town, so that the town works
        // with them rather than the plain popups.
        Put<passtest::SpyBuyCheck>(Tag::UIBuyCheck);
        Put<passtest::SpyAlert>(Tag::UIAlert);
        LeagueTownFixture::SetUp();
        // Written after the base SetUp() so that these values are the ones that stand.
        MyClientData& me = *Common::GetMyClientData();
        me.uUserSeq = passtest::kUser;
        me.btCurrentChar = passtest::kHero;
        Cloud::GUIData::SetSelectedCharacterIndex(passtest::kHero);
        for (unsigned char hero : {passtest::kHero, passtest::kPassHero})
        {
            // Heroes count from 1 and records from 0: hero 3 is in slot 2, hero 5 in slot 4. Both
            // are marked as bought.
            me.stRecord[hero - 1].btChar = hero;
            me.stRecord[hero - 1].bBuy = 1;
        }
    }
    void TearDown() override
    {
        LeagueTownFixture::TearDown();
        // The global pointer to the town is cleared, and an empty scene takes its place, before a
        // frame runs.
        Cloud::MapData::SetTownScene(nullptr);
        pf::Stage::Get().replaceScene(pf::ScreenRoot::create());
        rig.Advance();
    }

    // The player's pass record of a season, as the server sends it.
    void Record(std::uint32_t season, std::uint8_t clears, std::uint32_t basic = 0, std::uint32_t vip = 0,
                std::uint32_t hero = 0)
    {
        testsupport::PacketWriter w;
        // The season is the first argument but the last field of the packet. Three 32-bit values
        // for the basic, VIP and hero tracks come before it, in that order.
        w.U8(196).U8(0).U8(0).U32(1).U8(clears).U8(0).U32(basic).U32(vip).U32(hero).U32(season);
        Receive(w.Bytes());
    }
    // Writes the client data directly, with no server message, and zeroes earnings and spending so
    // the balance is exactly the number given.
    static void Wallet(int dia, int gold)
    {
        MyClientData& me = *Common::GetMyClientData();
        me.iDiaBase = me.iDia = dia;
        me.iDiaEarn = me.iDiaSpend = 0;
        me.iGold = gold;
        me.iGoldEarn = me.iGoldSpend = 0;
    }
    // The pass member is null until this has run. A frame is advanced so that the window is up
    // before the test looks at it.
    UISarTorPass* Open()
    {
        mediator->Show(Tag::UISarTorPass, true);
        pass = UI<UISarTorPass>(Tag::UISarTorPass);
        rig.Advance();
        return pass;
    }
    void Touch(pf::SceneNode* node)
    {
        auto* button = dynamic_cast<pf::Button*>(node);
        // Covers a null node as well as one that is not a button, since the cast gives null for
        // both.
        ASSERT_NE(button, nullptr);
        button->sendTouchEvent(pf::Widget::TouchEventType::Ended);
    }
    passtest::SpyAlert* Alert() { return UI<passtest::SpyAlert>(Tag::UIAlert); }
    passtest::SpyBuyCheck* BuyCheck() { return UI<passtest::SpyBuyCheck>(Tag::UIBuyCheck); }
    // An empty result stands for no popup, a closed one or one without a label, so it also means
    // that no message is showing.
    std::string CommonAlertText() const
    {
        auto* alert = dynamic_cast<AlertPopupUI*>(town->getChildByTag(AlertPopupUI::kRegistTag));
        if (!alert || !alert->isOpened() || !alert->GetMessageLabel())
            return "";
        return alert->GetMessageLabel()->getString();
    }
    // The bodies sent with an opcode and sub-code since the last call.
    std::vector<Bytes> Sent(std::uint8_t opcode, std::uint8_t sub)
    {
        std::vector<Bytes> out;
        // All bodies with this opcode are taken out, including those whose sub-code does not
        // match. Asking for a second sub-code of the same opcode afterwards finds only what was
        // sent in between.
        for (Bytes& body : sent.TakeOpcode(opcode))
            if (body.size() > 1 && body[1] == sub)
                out.push_back(body);
        return out;
    }

    testsupport::TempDir m_dir{"sarntormo_pass_"};
    std::vector<std::string> m_roots;
    UISarTorPass* pass = nullptr;
};
