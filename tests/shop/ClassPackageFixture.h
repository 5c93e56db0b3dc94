// The town with the class package window over tables of our own: 27 rifles, a pistol, throwables
// (one without a counter), the six bonus costumes and a placeholder item 1; package 1 from grade 1
// and package 2 from grade 23, each with a step without an item and a step whose reward is item 1.
// The reward notice is a spy; the hero shop, the error popup and the mannequin are the real ones.
#pragma once

#include "ui/TownFixture.h"
#include "ui/TownSpies.h"

#include "common/ItemTableFixture.h"
#include "support/DatWriter.h"
#include "support/ItemTableFiles.h"
#include "support/PacketWriter.h"
#include "support/SentMessages.h"
#include "support/TempDir.h"

#include "App/CommonScene.h"
#include "Cloud/GUIData.h"
#include "Common/MyClientData.h"
#include "Reference/CharacterData.h"
#include "Reference/ReferenceManager.h"
#include "UI/Foundation/UIFactory.h"
#include "UI/Shop/UIClassPackage.h"
#include "UI/Shop/UILobbyHeroShop.h"
#include "UtilFunction/UtilGrade.h"
#include "UtilFunction/UtilItem.h"

#include "pf/Device.h"
#include "pf/Visual2D.h"
#include "pf/Widgets.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace classpackage
{

using Badge = ClassPackageSlot::Badge;

// Item keys of the fixture table.
constexpr int kPlaceholderKey = 1;
constexpr int kGrenadeKey = 151;    // grenade number 1, counter 1
constexpr int kGrenade2Key = 152;   // grenade number 2
constexpr int kNoCounterKey = 160;  // grenade number 12: no counter
constexpr int kPistolKey = 108;     // pistol number 1
constexpr int kFirstRifleKey = 300; // rifles 1-27 are keys 301-327
constexpr int kCostumeKeys[6] = {4138, 5168, 6143, 4139, 5169, 6144};

struct Reward
{
    int key = 0;
    std::uint8_t count = 0;
};

inline StClassPackageRewardItemData Package(std::int32_t key, std::uint8_t number, std::uint8_t start,
                                            std::uint8_t steps, const std::vector<Reward>& slots)
{
    StClassPackageRewardItemData p{};
    p.m_nKey = key;
    p.m_byPackageNumber = number;
    p.m_byStartGrade = start;
    p.m_byMaxCount = steps;
    for (std::size_t i = 0; i < slots.size() && i < 22; ++i)
    {
        p.m_aSlots[i].m_nItemKey = slots[i].key;
        p.m_aSlots[i].m_byCount = slots[i].count;
    }
    return p;
}

// Lower rewards: step 1 grenades x3, step 2 the pistol, step 3 nothing, step 4 item 1, step 5 the
// grenade without a counter, then grenade 2 on every further step.
inline std::vector<Reward> LowerRewards(int steps)
{
    std::vector<Reward> r = {
        {kGrenadeKey, 3}, {kPistolKey, 1}, {0, 0}, {kPlaceholderKey, 1}, {kNoCounterKey, 2}};
    while (static_cast<int>(r.size()) < steps)
        r.push_back({kGrenade2Key, 1});
    return r;
}

// Upper rewards: rifle s on step s.
inline std::vector<Reward> UpperRewards(int steps)
{
    std::vector<Reward> r;
    for (int s = 1; s <= steps; ++s)
        r.push_back({kFirstRifleKey + s, 1});
    return r;
}

inline StItemData Item(int key, int number, std::uint8_t type, const char* name)
{
    StItemData item = itemtables::MakeItem(key, number, type);
    itemtables::SetText(item.m_szName, name);
    itemtables::SetText(item.m_szIconTexture, "icon_weapon.png");
    item.m_anIconRect[2] = 64;
    item.m_anIconRect[3] = 64;
    return item;
}

// The reward notice's spy, with the custom pictures the class package hands it.
class PackageRewardNotify : public SpyRewardNotify
{
public:
    void PushBackCustomRewardData(const std::string& texture, const pf::Rect2& rect,
                                  const std::string& caption) override
    {
        Rec("Reward.Custom(" + texture + "," + caption + ")");
        SpyRewardNotify::PushBackCustomRewardData(texture, rect, caption);
    }
};

class ClassPackageFixture : public TownFixture
{
public:
    static constexpr std::uint8_t kHero = 3;

    ClassPackageFixture()
    {
        m_roots = pf::Files::Get().SearchRoots();
        std::vector<StCharacterData> heroes(28);
        for (int h = 1; h <= 28; ++h)
        {
            std::memset(static_cast<void*>(&heroes[h - 1]), 0, sizeof(StCharacterData));
            heroes[h - 1].m_nHeroNumber = h;
            heroes[h - 1].m_nPrice = 1000;
        }
        ReferenceManager::Character.Characters().Replace(reinterpret_cast<const std::uint8_t*>(heroes.data()),
                                                         heroes.size() * sizeof(StCharacterData),
                                                         heroes.size());
        Put<PackageRewardNotify>(Tag::UIRewardNotify);
    }
    ~ClassPackageFixture() override
    {
        ReferenceManager::Item.Release();
        ReferenceManager::Character.Release();
        pf::Files::Get().ClearSearchRoots();
        for (const std::string& root : m_roots)
            pf::Files::Get().AddSearchRoot(root);
        Cloud::GUIData::SetSelectedCharacterIndex(0);
        for (unsigned char p : {0, 1})
        {
            Common::ClassPackage::SetGetCPackage(p, 0);
            for (unsigned char h = 0; h < 28; ++h)
                Common::ClassPackage::SetGetCPackageRewardForEachChar(p, h, 0);
        }
    }

    // The item and package tables, searched before the game's content. Start grade 2 and the step
    // counts vary by case; an item key listed in missing is left out of the item table.
    void Tables(std::uint8_t start2 = 23, std::uint8_t steps1 = 22, std::uint8_t steps2 = 14,
                const std::vector<int>& missing = {})
    {
        std::vector<StItemData> items = {Item(kPlaceholderKey, 1, 2, "nothing")};
        for (int n = 1; n <= 27; ++n)
            items.push_back(Item(kFirstRifleKey + n, n, 0, ("rifle " + std::to_string(n)).c_str()));
        items.push_back(Item(kPistolKey, 1, 1, "pistol"));
        items.push_back(Item(kGrenadeKey, 1, 5, "balloon"));
        items.push_back(Item(kGrenade2Key, 2, 5, "rocket"));
        items.push_back(Item(kNoCounterKey, 12, 5, "odd bomb"));
        const std::uint8_t costumeTypes[6] = {2, 3, 4, 2, 3, 4};
        for (int i = 0; i < 6; ++i)
            if (std::find(missing.begin(), missing.end(), kCostumeKeys[i]) == missing.end())
            {
                items.push_back(Item(kCostumeKeys[i], 40 + i / 3, costumeTypes[i], "bonus"));
                itemtables::SetText(items.back().m_szModelName, ("cs_bonus_" + std::to_string(i)).c_str());
            }
        ASSERT_TRUE(m_dir.Ok());
        ASSERT_TRUE(testsupport::WriteItemTableFiles(m_dir.Path() + "/", items, {}));
        const std::vector<StClassPackageRewardItemData> packages = {
            Package(10, 10, 1, steps1, LowerRewards(steps1)),
            Package(11, 11, 1, steps1, UpperRewards(steps1)),
            Package(20, 20, start2, steps2, LowerRewards(steps2)),
            Package(21, 21, start2, steps2, UpperRewards(steps2))};
        testsupport::DatWriter w;
        w.Header(sizeof(StClassPackageRewardItemData), packages.size(),
                 packages.size() * sizeof(StClassPackageRewardItemData));
        for (const auto& p : packages)
            w.Add(p);
        ASSERT_TRUE(w.WriteTo(m_dir.File("ClassPackage.dat")));
        pf::Files::Get().ClearSearchRoots();
        pf::Files::Get().AddSearchRoot(m_dir.Path());
        for (const std::string& root : m_roots)
            pf::Files::Get().AddSearchRoot(root);
        ASSERT_TRUE(ReferenceManager::Item.Initialize());
    }

    // The hero selected and filled at that grade, with its packages as given.
    static void Hero(std::uint8_t hero, std::uint8_t grade, bool owned1, bool owned2)
    {
        MyClientData* me = Common::GetMyClientData();
        me->btCurrentChar = hero;
        Cloud::GUIData::SetSelectedCharacterIndex(hero);
        GameRecord& record = me->stRecord[hero - 1];
        record.btChar = hero;
        record.bBuy = 1;
        record.uExp = UtilGrade::GetNextGradeToNeededTotalExp(grade);
        const std::uint64_t bit = std::uint64_t{1} << (hero - 1);
        Common::ClassPackage::SetGetCPackage(0, owned1 ? bit : 0);
        Common::ClassPackage::SetGetCPackage(1, owned2 ? bit : 0);
    }
    static GameRecord& Record(std::uint8_t hero = kHero)
    {
        return Common::GetMyClientData()->stRecord[hero - 1];
    }
    static void Received(std::uint64_t set1, std::uint64_t set2, std::uint8_t hero = kHero)
    {
        Common::ClassPackage::SetGetCPackageRewardForEachChar(0, hero - 1, set1);
        Common::ClassPackage::SetGetCPackageRewardForEachChar(1, hero - 1, set2);
    }
    // Owns rifles 1..n of the hero.
    static void Rifles(int n, std::uint8_t hero = kHero)
    {
        GameRecord& record = Record(hero);
        record.ulWeapon1[0] = record.ulWeapon1[1] = 0;
        for (int k = 1; k <= n; ++k)
            record.ulWeapon1[(k - 1) / 64] |= std::uint64_t{1} << ((k - 1) % 64);
    }

    // The town built with the tables, the sends captured.
    void Start()
    {
        if (!ReferenceManager::Item.ClassPackages().GetDataCount())
            Tables();
        // The daily bonus would open over the town on every return to the HUD.
        Cloud::NetData::SetJoinToday(1);
        Build();
        if (!m_bSending)
        {
            m_bSending = sent.Open();
            ASSERT_TRUE(m_bSending);
        }
        window = UI<UIClassPackage>(Tag::UIClassPackage);
        ASSERT_NE(window, nullptr);
    }
    void Open()
    {
        mediator->Show(Tag::UIClassPackage, true);
        ASSERT_TRUE(window->IsDisplayed());
        sent.Take();
        Calls().clear();
    }

    ClassPackageSlot* Slot(std::uint8_t package, std::uint8_t step)
    {
        ClassPackageSlot* slot = window->FindSlot(package, step);
        EXPECT_NE(slot, nullptr) << "package " << +package << " step " << +step;
        return slot;
    }
    // A copy: an absent slot reads as an empty cell.
    ClassPackageSlot::Cell Cell(std::uint8_t package, std::uint8_t step, rewardTier tier)
    {
        ClassPackageSlot* slot = Slot(package, step);
        return slot ? slot->GetCell(tier) : ClassPackageSlot::Cell{};
    }
    static bool Touchable(const ClassPackageSlot::Cell& cell)
    {
        return cell.button && cell.button->isTouchEnabled();
    }
    static void Press(pf::Widget* widget)
    {
        ASSERT_NE(widget, nullptr);
        widget->sendTouchEvent(pf::Widget::TouchEventType::Began);
        widget->sendTouchEvent(pf::Widget::TouchEventType::Ended);
    }
    void PressButton(IUserInterface* ui, const char* name) { Press(ui->Get<pf::Button>(name)); }
    void Receive(const testsupport::PacketWriter& w)
    {
        const auto& body = w.Bytes();
        town->PacketReceiveProcess(2, reinterpret_cast<const char*>(body.data()),
                                   static_cast<int>(body.size()), body[0], 1);
    }
    bool Loading() const { return town->getChildByTag(CommonScene::kTagLoadingPopup) != nullptr; }
    bool Has(const std::string& call) const
    {
        return std::find(Calls().begin(), Calls().end(), call) != Calls().end();
    }

    testsupport::TempDir m_dir{"classpackage"};
    std::vector<std::string> m_roots;
    testsupport::SentMessages sent;
    bool m_bSending = false;
    UIClassPackage* window = nullptr;
};

} // namespace classpackage
