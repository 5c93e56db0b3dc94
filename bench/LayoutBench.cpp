// Reading a 1,000-node layout document into a window: creation of labels, images and plain nodes,
// 300 relative placements in chains of three, and the hierarchy. Parsing the text is measured apart.
#include "UI/Foundation/IUserInterface.h"
#include "UI/Foundation/UIJsonParser.h"

#include "pf/Core.h"
#include "pf/Runtime.h"

#include <benchmark/benchmark.h>

#include <string>

namespace
{

// Builds one synthetic layout text and feeds the same text to two benchmarks. The first loads it
// into a new, sized window on each iteration, while the second only parses it into a new document.
// BuildDocument sorts the records into three arrays by index and lists every name as a child of
// the window, so names must match between the records, the placement targets and the hierarchy.
constexpr int kNodes = 1000;

class BenchWindow : public IUserInterface
{
public:
    bool Initialize() override { return true; }
    void Refresh() override {}
};

std::string Name(int i)
{
    return "n" + std::to_string(i);
}

// Nodes 0-599 plain, 600-799 images, 800-999 labels; every tenth node in chains of three placed
// against the one before it, the last of a chain against the window.
std::string BuildDocument()
{
    std::string nodes, sprites, labels, children;
    for (int i = 0; i < kNodes; ++i)
    {
        // The record stays without its closing brace so that the branches below can append fields.
        // Positions fill rows of 40: node 685 lands at 100, 170.
        std::string record = "{\"Name\": \"" + Name(i) + "\", \"Size\": [20, 10], \"Position\": [" +
                             std::to_string(i % 40 * 20) + ", " + std::to_string(i / 40 * 10) +
                             "], \"AnchorComboBoxIndex\": 2, \"Tag\": " + std::to_string(i);
        if (i % 10 < 3)
        {
            // Node 10 is placed against the window, 11 against 10 and 12 against 11, so resolving
            // 12 depends on both others. Nodes 13 to 19 keep their plain position.
            const std::string target = i % 10 == 0 ? "this" : Name(i - 1);
            record += ", \"UseCalcRelativeMoveFunc\": true, \"DestNodeName\": \"" + target +
                      "\", \"RelativeAnchorIndex\": 8, \"RelativeMovePos\": [4, -4], "
                      "\"RelativeMoveAnchorIndex\": 0";
        }
        std::string* list = i < 600 ? &nodes : i < 800 ? &sprites : &labels;
        if (i >= 800)
            record +=
                ", \"FontSize\": 12, \"FontFilePath\": \"Arial\", \"Text\": \"label " + std::to_string(i) +
                "\", \"Dimensions\": [80, 20], \"EnableOutline\": true, \"OutlineColor4B\": [0, 0, 0, 255]";
        else if (i >= 600)
            record += ", \"ImageFilePath\": \"atlas.png\", \"ImageRect\": [0, 0, 16, 16]";
        *list += (list->empty() ? "" : ",") + record + "}";
        // The tree is flat: all 1,000 nodes hang directly under the window.
        children += std::string(children.empty() ? "" : ",") + "\"" + Name(i) + "\"";
    }
    return "{\"Node\": [" + nodes + "], \"Sprite\": [" + sprites + "], \"Label\": [" + labels +
           "], \"Hierarchy\": [{\"Parent\": \"this\", \"Children\": [" + children + "]}]}";
}

void BM_LoadLayout(benchmark::State& state)
{
    pf::Runtime::ResetForTest();
    // The text is built once, outside the timed loop.
    const std::string text = BuildDocument();
    for (auto _ : state)
    {
        pf::Ref<BenchWindow> window(pf::Create<BenchWindow>());
        // The size is set before loading, since the first node of each chain is placed against the
        // window.
        window->setContentSize(pf::Extent2(960, 540));
        window->LoadJsonData(text.data(), text.size());
        benchmark::DoNotOptimize(window->GetNameCount());
        // The drain is timed, and so is the release of the window's reference at the end of the
        // iteration, so the result covers teardown as well as creation.
        pf::ReleasePool::Get().drain();
    }
    // Reported as nodes per second, 1,000 for each load.
    state.SetItemsProcessed(state.iterations() * kNodes);
}
BENCHMARK(BM_LoadLayout)->Unit(benchmark::kMillisecond);

void BM_ParseLayoutText(benchmark::State& state)
{
    const std::string text = BuildDocument();
    for (auto _ : state)
    {
        // A new document per pass means that no parse reuses the memory of the one before.
        rapidjson::Document doc;
        benchmark::DoNotOptimize(UIJsonParser::ParseLayout(text.data(), text.size(), doc));
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_ParseLayoutText)->Unit(benchmark::kMillisecond);

} // namespace
