/*
 * Holds the numbers behind the shared layout constants: rectangles and pivots in atlas pixels, and
 * target stands on the ground. Including the header first gives these constants external linkage;
 * without its extern declarations a namespace-scope const is private to its file and users would
 * not link. Definition order matters, because objects in one file are initialised from top to
 * bottom: the icon table is filled from the private rows above it, and several battle HUD entries
 * copy the leading tables and the icon table. A rectangle does not name its sheet, so the user
 * must pair it with the right texture.
 */
#include "Map/LayoutConstants.h"

namespace LayoutConstants
{

// clang-format off
const pf::Rect2 kFirstRects[9] = {
    pf::Rect2(0, 0, 51, 30),   pf::Rect2(0, 310, 55, 70),  pf::Rect2(0, 530, 55, 70),
    pf::Rect2(0, 680, 40, 40), pf::Rect2(0, 720, 50, 60),  pf::Rect2(0, 0, 210, 80),
    pf::Rect2(210, 0, 170, 80), pf::Rect2(380, 0, 150, 80), pf::Rect2(0, 80, 520, 720),
};
const pf::Rect2 kFirstPairRect(530, 0, 494, 490);
// With the header's formula this pivot gives the anchor ((775 - 530) / 494, 1 - 140 / 490), about
// (0.50, 0.71), which is above the middle of the picture.
const pf::Float2 kFirstPairPivot(775, 140);
const pf::Rect2 kFirstArrayPairRects[2] = {pf::Rect2(530, 630, 110, 90), pf::Rect2(530, 720, 110, 90)};
// The second frame and its pivot both lie 90 pixels below the first, so both give the anchor (55 /
// 110, 1 - 50 / 90), about (0.5, 0.44), and the picture does not jump when the frames alternate.
const pf::Float2 kFirstArrayPairPivots[2] = {pf::Float2(585, 680), pf::Float2(585, 770)};
const pf::Rect2 kFourFrameStrip[4] = {
    pf::Rect2(0, 800, 250, 220), pf::Rect2(250, 800, 250, 220),
    pf::Rect2(500, 800, 250, 220), pf::Rect2(750, 800, 250, 220),
};
// The first pivot, taken against the first frame, gives (130 / 250, 1 - 117 / 220), about (0.52,
// 0.47). Moving that frame in the atlas means moving the pivot by the same amount.
const pf::Float2 kFourFrameStripPivots[2] = {pf::Float2(130, 917), pf::Float2(0, 0)};
// The battle HUD copies all three entries, the first one twice, so an edit here changes the HP
// panel and the ranking rows together.
const pf::Rect2 kNineSliceFrames[3] = {
    pf::Rect2(0, 70, 114, 35), pf::Rect2(0, 105, 114, 35), pf::Rect2(32, 140, 32, 32),
};
// clang-format on

namespace
{
// Rows of the icon table: the given rectangles lead, the rest of each row stays zero.
// clang-format off
const pf::Rect2 kIconRow0[27] = {
    pf::Rect2(0, 0, 110, 60), pf::Rect2(110, 0, 135, 60), pf::Rect2(320, 0, 140, 60),
    pf::Rect2(460, 0, 110, 60), pf::Rect2(570, 0, 110, 60), pf::Rect2(680, 0, 110, 60),
    pf::Rect2(790, 0, 110, 60), pf::Rect2(900, 0, 110, 60), pf::Rect2(0, 60, 110, 60),
    pf::Rect2(110, 60, 110, 60), pf::Rect2(220, 60, 110, 60), pf::Rect2(330, 60, 110, 60),
    pf::Rect2(440, 60, 110, 60), pf::Rect2(550, 60, 110, 60), pf::Rect2(660, 60, 110, 60),
    pf::Rect2(770, 60, 110, 60), pf::Rect2(880, 60, 110, 60), pf::Rect2(0, 120, 110, 60),
    pf::Rect2(110, 120, 110, 60), pf::Rect2(220, 120, 110, 60), pf::Rect2(330, 120, 110, 60),
    pf::Rect2(440, 120, 110, 60), pf::Rect2(550, 120, 110, 60), pf::Rect2(660, 120, 110, 60),
    pf::Rect2(770, 120, 110, 60), pf::Rect2(880, 120, 110, 60), pf::Rect2(0, 180, 110, 60),
};
// clang-format on
// clang-format off
const pf::Rect2 kIconRow1[12] = {
    pf::Rect2(0, 600, 120, 60), pf::Rect2(120, 600, 120, 60), pf::Rect2(240, 600, 120, 60),
    pf::Rect2(360, 600, 120, 60), pf::Rect2(480, 600, 120, 60), pf::Rect2(600, 600, 120, 60),
    pf::Rect2(720, 600, 120, 60), pf::Rect2(840, 600, 120, 60), pf::Rect2(0, 660, 120, 60),
    pf::Rect2(120, 660, 120, 60), pf::Rect2(240, 660, 120, 60), pf::Rect2(360, 660, 120, 60),
};
// clang-format on
// clang-format off
const pf::Rect2 kIconRow2[29] = {
    pf::Rect2(0, 720, 100, 70), pf::Rect2(100, 720, 100, 70), pf::Rect2(200, 720, 100, 70),
    pf::Rect2(300, 720, 100, 70), pf::Rect2(400, 720, 100, 70), pf::Rect2(500, 720, 100, 70),
    pf::Rect2(600, 720, 100, 70), pf::Rect2(700, 720, 100, 70), pf::Rect2(800, 720, 100, 70),
    pf::Rect2(900, 720, 100, 70), pf::Rect2(0, 790, 100, 70), pf::Rect2(100, 790, 100, 70),
    pf::Rect2(200, 790, 100, 70), pf::Rect2(300, 790, 100, 70), pf::Rect2(400, 790, 100, 70),
    pf::Rect2(500, 790, 100, 70), pf::Rect2(600, 790, 100, 70), pf::Rect2(700, 790, 100, 70),
    pf::Rect2(800, 790, 100, 70), pf::Rect2(900, 790, 100, 70), pf::Rect2(0, 860, 100, 70),
    pf::Rect2(100, 860, 100, 70), pf::Rect2(200, 860, 100, 70), pf::Rect2(300, 860, 100, 70),
    pf::Rect2(400, 860, 100, 70), pf::Rect2(500, 860, 100, 70), pf::Rect2(600, 860, 100, 70),
    pf::Rect2(700, 860, 100, 70), pf::Rect2(800, 860, 100, 70),
};
// clang-format on
// clang-format off
const pf::Rect2 kIconRow3[30] = {
    pf::Rect2(0, 220, 80, 80), pf::Rect2(80, 220, 80, 80), pf::Rect2(160, 220, 80, 80),
    pf::Rect2(240, 220, 80, 80), pf::Rect2(320, 220, 80, 80), pf::Rect2(400, 220, 80, 80),
    pf::Rect2(480, 220, 80, 80), pf::Rect2(560, 220, 80, 80), pf::Rect2(640, 220, 80, 80),
    pf::Rect2(720, 220, 80, 80), pf::Rect2(800, 220, 80, 80), pf::Rect2(880, 220, 80, 80),
    pf::Rect2(0, 300, 80, 80), pf::Rect2(80, 300, 80, 80), pf::Rect2(160, 300, 80, 80),
    pf::Rect2(240, 300, 80, 80), pf::Rect2(320, 300, 80, 80), pf::Rect2(400, 300, 80, 80),
    pf::Rect2(480, 300, 80, 80), pf::Rect2(560, 300, 80, 80), pf::Rect2(640, 300, 80, 80),
    pf::Rect2(720, 300, 80, 80), pf::Rect2(800, 300, 80, 80), pf::Rect2(880, 300, 80, 80),
    pf::Rect2(0, 380, 80, 80), pf::Rect2(80, 380, 80, 80), pf::Rect2(160, 380, 80, 80),
    pf::Rect2(240, 380, 80, 80), pf::Rect2(320, 380, 80, 80), pf::Rect2(400, 380, 80, 80),
};
// clang-format on
// clang-format off
const pf::Rect2 kIconRow4[30] = {
    pf::Rect2(0, 0, 80, 110), pf::Rect2(80, 0, 80, 110), pf::Rect2(160, 0, 80, 110),
    pf::Rect2(240, 0, 80, 110), pf::Rect2(320, 0, 80, 110), pf::Rect2(400, 0, 80, 110),
    pf::Rect2(480, 0, 80, 110), pf::Rect2(560, 0, 80, 110), pf::Rect2(640, 0, 80, 110),
    pf::Rect2(720, 0, 80, 110), pf::Rect2(800, 0, 80, 110), pf::Rect2(880, 0, 80, 110),
    pf::Rect2(0, 110, 80, 110), pf::Rect2(80, 110, 80, 110), pf::Rect2(160, 110, 80, 110),
    pf::Rect2(240, 110, 80, 110), pf::Rect2(320, 110, 80, 110), pf::Rect2(400, 110, 80, 110),
    pf::Rect2(480, 110, 80, 110), pf::Rect2(560, 110, 80, 110), pf::Rect2(640, 110, 80, 110),
    pf::Rect2(720, 110, 80, 110), pf::Rect2(800, 110, 80, 110), pf::Rect2(880, 110, 80, 110),
    pf::Rect2(0, 220, 80, 110), pf::Rect2(80, 220, 80, 110), pf::Rect2(160, 220, 80, 110),
    pf::Rect2(240, 220, 80, 110), pf::Rect2(320, 220, 80, 110), pf::Rect2(400, 220, 80, 110),
};
// clang-format on

template <std::size_t N>
void FillRow(std::array<pf::Rect2, kIconTableColumns>& row, const pf::Rect2 (&given)[N])
{
    // N is deduced from the array passed in, so a row longer than the table's 128 columns stops
    // the build instead of writing past the end.
    static_assert(N <= kIconTableColumns, "a row holds at most its columns");
    // Only the first N entries are written. The rest keep what the caller put there, so the table
    // must be cleared before this runs.
    for (std::size_t i = 0; i < N; ++i)
        row[i] = given[i];
}
} // namespace

// The lambda is called on the spot, which lets a const table be filled by loops instead of
// spelling out all 896 entries. It reads the rows above, so they must stay defined before it.
const std::array<std::array<pf::Rect2, kIconTableColumns>, kIconTableRows> kIconTable = []
{
    // The empty braces value-initialise every entry. This is what makes the unfilled tails and
    // rows 5 and 6 zero rectangles; for example table[3][29] is (400, 380, 80, 80) and
    // table[3][30] is zero.
    std::array<std::array<pf::Rect2, kIconTableColumns>, kIconTableRows> table{};
    // The table index is the row number callers use, so swapping two of these calls would hand out
    // other pictures without any build error.
    FillRow(table[0], kIconRow0);
    FillRow(table[1], kIconRow1);
    FillRow(table[2], kIconRow2);
    FillRow(table[3], kIconRow3);
    FillRow(table[4], kIconRow4);
    return table;
}();

// Two sets of 30 target stands on the ground.
// clang-format off
const pf::Float3 kGroundPoints[kGroundPointCount] = {
    pf::Float3(-86, 0, -69), pf::Float3(-50, 0, -69), pf::Float3(-14, 0, -69),
    pf::Float3(22, 0, -69), pf::Float3(58, 0, -69), pf::Float3(94, 0, -69),
    pf::Float3(-86, 0, -35.5), pf::Float3(-50, 0, -35.5), pf::Float3(-14, 0, -35.5),
    pf::Float3(22, 0, -35.5), pf::Float3(58, 0, -35.5), pf::Float3(94, 0, -35.5),
    pf::Float3(-86, 0, -2), pf::Float3(-50, 0, -2), pf::Float3(-14, 0, -2),
    pf::Float3(22, 0, -2), pf::Float3(58, 0, -2), pf::Float3(94, 0, -2),
    pf::Float3(-86, 0, 31.5), pf::Float3(-50, 0, 31.5), pf::Float3(-14, 0, 31.5),
    pf::Float3(22, 0, 31.5), pf::Float3(58, 0, 31.5), pf::Float3(94, 0, 31.5),
    pf::Float3(-86, 0, 65), pf::Float3(-50, 0, 65), pf::Float3(-14, 0, 65),
    pf::Float3(22, 0, 65), pf::Float3(58, 0, 65), pf::Float3(94, 0, 65),
    pf::Float3(-68, 0, -69), pf::Float3(-32, 0, -69), pf::Float3(4, 0, -69),
    pf::Float3(40, 0, -69), pf::Float3(76, 0, -69), pf::Float3(-68, 0, -42.2),
    pf::Float3(-32, 0, -42.2), pf::Float3(4, 0, -42.2), pf::Float3(40, 0, -42.2),
    pf::Float3(76, 0, -42.2), pf::Float3(-68, 0, -15.4), pf::Float3(-32, 0, -15.4),
    pf::Float3(4, 0, -15.4), pf::Float3(40, 0, -15.4), pf::Float3(76, 0, -15.4),
    pf::Float3(-68, 0, 11.4), pf::Float3(-32, 0, 11.4), pf::Float3(4, 0, 11.4),
    pf::Float3(40, 0, 11.4), pf::Float3(76, 0, 11.4), pf::Float3(-68, 0, 38.2),
    pf::Float3(-32, 0, 38.2), pf::Float3(4, 0, 38.2), pf::Float3(40, 0, 38.2),
    pf::Float3(76, 0, 38.2), pf::Float3(-68, 0, 65), pf::Float3(-32, 0, 65),
    pf::Float3(4, 0, 65), pf::Float3(40, 0, 65), pf::Float3(76, 0, 65),
};
// clang-format on

const pf::Float3 kZero(0, 0, 0);
const char* const kDefaultSection = "Default";

namespace Map
{
const pf::Rect2 kGuideArrow(870, 505, 70, 65);
} // namespace Map

namespace SarnCan
{
// Listed by team, not by place in the sheet: the first team's can lies to the right, at x 360, and
// the second team's to its left, at x 240. Sorting the entries by x would swap the teams.
const pf::Rect2 kIcons[2] = {pf::Rect2(360, 620, 120, 150), pf::Rect2(240, 620, 120, 150)};
} // namespace SarnCan

namespace WeaponType
{
// Type 0 (and every unknown type), then types 1 to 6.
const pf::Rect2 kIcons[kCount] = {
    pf::Rect2(190, 300, 90, 80), pf::Rect2(280, 300, 90, 80), pf::Rect2(370, 300, 90, 80),
    pf::Rect2(460, 300, 90, 80), pf::Rect2(550, 300, 90, 80), pf::Rect2(640, 300, 90, 80),
    pf::Rect2(730, 300, 90, 80),
};
} // namespace WeaponType

namespace TitleMessage
{
const pf::Rect2 kDefaultIcon(0, 0, 96, 96);
const pf::Rect2 kChargeIcon(96, 0, 96, 96);
const pf::Rect2 kItem(0, 0, 128, 128);
} // namespace TitleMessage

namespace LeagueShop
{
const pf::Rect2 kToggleIcons[2] = {pf::Rect2(480, 620, 70, 70), pf::Rect2(550, 620, 70, 70)};
} // namespace LeagueShop

namespace LeagueAlert
{
const pf::Rect2 kIcon(190, 0, 40, 70);
const pf::Rect2 kAnimation(50, 575, 100, 40);
} // namespace LeagueAlert

namespace ChannelList
{
const pf::Rect2 kBar(0, 0, 303, 35);
const pf::Rect2 kCheckIcon(0, 0, 48, 48);
} // namespace ChannelList

namespace CountryList
{
const pf::Rect2 kRowFrame(160, 160, 80, 80);
const pf::Rect2 kCheckMark(470, 940, 80, 84);
const pf::Rect2 kButtonFrame(240, 160, 80, 80);
// The same numbers appear as LeagueRegion::kConfirmIcon, and the cancel icon below as
// LeagueRegion::kCancelIcon. They are separate literals, so moving the icons in the atlas means
// changing both groups.
const pf::Rect2 kOkIcon(424, 208, 30, 30);
// Starts where the OK icon ends (424 + 30 = 454) but is 2 pixels narrower, so the two sizes are
// not interchangeable.
const pf::Rect2 kCancelIcon(454, 208, 28, 30);
} // namespace CountryList

namespace BattleHud
{
// clang-format off
const pf::Rect2 kScoreBackground[2] = {pf::Rect2(60, 400, 60, 90), pf::Rect2(180, 400, 60, 90)};
// These two touch (830 + 70 = 900), while the normal backgrounds above have a 60 pixel gap between
// them. Take the second team's by index, not by adding a width.
const pf::Rect2 kScoreBackgroundSpray[2] = {pf::Rect2(830, 610, 70, 90), pf::Rect2(900, 610, 70, 90)};
// Copies the value of (0, 310, 55, 70). This and the other copies below need their source tables
// defined earlier in the file; a source initialised later could still be zero when it is read.
const pf::Rect2 kScoreSprite = kFirstRects[1];
// The first gauge is the same rectangle as kScoreSprite, and the second the same as kButtonIcon,
// so changing either source entry affects both uses.
const pf::Rect2 kTeamGauge[2] = {kFirstRects[1], kFirstRects[2]};
const pf::Rect2 kScoreIcon = kFirstRects[3];
const pf::Rect2 kScoreMarker[2] = {kFirstArrayPairRects[0], kFirstArrayPairRects[1]};
const pf::Rect2 kRankingRow = kNineSliceFrames[0];
const pf::Rect2 kRankingIcon = kFirstRects[0];
const pf::Rect2 kStickBack(0, 0, 210, 210);
const pf::Rect2 kStickKnob(210, 0, 90, 90);
// From kind 1 on, the icon's x is (kind - 1) x 50, so kind 9 is at 400. Kind 0 needs its own
// entry, as the same sum would give -50.
const pf::Rect2 kGrenadeIcons[kGrenadeKinds] = {
    pf::Rect2(0, 0, 50, 50),   pf::Rect2(0, 0, 50, 50),   pf::Rect2(50, 0, 50, 50),  pf::Rect2(100, 0, 50, 50),
    pf::Rect2(150, 0, 50, 50), pf::Rect2(200, 0, 50, 50), pf::Rect2(250, 0, 50, 50), pf::Rect2(300, 0, 50, 50),
    pf::Rect2(350, 0, 50, 50), pf::Rect2(400, 0, 50, 50),
};
const pf::Rect2 kJumpCross = kFirstRects[4];
const pf::Rect2 kSkillIcon(0, 0, 80, 80);
const pf::Rect2 kCaptainMark = kFirstRects[7];
const pf::Rect2 kAimZoom[3] = {pf::Rect2(0, 0, 494, 490), pf::Rect2(530, 0, 494, 490), pf::Rect2(0, 0, 1024, 1024)};
// Each pivot is the centre of its overlay in atlas pixels: 530 + 247 = 777 for the second. All
// three anchors are therefore (0.5, 0.5). The second overlay has the same rectangle as
// kFirstPairRect but not the same pivot, so the two pivots must not be merged.
const pf::Float2 kAimZoomPivots[3] = {pf::Float2(247, 245), pf::Float2(777, 245), pf::Float2(512, 512)};
const pf::Rect2 kDamageDirection(0, 0, 130, 130);
const pf::Rect2 kHPFrame = kNineSliceFrames[0];
const pf::Rect2 kHPBack = kNineSliceFrames[1];
const pf::Rect2 kHPGauge = kNineSliceFrames[2];
const pf::Rect2 kHPPortrait(0, 0, 80, 80);
// Takes only the first two of the strip's four frames.
const pf::Rect2 kHPAnimation[2] = {kFourFrameStrip[0], kFourFrameStrip[1]};
const pf::Rect2 kHPHurt[4] = {pf::Rect2(0, 0, 80, 80), pf::Rect2(80, 0, 80, 80), pf::Rect2(160, 0, 80, 80),
                              pf::Rect2(240, 0, 80, 80)};
const pf::Rect2 kButtonIcon = kFirstRects[2];
const pf::Rect2 kChatFrame = kFirstRects[3];
const pf::Rect2 kChatX = kFirstRects[4];
const pf::Rect2 kKillNotice = kFirstRects[5];
const pf::Rect2 kKillBanner = kFirstRects[6];
// The first two come from the icon table, (0, 0, 110, 60) and (110, 0, 135, 60), and the third is
// (0, 0, 51, 30). The three sizes differ, so a layout cannot assume one button picture size.
const pf::Rect2 kRangeButtons[3] = {kIconTable[0][0], kIconTable[0][1], kFirstRects[0]};
const pf::Rect2 kMapBuffMoveSpeed(0, 880, 80, 80);
const pf::Rect2 kMapBuffMaxHp(80, 880, 80, 80);
const pf::Rect2 kMapBuffAttackSpeed(160, 880, 80, 80);
// clang-format on
} // namespace BattleHud

namespace IceBang
{
// clang-format off
const pf::Rect2 kFireTrail[kTrailFrames] = {
    pf::Rect2(0, 896, 128, 32),   pf::Rect2(128, 896, 128, 32), pf::Rect2(256, 896, 128, 32),
    pf::Rect2(384, 896, 128, 32), pf::Rect2(512, 896, 128, 32), pf::Rect2(640, 896, 128, 32),
};
// Measured on the first frame: 8 pixels in from the left edge and half way down (896 + 16 = 912),
// which gives the anchor (0.0625, 0.5). Later frames need that anchor, not this pixel; against the
// second frame the pixel would give x = (8 - 128) / 128, about -0.94.
const pf::Float2 kFireTrailPivot(8, 912);
const pf::Rect2 kIceTrail[kTrailFrames] = {
    pf::Rect2(0, 928, 128, 32),   pf::Rect2(128, 928, 128, 32), pf::Rect2(256, 928, 128, 32),
    pf::Rect2(384, 928, 128, 32), pf::Rect2(512, 928, 128, 32), pf::Rect2(640, 928, 128, 32),
};
// The ice strip lies 32 pixels below the fire strip and so does its pivot, which gives both trails
// the same anchor.
const pf::Float2 kIceTrailPivot(8, 944);
const pf::Rect2 kWarning(620, 0, 64, 64);
// Kept in sheet order, so the index is 1 - team, unlike SarnCan::kIcons, which is indexed by team
// directly.
const pf::Rect2 kBottleIcons[2] = {pf::Rect2(0, 0, 128, 128), pf::Rect2(128, 0, 128, 128)};
// clang-format on
} // namespace IceBang

namespace SkillEffect
{
// A distance, not a signed offset: the value is positive although the effect sits below the model.
const float kAirDropHeight = 1.0f;
} // namespace SkillEffect
namespace Respawn
{
const pf::Rect2 kHeroIconFirstCell(0, 0, 80, 80);
// The frames run left to right along the top half of a 1024 x 1024 area, then along the bottom
// half. The flame frames below use the same cells but belong to another sheet.
const pf::Rect2 kFireGroundFrames[4] = {pf::Rect2(0, 0, 512, 512), pf::Rect2(512, 0, 512, 512),
                                        pf::Rect2(0, 512, 512, 512), pf::Rect2(512, 512, 512, 512)};
const pf::Rect2 kFireFlameFrames[4] = {pf::Rect2(0, 0, 512, 512), pf::Rect2(512, 0, 512, 512),
                                       pf::Rect2(0, 512, 512, 512), pf::Rect2(512, 512, 512, 512)};
const pf::Rect2 kCorpseCircle(240, 400, 90, 90);
const pf::Rect2 kCorpseMarkFrames[2] = {pf::Rect2(0, 0, 64, 64), pf::Rect2(64, 0, 64, 64)};
} // namespace Respawn
namespace Buff
{
// Only the pivot is kept here. It is an atlas pixel, so it has a meaning only together with the
// first frame's rectangle and must move when that frame moves.
const pf::Float2 kCookBurstPivot(520, 800);
} // namespace Buff
namespace LeagueRegion
{
// Equal to kNineSliceFrames[2] and SingleMode::kFrame but written out again, so a change to one
// does not reach the others.
const pf::Rect2 kAlertPanel(32, 140, 32, 32);
const pf::Rect2 kConfirmIcon(424, 208, 30, 30);
const pf::Rect2 kCancelIcon(454, 208, 28, 30);
} // namespace LeagueRegion
namespace LeagueGuide
{
const pf::Rect2 kPanel(0, 0, 640, 400);
const pf::Rect2 kNextArrow(600, 420, 40, 44);
} // namespace LeagueGuide
namespace Target
{
const pf::Rect2 kHPFrame(870, 290, 80, 16);
// The fill is 8 pixels narrower and 4 lower than the frame, which leaves a border of 4 pixels at
// the sides and 2 above and below when it is centred in it.
const pf::Rect2 kHPFill(874, 306, 72, 12);
const pf::Rect2 kDeathFrames[5] = {pf::Rect2(0, 0, 128, 128), pf::Rect2(128, 0, 128, 128),
                                   pf::Rect2(256, 0, 128, 128), pf::Rect2(384, 0, 128, 128),
                                   pf::Rect2(512, 0, 128, 128)};
const pf::Float2 kDeathPivot(64, 64);
const pf::Rect2 kExplosionFrames[4] = {pf::Rect2(0, 400, 150, 150), pf::Rect2(150, 400, 150, 150),
                                       pf::Rect2(300, 400, 150, 150), pf::Rect2(450, 400, 150, 150)};
// The centre of the first frame in atlas pixels (400 + 75 = 475), so the anchor is (0.5, 0.5).
const pf::Float2 kExplosionPivot(75, 475);
const pf::Rect2 kHurtNormalFrames[4] = {pf::Rect2(0, 0, 100, 100), pf::Rect2(100, 0, 100, 100),
                                        pf::Rect2(200, 0, 100, 100), pf::Rect2(300, 0, 100, 100)};
const pf::Float2 kHurtNormalPivot(50, 50);
const pf::Rect2 kHurtWaterFrames[4] = {pf::Rect2(0, 100, 100, 100), pf::Rect2(100, 100, 100, 100),
                                       pf::Rect2(200, 100, 100, 100), pf::Rect2(300, 100, 100, 100)};
// The y includes the row's own offset of 100. Writing (50, 50), as for the normal hurt, would give
// the anchor y 1 - (50 - 100) / 100 = 1.5, outside the picture.
const pf::Float2 kHurtWaterPivot(50, 150);
} // namespace Target

} // namespace LayoutConstants

