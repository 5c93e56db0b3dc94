// The shared, read-only layout constants: atlas rectangles, their pivots and placing points that screens,
// effects and maps cut their pictures with. Built once before any screen exists; never changed.
// Pivots are in the atlas pixel space of the rectangle they follow; a picture's anchor is
// ((pivot.x - rect.x) / rect.width, 1 - (pivot.y - rect.y) / rect.height).
#pragma once

#include "pf/Math.h"

#include <array>
#include <cstddef>

namespace LayoutConstants
{

// The table's leading entries.
extern const pf::Rect2 kFirstRects[9];
extern const pf::Rect2 kFirstPairRect;
extern const pf::Float2 kFirstPairPivot;
extern const pf::Rect2 kFirstArrayPairRects[2];
extern const pf::Float2 kFirstArrayPairPivots[2];
// Four frames with only the first two pictures pivoted; the second pivot is (0, 0).
extern const pf::Rect2 kFourFrameStrip[4];
extern const pf::Float2 kFourFrameStripPivots[2];
// The stretchable frames most screens use.
extern const pf::Rect2 kNineSliceFrames[3];

// The icon table: 7 rows of 128 rectangles; row 0 starts with the first weapon icon (0, 0, 110, 60).
// Only the first 27, 12, 29, 30 and 30 entries of rows 0-4 are given: every other entry, rows 5 and 6
// whole, is the zero rectangle.
constexpr std::size_t kIconTableRows = 7;
constexpr std::size_t kIconTableColumns = 128;
extern const std::array<std::array<pf::Rect2, kIconTableColumns>, kIconTableRows> kIconTable;

// The pop-up target stands of the kill-the-devil mode: set s, position p at entry s x 30 + p.
constexpr std::size_t kGroundPointCount = 60;
extern const pf::Float3 kGroundPoints[kGroundPointCount];

extern const pf::Float3 kZero;
// The developer settings' section.
extern const char* const kDefaultSection;

namespace Map
{
// The map guide arrow in "ui_a8.pvr.ccz".
extern const pf::Rect2 kGuideArrow;
} // namespace Map

namespace SarnCan
{
// The can icon of each team in "ui4_a8.pvr.ccz", first team first.
extern const pf::Rect2 kIcons[2];
} // namespace SarnCan

namespace WeaponType
{
// The weapon-type icons: type 0 (and any type past 6), then types 1 to 6.
constexpr std::size_t kCount = 7;
extern const pf::Rect2 kIcons[kCount];
} // namespace WeaponType

namespace TitleMessage
{
// The title message box's icon (default and charge-shop) and its item picture.
extern const pf::Rect2 kDefaultIcon;
extern const pf::Rect2 kChargeIcon;
extern const pf::Rect2 kItem;
} // namespace TitleMessage

namespace LeagueShop
{
// The shop toggle's icons in "ui4_a8.pvr.ccz": the normal shop, then the star-coin shop.
extern const pf::Rect2 kToggleIcons[2];
} // namespace LeagueShop

namespace LeagueAlert
{
// The league early-out alert's icon and its blinking picture.
extern const pf::Rect2 kIcon;
extern const pf::Rect2 kAnimation;
} // namespace LeagueAlert

namespace ChannelList
{
// The channel load bar at full width and the check icon.
extern const pf::Rect2 kBar;
extern const pf::Rect2 kCheckIcon;
} // namespace ChannelList

namespace CountryList
{
// The country list's row frame and check mark and the frame of its OK and cancel buttons
// ("ui6_a8.pvr.ccz"); the OK and cancel icons ("ui_a8.pvr.ccz").
extern const pf::Rect2 kRowFrame;
extern const pf::Rect2 kCheckMark;
extern const pf::Rect2 kButtonFrame;
extern const pf::Rect2 kOkIcon;
extern const pf::Rect2 kCancelIcon;
} // namespace CountryList

namespace BattleHud
{
// Score panel ("ui_a8.pvr.ccz"; the spray mode's backgrounds in "ui3_a8.pvr.ccz"), by team.
extern const pf::Rect2 kScoreBackground[2];
extern const pf::Rect2 kScoreBackgroundSpray[2];
extern const pf::Rect2 kScoreSprite;
// The team gauges of the score panel, full: the first team's, then the second team's.
extern const pf::Rect2 kTeamGauge[2];
extern const pf::Rect2 kScoreIcon;
// The two frames of the score panel's looping markers.
extern const pf::Rect2 kScoreMarker[2];
// Single-ranking rows: the stretchable row frame and the row icon.
extern const pf::Rect2 kRankingRow;
extern const pf::Rect2 kRankingIcon;
// Movement stick ("basic9_a8.pvr.ccz").
extern const pf::Rect2 kStickBack;
extern const pf::Rect2 kStickKnob;
// Grenade icons by grenade kind 0-9 (kinds 0 and 1 share the first).
constexpr std::size_t kGrenadeKinds = 10;
extern const pf::Rect2 kGrenadeIcons[kGrenadeKinds];
extern const pf::Rect2 kJumpCross;
// The skill icon ("basic7_a4.pvr.ccz").
extern const pf::Rect2 kSkillIcon;
extern const pf::Rect2 kCaptainMark;
// Aim-zoom overlays 1-3 and the pixel of each that sits on the crosshair centre.
extern const pf::Rect2 kAimZoom[3];
extern const pf::Float2 kAimZoomPivots[3];
extern const pf::Rect2 kDamageDirection;
// HP panel: bar frame and background (stretchable), gauge, portrait, the looping frames, the hurt
// flash frames ("basic2_a4.pvr.ccz").
extern const pf::Rect2 kHPFrame;
extern const pf::Rect2 kHPBack;
extern const pf::Rect2 kHPGauge;
extern const pf::Rect2 kHPPortrait;
extern const pf::Rect2 kHPAnimation[2];
extern const pf::Rect2 kHPHurt[4];
// Icons of the lobby-style buttons, the chat button's frame and its "X".
extern const pf::Rect2 kButtonIcon;
extern const pf::Rect2 kChatFrame;
extern const pf::Rect2 kChatX;
extern const pf::Rect2 kKillNotice;
extern const pf::Rect2 kKillBanner;
// The shooting range's records, setup and hero buttons.
extern const pf::Rect2 kRangeButtons[3];
// The map-buff icons of the HP panel's strip ("ui13_a8.pvr.ccz").
extern const pf::Rect2 kMapBuffMoveSpeed;
extern const pf::Rect2 kMapBuffMaxHp;
extern const pf::Rect2 kMapBuffAttackSpeed;
// The exit buttons' centres from the visible area's top-right corner: under the weapon slots, above
// the kill feed and between the places of the reload button under either slot. Buttons 95 and 96
// never show together, so they share a place; the friend room's help button 97 stands left of the
// second slot's reload place.
constexpr float kExitRowBelowTop = 140.0f;
constexpr float kExitButtonFromRight = 160.0f;
constexpr float kFriendHelpButtonFromRight = 317.0f;
inline pf::Float2 ExitButtonAt(const pf::Extent2& visible)
{
    return pf::Float2(visible.width - kExitButtonFromRight, visible.height - kExitRowBelowTop);
}
} // namespace BattleHud

namespace IceBang
{
// The freeze mode's trails ("effect1_a4.pvr.ccz"): six frames each and the pixel that sits on the shot
// line, fire then ice.
constexpr std::size_t kTrailFrames = 6;
extern const pf::Rect2 kFireTrail[kTrailFrames];
extern const pf::Float2 kFireTrailPivot;
extern const pf::Rect2 kIceTrail[kTrailFrames];
extern const pf::Float2 kIceTrailPivot;
// The last-survivor warning ("ui2_a8.pvr.ccz").
extern const pf::Rect2 kWarning;
// The ice bottles' team icons ("ui4_a8.pvr.ccz"): the second for team 0, the first for team 1.
extern const pf::Rect2 kBottleIcons[2];
} // namespace IceBang

namespace SkillEffect
{
// How far below the model hero 16's skill start and jump effect sits.
extern const float kAirDropHeight;
} // namespace SkillEffect
namespace Respawn
{
// The hero-icon sheet: the first cell, 6 cells a row.
extern const pf::Rect2 kHeroIconFirstCell;
// The burning areas' ground billboard ("basic14_a8.pvr.ccz") and flames ("basic13_a8.pvr.ccz").
extern const pf::Rect2 kFireGroundFrames[4];
extern const pf::Rect2 kFireFlameFrames[4];
// The corpse mark's circle ("ui_a8.pvr.ccz") and its two billboard frames ("effect1_a4.pvr.ccz").
extern const pf::Rect2 kCorpseCircle;
extern const pf::Rect2 kCorpseMarkFrames[2];
} // namespace Respawn
namespace Buff
{
// The cook buffs' burst over the eater ("effect22_a8.pvr.ccz"): the pixel of its first frame that sits on
// the placing point.
extern const pf::Float2 kCookBurstPivot;
} // namespace Buff
namespace LeagueRegion
{
// The region confirmation: its stretchable panel and the confirm and cancel icons ("ui_a8.pvr.ccz").
extern const pf::Rect2 kAlertPanel;
extern const pf::Rect2 kConfirmIcon;
extern const pf::Rect2 kCancelIcon;
} // namespace LeagueRegion
namespace LeagueGuide
{
// The league guide's panel ("basic19_a4.pvr.ccz") and its next arrow ("ui2_a8.pvr.ccz").
extern const pf::Rect2 kPanel;
extern const pf::Rect2 kNextArrow;
} // namespace LeagueGuide
namespace Target
{
// The pop-up targets' HP bar frame and fill ("ui_a8.pvr.ccz").
extern const pf::Rect2 kHPFrame;
extern const pf::Rect2 kHPFill;
// The target mode's effects: death ("effect2_a4.pvr.ccz"), explosion ("effect6_a4.pvr.ccz") and the
// normal and water hurts ("effect3_a4.pvr.ccz"), each with the pixel of its first frame on the spot.
extern const pf::Rect2 kDeathFrames[5];
extern const pf::Float2 kDeathPivot;
extern const pf::Rect2 kExplosionFrames[4];
extern const pf::Float2 kExplosionPivot;
extern const pf::Rect2 kHurtNormalFrames[4];
extern const pf::Float2 kHurtNormalPivot;
extern const pf::Rect2 kHurtWaterFrames[4];
extern const pf::Float2 kHurtWaterPivot;
} // namespace Target

} // namespace LayoutConstants

