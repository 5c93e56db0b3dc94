// The equipment shop's grid rebuild beside a fresh build of the same cells, in one run: 256 faces
// and 128 rifles, in both modes. A rebuild only moves pooled cells between pooled rows, so it should
// cost a small part of making them; its absolute time is also given against 1 % of a 60 fps frame.
#include "Cloud/GUIData.h"
#include "Common/MyClient.h"
#include "Common/MyClientData.h"
#include "Reference/ReferenceManager.h"
#include "UI/Foundation/UIFactory.h"
#include "UI/Shop/EquipItemWidget.h"
#include "UI/Shop/UIEquipShop.h"

#include "pf/Core.h"
#include "pf/test/Rig.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <vector>

namespace
{

// Times two ways of getting a tab's cells on screen: the shop's own reset of its slots, and
// creating one EquipItemWidget per item. FillTables loads the item table and marks what the hero
// owns, and Rebuild then runs both ways back to back in each iteration, summing their times
// separately. The four benchmarks at the end only choose the tab and the mode. The tables must be
// filled before the shop is created and are released after it is gone.
constexpr unsigned char kHero = 3;
// One percent of a 60 fps frame, about 166,667 ns.
constexpr double kFrameBudgetNs = 1e9 / 60.0 * 0.01;

StItemData Row(int key, int number, std::uint8_t type, std::uint8_t currency)
{
    StItemData r{};
    r.m_nKey = key;
    r.m_nItemNumber = number;
    r.m_byItemType = type;
    r.m_byCurrency = currency;
    r.m_nPrice = 100 + number;
    // The copy stops one byte short, and the zeroed record supplies the terminator.
    std::strncpy(r.m_szIconTexture, "icon_item.png", sizeof r.m_szIconTexture - 1);
    return r;
}

// 128 rifles and 256 faces, a third of each for diamonds, every fourth owned by the hero.
void FillTables()
{
    std::vector<StItemData> items;
    for (int n = 1; n <= 128; ++n)
        items.push_back(Row(n, n, 0, n % 3 == 0 ? 1 : 0));
    // Numbers start again at 1 for the faces, while their keys are moved up by 1000 to stay clear
    // of the rifle keys 1 to 128.
    for (int n = 1; n <= 256; ++n)
        items.push_back(Row(1000 + n, n, 2, n % 3 == 0 ? 1 : 0));
    ReferenceManager::Item.AllocItem(sizeof(StItemData), items.size(), items.size() * sizeof(StItemData));
    for (std::size_t i = 0; i < items.size(); ++i)
        ReferenceManager::Item.InsertItem(static_cast<int>(i), items[i]);
    Cloud::GUIData::SetSelectedCharacterIndex(kHero);
    // Hero numbers start at 1 and the records at 0, so hero 3 uses record 2.
    GameRecord& hero = Common::myClientData.stRecord[kHero - 1];
    hero.btChar = kHero;
    // Ownership is one bit per item number, counted from 1: number 68 becomes 67, which is word 1,
    // bit 3. This marks 32 rifles, and the loop below 64 faces.
    for (int n = 4; n <= 128; n += 4)
        hero.ulWeapon1[(n - 1) / 64] |= std::uint64_t{1} << ((n - 1) % 64);
    for (int n = 4; n <= 256; n += 4)
        hero.ulCostume[(n - 1) / 64][0] |= std::uint64_t{1} << ((n - 1) % 64);
}

// The tab number doubles as the item type: it selects the shop's tab and also the table rows that
// the fresh build uses.
void Rebuild(benchmark::State& state, std::uint8_t tab, std::uint8_t mode)
{
    pf::test::Rig rig;
    FillTables();
    {
        pf::Ref<UIEquipShop> shop(UIFactory::CreateUI<UIEquipShop>());
        rig.AdvanceFrames(10);
        // Without a ready pool the rebuild would have no cells to move, so the run ends with an
        // error instead of a meaningless time.
        if (!shop->IsCellsReady())
        {
            state.SkipWithError("the cell pool was not built");
            return;
        }
        shop->RefreshTab(tab);
        auto rebuild = [&]()
        {
            if (mode == UIEquipShop::kModeOwn)
                shop->ResetInvenOwnItemSlot();
            else
                shop->ResetInvenAllItemSlot();
        };
        const UIEquipShop::ItemList rows = ReferenceManager::Item.GetItemsByType(tab);
        std::vector<pf::Ref<EquipItemWidget>> fresh;
        // Reserving here keeps the growth of the vector out of the build time.
        fresh.reserve(rows.size());
        using Clock = std::chrono::steady_clock;
        double rebuildNs = 0;
        double buildNs = 0;
        for (auto _ : state)
        {
            const auto t0 = Clock::now();
            rebuild();
            const auto t1 = Clock::now();
            for (const StItemData* item : rows)
                fresh.emplace_back(EquipItemWidget::create(item, pf::Extent2(98, 110), {}));
            const auto t2 = Clock::now();
            rebuildNs += std::chrono::duration<double, std::nano>(t1 - t0).count();
            buildNs += std::chrono::duration<double, std::nano>(t2 - t1).count();
            // Letting the fresh cells go is not part of building them; each button holds its cell.
            state.PauseTiming();
            // Clearing the vector alone would not free a cell whose child button still holds it,
            // so the children go first.
            for (auto& cell : fresh)
                cell->removeAllChildren();
            fresh.clear();
            // Draining on every pass, while the timer is paused, keeps pooled references from
            // piling up over the iterations.
            pf::ReleasePool::Get().drain();
            state.ResumeTiming();
        }
        const double n = static_cast<double>(state.iterations());
        state.counters["rebuild_us"] = n > 0 ? rebuildNs / n / 1000.0 : 0;
        state.counters["build_us"] = n > 0 ? buildNs / n / 1000.0 : 0;
        state.counters["rebuild/build"] = buildNs > 0 ? rebuildNs / buildNs : 0;
        // A value of 1 means the whole budget is used. A mean rebuild of 30,000 ns gives 0.18.
        state.counters["rebuild/budget"] = n > 0 ? rebuildNs / n / kFrameBudgetNs : 0;
        // This counts every item of the type, in owned mode too: the faces give 256 although only
        // 64 are owned, and the fresh build always makes all 256.
        state.counters["cells"] = static_cast<double>(rows.size());
        shop->ReleaseItemPool();
    }
    // The shop has left its scope by now, so the drain and the table release that follow come
    // after its own reference is gone.
    pf::ReleasePool::Get().drain();
    ReferenceManager::Item.Release();
}

void BM_RebuildCostumesAll(benchmark::State& state)
{
    Rebuild(state, 2, UIEquipShop::kModeAll);
}
void BM_RebuildCostumesOwned(benchmark::State& state)
{
    Rebuild(state, 2, UIEquipShop::kModeOwn);
}
void BM_RebuildRiflesAll(benchmark::State& state)
{
    Rebuild(state, 0, UIEquipShop::kModeAll);
}
void BM_RebuildRiflesOwned(benchmark::State& state)
{
    Rebuild(state, 0, UIEquipShop::kModeOwn);
}
BENCHMARK(BM_RebuildCostumesAll)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RebuildCostumesOwned)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RebuildRiflesAll)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RebuildRiflesOwned)->Unit(benchmark::kMicrosecond);

} // namespace