namespace LayoutConstants
{
namespace Escort
{
const pf::Rect2 kSnailHPFrame(0, 900, 210, 28);
// Each fill is 10 pixels narrower and 8 lower than the frame, so a centred fill leaves 5 pixels at
// the sides and 4 above and below.
const pf::Rect2 kSnailHPBar[2] = {pf::Rect2(0, 930, 200, 20), pf::Rect2(0, 950, 200, 20)};
const pf::Rect2 kSnailTeamIcon[2] = {pf::Rect2(0, 0, 64, 64), pf::Rect2(64, 0, 64, 64)};
const pf::Rect2 kDeadSnail(0, 0, 256, 128);
const pf::Rect2 kSnailShadow(0, 0, 128, 128);
} // namespace Escort
} // namespace LayoutConstants

namespace LayoutConstants
{
namespace DropIn
{
const pf::Rect2 kTakeOffFrames[5] = {pf::Rect2(0, 0, 128, 128), pf::Rect2(128, 0, 128, 128),
                                     pf::Rect2(256, 0, 128, 128), pf::Rect2(384, 0, 128, 128),
                                     pf::Rect2(512, 0, 128, 128)};
// Centred across the first frame and 8 pixels above its bottom edge: the anchor is (0.5, 1 - 120 /
// 128), about (0.5, 0.06), so the puff rises from the point.
const pf::Float2 kTakeOffPivot(64, 120);
const pf::Rect2 kLandingFrames[4] = {pf::Rect2(0, 256, 128, 128), pf::Rect2(128, 256, 128, 128),
                                     pf::Rect2(256, 256, 128, 128), pf::Rect2(384, 256, 128, 128)};
const pf::Float2 kLandingPivot(64, 120);
} // namespace DropIn
namespace Bomb
{
const pf::Rect2 kSiteGuideMark(0, 0, 128, 128);
const pf::Rect2 kCarrierMark(128, 0, 128, 128);
const pf::Rect2 kDroppedBombMarker(0, 980, 64, 64);
const pf::Rect2 kSpeedBonus(0, 0, 256, 256);
// Four frames fill the first row up to x 1024 and the last two start the next row, so a frame
// cannot be found by stepping x alone.
const pf::Rect2 kExplosionFrames[6] = {pf::Rect2(0, 0, 256, 256),   pf::Rect2(256, 0, 256, 256),
                                       pf::Rect2(512, 0, 256, 256), pf::Rect2(768, 0, 256, 256),
                                       pf::Rect2(0, 256, 256, 256), pf::Rect2(256, 256, 256, 256)};
} // namespace Bomb
namespace SingleMode
{
const pf::Rect2 kFrame(32, 140, 32, 32);
const pf::Rect2 kModeTitle(0, 380, 300, 150);
const pf::Rect2 kRangePicture(720, 740, 300, 140);
const pf::Rect2 kMatchPicture(720, 880, 300, 140);
// The same six rectangles as the first six of WeaponType::kIcons, kept as a second copy that has
// to be changed along with them.
const pf::Rect2 kWeaponTypes[6] = {pf::Rect2(190, 300, 90, 80), pf::Rect2(280, 300, 90, 80),
                                   pf::Rect2(370, 300, 90, 80), pf::Rect2(460, 300, 90, 80),
                                   pf::Rect2(550, 300, 90, 80), pf::Rect2(640, 300, 90, 80)};
// Difficulty d is at x 550 + 50 x d, so 4 is at 750. The place headings lie directly under the
// first three, at y 50.
const pf::Rect2 kDifficulties[5] = {pf::Rect2(550, 0, 50, 50), pf::Rect2(600, 0, 50, 50),
                                    pf::Rect2(650, 0, 50, 50), pf::Rect2(700, 0, 50, 50),
                                    pf::Rect2(750, 0, 50, 50)};
const pf::Rect2 kBack(700, 95, 35, 35);
const pf::Rect2 kPageArrow(615, 570, 45, 45);
const pf::Rect2 kModeBack(920, 140, 45, 45);
const pf::Rect2 kScoreBoard(700, 100, 180, 100);
const pf::Rect2 kScoreIcon[2] = {pf::Rect2(550, 100, 60, 70), pf::Rect2(610, 100, 60, 70)};
const pf::Rect2 kTimerBoard(700, 50, 210, 50);
// This frame, kRankNameFrame and kFrame are neighbouring 32 pixel cells of one row, at x 64, 0 and
// 32; a wrong x picks another valid frame rather than an empty area.
const pf::Rect2 kRankFrame(64, 140, 32, 32);
const pf::Rect2 kRankNameFrame(0, 140, 32, 32);
const pf::Rect2 kCloseIcon(550, 200, 40, 40);
const pf::Rect2 kClearIcon(590, 200, 40, 40);
// Indexed from zero, so place p is entry p - 1: place 3 is entry 2, at x 650.
const pf::Rect2 kPlaceHeadings[3] = {pf::Rect2(550, 50, 50, 50), pf::Rect2(600, 50, 50, 50),
                                     pf::Rect2(650, 50, 50, 50)};
// Starts at the right edge of kModeTitle in the same sheet (0 + 300), so widening that title would
// cut into the banner.
const pf::Rect2 kResultBanner(300, 380, 460, 150);
const pf::Rect2 kNewRecord(0, 190, 80, 65);
const pf::Rect2 kMenuScoreIcon(710, 200, 40, 40);
const pf::Rect2 kNextArrow(730, 260, 55, 60);
} // namespace SingleMode
} // namespace LayoutConstants
