/*
 * Computes the frame rectangles of the effect templates at compile time and passes them with
 * timing, scale and pivot to an EffectManager. Row, Column and PerRow are special cases of Split,
 * which does the arithmetic. CacheAllTemplates sends each table through Add, which fills an
 * EffectInfo and calls MakeTemplate. The frame count is written by hand beside each table and must
 * not exceed its length, because only a bare pointer is passed on.
 */
#include "Effects/EffectMgr.h"

#include "Hero/SkillAir.h"

#include <array>
#include <cstddef>

namespace
{

// Frame rectangles: the first row holds firstRow rectangles to the right of the first one; every
// further row holds perRow, starting at rowX, one rectangle height lower.
template <std::size_t N>
constexpr std::array<pf::Rect2, N> Split(float x, float y, float w, float h, std::size_t firstRow,
                                         std::size_t perRow, float rowX)
{
    // The braces give every element a value from the start, which a constexpr function needs
    // before C++20 and on which WithEmptyLast relies in the same way.
    std::array<pf::Rect2, N> r{};
    for (std::size_t i = 0; i < N; ++i)
    {
        if (i < firstRow)
        {
            r[i] = pf::Rect2(x + w * static_cast<float>(i), y, w, h);
            continue;
        }
        // From here on j counts frames after the first row. Split<6>(800, 0, 200, 200, 1, 5) puts
        // frame 0 at (800, 0), frame 1 at (0, 200) and frame 5, with j = 4, at (800, 200). perRow
        // must not be 0 once there are more frames than firstRow.
        const std::size_t j = i - firstRow;
        r[i] = pf::Rect2(rowX + w * static_cast<float>(j % perRow),
                         y + h * static_cast<float>(1 + j / perRow), w, h);
    }
    return r;
}

template <std::size_t N>
constexpr std::array<pf::Rect2, N> Split(float x, float y, float w, float h, std::size_t firstRow,
                                         std::size_t perRow)
{
    // Further rows start at the left edge of the atlas, which suits strips that begin part-way
    // along a row and wrap round.
    return Split<N>(x, y, w, h, firstRow, perRow, 0.0f);
}

template <std::size_t N> constexpr std::array<pf::Rect2, N> Row(float x, float y, float w, float h)
{
    // With firstRow equal to N no frame ever reaches a second row, so the last two arguments have
    // no effect.
    return Split<N>(x, y, w, h, N, N, x);
}

template <std::size_t N> constexpr std::array<pf::Rect2, N> Column(float x, float y, float w, float h)
{
    // One frame per row at the same x makes each frame lie one height below the one before.
    return Split<N>(x, y, w, h, 1, 1, x);
}

// Rows of perRow, each starting below the first rectangle.
template <std::size_t N>
constexpr std::array<pf::Rect2, N> PerRow(float x, float y, float w, float h, std::size_t perRow)
{
    // With 2 per row, frame 3 of a 500 x 280 table starting at (0, 0) has j = 1 and lands at (500,
    // 280). The last row may be shorter than the others.
    return Split<N>(x, y, w, h, perRow, perRow, x);
}

constexpr std::array<pf::Rect2, 1> Still(float x, float y, float w, float h)
{
    return {pf::Rect2(x, y, w, h)};
}

// The frames followed by an empty rectangle: the effect vanishes for its last frame.
template <std::size_t N>
constexpr std::array<pf::Rect2, N> WithEmptyLast(const std::array<pf::Rect2, N - 1>& in)
{
    // The compiler cannot deduce N from N - 1, so the caller writes it out and counts the empty
    // rectangle in it.
    std::array<pf::Rect2, N> r{};
    for (std::size_t i = 0; i + 1 < N; ++i)
        r[i] = in[i];
    return r;
}

// The number in each name is the key under which CacheAllTemplates registers the table; keep the
// two in step.
constexpr auto kRects0 = Row<4>(400, 0, 100, 100);
constexpr auto kRects1 = Row<5>(0, 400, 100, 139);
constexpr auto kRects2 = Row<5>(500, 400, 100, 139);
constexpr auto kRects3 = Row<5>(0, 0, 200, 140);
constexpr auto kRects4 = Row<5>(0, 140, 200, 140);
constexpr auto kRects5 = Still(240, 400, 90, 90);
constexpr auto kRects6 = Row<2>(400, 650, 100, 105);
constexpr auto kRects7 = Row<3>(500, 780, 130, 220);
constexpr auto kRects21 = Still(0, 0, 960, 540);
constexpr auto kRects8 = Row<6>(0, 730, 50, 50);
constexpr auto kRects9 = Row<6>(0, 780, 50, 50);
constexpr auto kRects10 = Still(650, 950, 50, 50);
constexpr auto kRects11 = Row<6>(0, 900, 50, 50);
constexpr auto kRects12 = Row<6>(0, 850, 50, 50);
// The same rectangles as kRects11, but key 13 reads them from another atlas, so the tables can
// change independently.
constexpr auto kRects13 = Row<6>(0, 900, 50, 50);
constexpr auto kRects14 = Row<6>(700, 830, 50, 50);
constexpr auto kRects15 = Still(0, 700, 25, 25);
constexpr auto kRects16 = Still(0, 480, 25, 25);
constexpr auto kRects17 = Still(0, 950, 25, 25);
constexpr auto kRects18 = Still(740, 670, 50, 50);
constexpr auto kRects19 = Still(760, 780, 50, 50);
constexpr auto kRects20 = Still(500, 830, 50, 50);
constexpr auto kRects22 = Row<4>(0, 0, 250, 170);
constexpr auto kRects23 = Row<2>(760, 360, 120, 120);
// Two frames in each of the first two rows and one in the third, at (0, 400).
constexpr auto kRects24 = PerRow<5>(0, 0, 400, 200, 2);
constexpr auto kRects25 = Row<4>(0, 700, 200, 240);
constexpr auto kRects26 = PerRow<4>(0, 280, 250, 80, 2);
constexpr auto kRects27 = Row<5>(0, 450, 200, 210);
constexpr auto kRects28 = Row<4>(0, 0, 260, 190);
constexpr auto kRects29 = Row<4>(0, 170, 125, 190);
constexpr auto kRects30 = Row<4>(500, 170, 125, 190);
constexpr auto kRects31 = Row<3>(0, 500, 180, 120);
constexpr auto kRects32 = Row<3>(0, 860, 300, 140);
constexpr auto kRects33 = Row<4>(0, 660, 250, 220);
// A table of one rectangle like Still, but registered with a frame count of 1 and not 0.
constexpr auto kRects34 = Row<1>(0, 0, 200, 200);
constexpr auto kRects35 = Row<4>(200, 0, 200, 200);
constexpr auto kRects36 = Row<4>(0, 200, 200, 200);
constexpr auto kRects37 = Row<4>(0, 500, 200, 200);
constexpr auto kRects38 = Row<5>(0, 620, 200, 300);
// Four frames at x 500 and 760, y 0 and 150, then the empty one, which makes five.
constexpr auto kRects39 = WithEmptyLast<5>(PerRow<4>(500, 0, 260, 150, 2));
constexpr auto kRects40 = PerRow<4>(0, 0, 400, 330, 2);
constexpr auto kRects41 = Column<4>(800, 0, 220, 200);
constexpr auto kRects42 = PerRow<6>(0, 0, 500, 280, 2);
constexpr auto kRects43 = PerRow<4>(0, 300, 500, 280, 2);
constexpr auto kRects44 = PerRow<4>(0, 0, 500, 280, 2);
constexpr auto kRects45 = Row<4>(0, 580, 250, 250);
// Equal to kRects44; the atlas and the pivot differ between the two keys.
constexpr auto kRects46 = PerRow<4>(0, 0, 500, 280, 2);
constexpr auto kRects47 = PerRow<10>(0, 540, 200, 200, 5);
// A square of three by three frames that covers 900 x 900 pixels.
constexpr auto kRects48 = PerRow<9>(0, 0, 300, 300, 3);
constexpr auto kRects49 = Row<4>(0, 120, 120, 120);
constexpr auto kRects50 = Row<4>(0, 0, 120, 120);
constexpr auto kRects51 = PerRow<4>(0, 0, 200, 140, 2);
constexpr auto kRects52 = Row<4>(0, 240, 120, 120);
constexpr auto kRects53 = Row<3>(0, 360, 240, 200);
constexpr auto kRects54 = Row<4>(0, 250, 250, 250);
constexpr auto kRects55 = Row<4>(0, 850, 120, 120);
constexpr auto kRects56 = Row<3>(510, 560, 170, 140);
constexpr auto kRects57 = Still(750, 480, 80, 80);
constexpr auto kRects58 = Split<6>(800, 0, 200, 200, 1, 5);
// Starts at x 300 with two frames in the first row, then three more from x 0 at y 300.
constexpr auto kRects59 = Split<5>(300, 0, 300, 300, 2, 3);
constexpr auto kRects60 = Split<5>(300, 0, 300, 300, 2, 3);
// Rows of 4, 4, 4 and 3. Frame 14 has j = 10 and lies at (500, 750).
constexpr auto kRects61 = PerRow<15>(0, 0, 250, 250, 4);
constexpr auto kRects62 = Row<4>(0, 0, 240, 220);
constexpr auto kRects63 = PerRow<10>(0, 540, 200, 200, 5);
constexpr auto kRects64 = Row<2>(750, 940, 40, 40);

// Packs one line of the list below into an EffectInfo. Most arguments are bare numbers that
// convert into one another without an error, so their order has to be watched with care.
void Add(EffectManager& m, int key, const char* atlas, const pf::Rect2* rects, std::uint32_t frames,
         float secondsPerFrame, float scale, bool loop, float hold, float pivotX, float pivotY)
{
    EffectInfo info;
    // Atlas name and rectangles go on as pointers. String literals and the tables above exist for
    // the whole run of the program, and anything added here should too.
    info.szAtlas = atlas;
    info.pRects = rects;
    // Pivots are in atlas pixels, like the rectangles, and not relative to the frame: key 2 has
    // its first frame at x 500 to 600 and its pivot at x 554.
    info.vPivot = pf::Float2(pivotX, pivotY);
    info.uFrameCount = frames;
    info.fSecondsPerFrame = secondsPerFrame;
    info.fScale = scale;
    info.bLoop = loop;
    // The same for every template made here, so it is not an argument of Add.
    info.bRemoveWhenFinished = false;
    info.fHoldTime = hold;
    // The cast from int is not checked, so a mistyped number compiles and lands under another key.
    m.MakeTemplate(static_cast<EffectHelper::Key>(key), info);
}

} // namespace