namespace LayoutConstants
{
namespace Escort
{
// The snail's HP bar over its head ("ui_a8.pvr.ccz"): the frame, and the fill by team (entries 13 and 14
// of the team-gauge rectangles, whose entries 0 and 1 are BattleHud::kTeamGauge).
extern const pf::Rect2 kSnailHPFrame;
extern const pf::Rect2 kSnailHPBar[2];
// The team icon over the bar ("ui4_a8.pvr.ccz"), by team.
extern const pf::Rect2 kSnailTeamIcon[2];
// The dead snail ("basic2_a4.pvr.ccz") and the snail's shadow ("effect1_a8.pvr.ccz").
extern const pf::Rect2 kDeadSnail;
extern const pf::Rect2 kSnailShadow;
} // namespace Escort
} // namespace LayoutConstants

namespace LayoutConstants
{
namespace DropIn
{
// The drop-in's take-off puff ("effect2_a4.pvr.ccz") and landing dust ("effect4_a8.pvr.ccz"): their frames
// and the pixel of the first frame that sits on the point.
extern const pf::Rect2 kTakeOffFrames[5];
extern const pf::Float2 kTakeOffPivot;
extern const pf::Rect2 kLandingFrames[4];
extern const pf::Float2 kLandingPivot;
} // namespace DropIn
namespace Bomb
{
// The site guide marks and the carrier marks ("ui5_a8.pvr.ccz"), the dropped bomb's marker
// ("ui_a8.pvr.ccz"), the defenders' speed bonus ("effect8_a4.pvr.ccz") and the six explosion frames
// ("effect1_a4.pvr.ccz").
extern const pf::Rect2 kSiteGuideMark;
extern const pf::Rect2 kCarrierMark;
extern const pf::Rect2 kDroppedBombMarker;
extern const pf::Rect2 kSpeedBonus;
extern const pf::Rect2 kExplosionFrames[6];
} // namespace Bomb
namespace SingleMode
{
// The shooting range's windows. The frame of every setup step ("ui_a8.pvr.ccz", stretchable).
extern const pf::Rect2 kFrame;
// "ui3_a8.pvr.ccz": the mode step's title, the range picture and the match picture.
extern const pf::Rect2 kModeTitle;
extern const pf::Rect2 kRangePicture;
extern const pf::Rect2 kMatchPicture;
// "ui3_a8.pvr.ccz": weapon types 0-5 and difficulties 0-4.
extern const pf::Rect2 kWeaponTypes[6];
extern const pf::Rect2 kDifficulties[5];
// The back picture of the later steps and the paging arrow ("ui_a8.pvr.ccz"); the mode step's back
// picture ("ui3_a8.pvr.ccz", stretchable).
extern const pf::Rect2 kBack;
extern const pf::Rect2 kPageArrow;
extern const pf::Rect2 kModeBack;
// The score display ("ui3_a8.pvr.ccz"): score panel, the animated icon's two frames, timer panel.
extern const pf::Rect2 kScoreBoard;
extern const pf::Rect2 kScoreIcon[2];
extern const pf::Rect2 kTimerBoard;
// The records popup ("ui_a8.pvr.ccz", stretchable): the page and place frame, the header and name frame.
extern const pf::Rect2 kRankFrame;
extern const pf::Rect2 kRankNameFrame;
// "ui3_a8.pvr.ccz": the close (back) and clear (try again) icons, the headings of places 1-3.
extern const pf::Rect2 kCloseIcon;
extern const pf::Rect2 kClearIcon;
extern const pf::Rect2 kPlaceHeadings[3];
// The result popup: banner, record badge and score icon ("ui3_a8.pvr.ccz"), next-page arrow
// ("ui2_a8.pvr.ccz").
extern const pf::Rect2 kResultBanner;
extern const pf::Rect2 kNewRecord;
extern const pf::Rect2 kMenuScoreIcon;
extern const pf::Rect2 kNextArrow;
} // namespace SingleMode
} // namespace LayoutConstants