namespace EffectHelper
{

void CacheAllTemplates(EffectManager& m)
{
    // Four frames of 0.05 seconds, 0.2 seconds in all. The pivot (449, 98) lies near the middle of
    // the bottom edge of the first frame, which ends at y 100.
    Add(m, 0, "effect1_a4.pvr.ccz", kRects0.data(), 4, 0.05f, 0.1f, false, 0.0f, 449, 98);
    Add(m, 1, "effect1_a4.pvr.ccz", kRects1.data(), 5, 0.1f, 0.1f, false, 0.0f, 54, 538);
    Add(m, 2, "effect1_a4.pvr.ccz", kRects2.data(), 5, 0.1f, 0.1f, false, 0.0f, 554, 538);
    Add(m, 3, "effect2_a4.pvr.ccz", kRects3.data(), 5, 0.07f, 0.15f, false, 0.0f, 100, 135);
    Add(m, 4, "effect2_a4.pvr.ccz", kRects4.data(), 5, 0.07f, 0.15f, false, 0.0f, 100, 275);
    // Stills pass 0 for the frame count and the frame time. Except for key 10 they also pass 0 for
    // scale and pivot, so those zeros are no usable drawing size.
    Add(m, 5, "ui_a8.pvr.ccz", kRects5.data(), 0, 0.0f, 0.0f, false, 0.0f, 0, 0);
    // Two frames of half a second, so one loop takes a full second.
    Add(m, 6, "effect1_a4.pvr.ccz", kRects6.data(), 2, 0.5f, 0.075f, true, 0.0f, 450, 755);
    Add(m, 7, "effect4_a8.pvr.ccz", kRects7.data(), 3, 0.05f, 0.08f, false, 0.0f, 565, 890);
    // Key 21 stands out of numerical order. The key argument decides where a template goes, not
    // its place in this list.
    Add(m, 21, "effect18_a8.pvr.ccz", kRects21.data(), 0, 0.0f, 0.0f, false, 0.0f, 0, 0);
    // Six frames of 0.03 seconds loop every 0.18 seconds. The pivot (25, 755) is the centre of the
    // first frame, {0, 730, 50, 50}.
    Add(m, 8, "effect1_a4.pvr.ccz", kRects8.data(), 6, 0.03f, 0.03f, true, 0.0f, 25, 755);
    Add(m, 9, "effect1_a4.pvr.ccz", kRects9.data(), 6, 0.03f, 0.03f, true, 0.0f, 25, 805);
    // The one still with a scale and a pivot of its own; (675, 975) is the centre of its
    // rectangle.
    Add(m, 10, "effect15s_a8.pvr.ccz", kRects10.data(), 0, 0.0f, 0.03f, false, 0.0f, 675, 975);
    Add(m, 11, "effect1_a4.pvr.ccz", kRects11.data(), 6, 0.03f, 0.03f, true, 0.0f, 25, 925);
    Add(m, 12, "effect13_a8.pvr.ccz", kRects12.data(), 6, 0.03f, 0.03f, true, 0.0f, 25, 875);
    Add(m, 13, "effect13_a8.pvr.ccz", kRects13.data(), 6, 0.03f, 0.03f, true, 0.0f, 25, 925);
    Add(m, 14, "effect20_a8.pvr.ccz", kRects14.data(), 6, 0.03f, 0.03f, true, 0.0f, 725, 855);
    Add(m, 15, "effect1_a4.pvr.ccz", kRects15.data(), 0, 0.0f, 0.0f, false, 0.0f, 0, 0);
    Add(m, 16, "effect3_a4.pvr.ccz", kRects16.data(), 0, 0.0f, 0.0f, false, 0.0f, 0, 0);
    Add(m, 17, "effect1_a4.pvr.ccz", kRects17.data(), 0, 0.0f, 0.0f, false, 0.0f, 0, 0);
    Add(m, 18, "effect13_a8.pvr.ccz", kRects18.data(), 0, 0.0f, 0.0f, false, 0.0f, 0, 0);
    Add(m, 19, "effect13_a8.pvr.ccz", kRects19.data(), 0, 0.0f, 0.0f, false, 0.0f, 0, 0);
    Add(m, 20, "effect20_a8.pvr.ccz", kRects20.data(), 0, 0.0f, 0.0f, false, 0.0f, 0, 0);
    Add(m, 22, "effect2_a8.pvr.ccz", kRects22.data(), 4, 0.03f, 0.06f, true, 0.0f, 125, 163);
    Add(m, 23, "effect2_a8.pvr.ccz", kRects23.data(), 2, 0.03f, 0.3f, true, 0.0f, 820, 420);
    Add(m, 24, "effect3_a8.pvr.ccz", kRects24.data(), 5, 0.08f, 0.12f, false, 0.0f, 200, 199);
    Add(m, 25, "effect2_a8.pvr.ccz", kRects25.data(), 4, 0.04f, 0.12f, false, 0.0f, 100, 930);
    Add(m, 26, "effect4_a8.pvr.ccz", kRects26.data(), 4, 0.08f, 0.13f, false, 0.0f, 125, 360);
    Add(m, 27, "effect5_a4.pvr.ccz", kRects27.data(), 5, 0.05f, 0.1f, false, 0.0f, 100, 659);
    Add(m, 28, "effect6_a4.pvr.ccz", kRects28.data(), 4, 0.05f, 0.12f, false, 0.0f, 100, 100);
    Add(m, 29, "effect2_a8.pvr.ccz", kRects29.data(), 4, 0.05f, 0.16f, false, 0.0f, 62, 350);
    Add(m, 30, "effect2_a8.pvr.ccz", kRects30.data(), 4, 0.05f, 0.16f, false, 0.0f, 562, 350);
    // The strip of key 30 lies 500 pixels to the right of key 29's, and so does its pivot. A table
    // that moves within its atlas needs its pivot moved by the same amount.
    Add(m, 31, "effect6_a4.pvr.ccz", kRects31.data(), 3, 0.05f, 0.06f, false, 0.0f, 90, 580);
    Add(m, 32, "effect6_a4.pvr.ccz", kRects32.data(), 3, 0.05f, 0.09f, false, 0.0f, 154, 995);
    Add(m, 33, "effect5_a4.pvr.ccz", kRects33.data(), 4, 0.05f, 0.3f, false, 0.0f, 125, 770);
    // One frame with a time of 0.08 seconds, so this counts as an animation and not as a still.
    Add(m, 34, "effect7_a4.pvr.ccz", kRects34.data(), 1, 0.08f, 0.06f, false, 0.0f, 100, 190);
    Add(m, 35, "effect7_a4.pvr.ccz", kRects35.data(), 4, 0.08f, 0.17f, true, 0.0f, 300, 190);
    Add(m, 36, "effect7_a4.pvr.ccz", kRects36.data(), 4, 0.05f, 0.12f, false, 0.0f, 100, 390);
    Add(m, 37, "effect8_a4.pvr.ccz", kRects37.data(), 4, 0.06f, 0.12f, false, 0.0f, 95, 700);
    // The scale is read from the air skill once, when this function runs; a later change there
    // does not alter the value passed here.
    Add(m, 38, "effect7_a4.pvr.ccz", kRects38.data(), 5, 0.06f, Skill::Air::GetEffectScale(), true, 0.0f, 100,
        919);
    // The count of 5 includes the empty rectangle, so of the 0.5 seconds the last 0.1 shows
    // nothing.
    Add(m, 39, "effect4_a8.pvr.ccz", kRects39.data(), 5, 0.1f, 0.15f, false, 0.0f, 630, 150);
    Add(m, 40, "effect10_a4.pvr.ccz", kRects40.data(), 4, 0.05f, 0.09f, false, 0.0f, 200, 250);
    Add(m, 41, "effect10_a4.pvr.ccz", kRects41.data(), 4, 0.05f, 0.2f, false, 0.0f, 920, 140);
    Add(m, 42, "effect11_a8.pvr.ccz", kRects42.data(), 6, 0.05f, 0.12f, false, 0.0f, 250, 275);
    Add(m, 43, "effect14_a8.pvr.ccz", kRects43.data(), 4, 0.05f, 0.1f, false, 0.0f, 250, 440);
    Add(m, 44, "effect20_a8.pvr.ccz", kRects44.data(), 4, 0.05f, 0.1f, false, 0.0f, 250, 190);
    Add(m, 45, "effect20_a8.pvr.ccz", kRects45.data(), 4, 0.05f, 0.1f, false, 0.0f, 125, 705);
    // The same rectangles as key 44, but the pivot sits at the centre of the frame, y 140, where
    // key 44 has it lower at y 190.
    Add(m, 46, "effect22_a8.pvr.ccz", kRects46.data(), 4, 0.05f, 0.1f, false, 0.0f, 250, 140);
    Add(m, 47, "effect18_a8.pvr.ccz", kRects47.data(), 10, 0.05f, 0.1f, true, 0.0f, 100, 640);
    Add(m, 48, "effect25_a8.pvr.ccz", kRects48.data(), 9, 0.07f, 0.1f, true, 0.0f, 150, 150);
    Add(m, 49, "effect3_a4.pvr.ccz", kRects49.data(), 4, 0.05f, 0.1f, false, 0.0f, 60, 180);
    Add(m, 50, "effect3_a4.pvr.ccz", kRects50.data(), 4, 0.05f, 0.1f, false, 0.0f, 60, 60);
    Add(m, 51, "effect4_a8.pvr.ccz", kRects51.data(), 4, 0.03f, 0.14f, false, 0.0f, 100, 70);
    Add(m, 52, "effect3_a4.pvr.ccz", kRects52.data(), 4, 0.05f, 0.1f, false, 0.0f, 60, 300);
    Add(m, 53, "effect2_a8.pvr.ccz", kRects53.data(), 3, 0.05f, 0.1f, false, 0.0f, 120, 460);
    Add(m, 54, "effect6_a4.pvr.ccz", kRects54.data(), 4, 0.05f, 0.1f, false, 0.0f, 125, 375);
    Add(m, 55, "effect9_a4.pvr.ccz", kRects55.data(), 4, 0.05f, 0.18f, false, 0.0f, 60, 910);
    Add(m, 56, "effect2_a8.pvr.ccz", kRects56.data(), 3, 0.03f, 0.1f, false, 0.0f, 607, 639);
    Add(m, 57, "effect2_a8.pvr.ccz", kRects57.data(), 0, 0.0f, 0.0f, false, 0.0f, 0, 0);
    Add(m, 58, "effect1_a4.pvr.ccz", kRects58.data(), 6, 0.05f, 0.2f, false, 0.0f, 900, 150);
    // The five frames take only 0.25 seconds, against a hold time of 2 seconds. Keys 59 to 61
    // share that hold time.
    Add(m, 59, "effect16_a8.pvr.ccz", kRects59.data(), 5, 0.05f, 0.2f, false, 2.0f, 450, 210);
    Add(m, 60, "effect17_a8.pvr.ccz", kRects60.data(), 5, 0.05f, 0.2f, false, 2.0f, 450, 210);
    // Fifteen frames take 0.75 seconds, the longest run among the templates that do not loop.
    Add(m, 61, "effect19_a8.pvr.ccz", kRects61.data(), 15, 0.05f, 0.2f, false, 2.0f, 125, 245);
    Add(m, 62, "effect5_a4.pvr.ccz", kRects62.data(), 4, 0.05f, 0.2f, false, 0.0f, 120, 180);
    // The same atlas, rectangles and pivot as key 47, but at half the scale, played once and with
    // a short hold time.
    Add(m, 63, "effect18_a8.pvr.ccz", kRects63.data(), 10, 0.05f, 0.05f, false, 0.08f, 100, 640);
    // At 0.01 seconds a frame is shorter than one refresh of a 60 Hz screen, so the two pictures
    // flicker and single frames may be skipped.
    Add(m, 64, "effect5_a4.pvr.ccz", kRects64.data(), 2, 0.01f, 0.2f, true, 0.0f, 770, 962);
}

} // namespace EffectHelper
