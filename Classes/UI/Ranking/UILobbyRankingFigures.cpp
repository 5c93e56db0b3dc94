// The ranking window's figures: the home cards, the four info pages, the hero rows of the normal
// page and the season texts, from the player's record, the top lists and the league rules.
#include "UI/Ranking/UILobbyRanking.h"

#include "App/CommonFunc.h"
#include "Cloud/CharData.h"
#include "Cloud/GUIData.h"
#include "Cloud/MapData.h"
#include "Common/CPList.h"
#include "Common/MyClientData.h"
#include "Ranking/LeagueGrade.h"
#include "Ranking/LeagueMatchUtil.h"
#include "Ranking/RankingRecords.h"
#include "Town/TownScene.h"
#include "UI/Game/UIBombMode.h"
#include "UI/Ranking/UILobbyRankingParts.h"
#include "UtilFunction/UtilChar.h"
#include "UtilFunction/UtilCharSprite.h"
#include "UtilFunction/UtilGrade.h"

#include "pf/Model3D.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

using namespace rankingui;

namespace
{
// Heroes are numbered from 1 and hero h keeps its record in stRecord[h - 1], so loops over heroes
// run 1 to 27 and subtract one on access.
constexpr int kHeroCount = 27;
// Answer of the hero lookups while there is no lobby scene, and also the highest number
// FindBuyChar starts its search from.
constexpr int kNoneHero = 28;
constexpr int kBRNone = 4;
// Start value of the search for the best battle-royale place: a place must be below it to count,
// so 1 to 50 do and 51 means nothing was found.
constexpr int kBRPlaceLimit = 51;
// The same kind of start value for the bomb places, which count up to 10000. It is also the number
// written out when the bomb kind is unknown.
constexpr unsigned int kNoPlace = 10001;
// Size of a full bar. The star-league and experience bars both show their fraction by shrinking
// the content width, so 0.5 gives 109.5.
constexpr float kBarWidth = 219.0f;
constexpr float kBarHeight = 19.0f;
// From this experience on the bar is drawn full and UtilGrade is not asked for a next-grade ratio.
constexpr unsigned int kTopExp = 38474997;
constexpr int kMaxHeroRows = 3;
constexpr float kFirstRowY = 138.0f;
// The hero rows go downwards from kFirstRowY: 138, 85 and 32 for the three rows allowed.
constexpr float kRowStep = 53.0f;
constexpr const char* kBasic6 = "basic6_a4.pvr.ccz";

// Indexes of the bomb record.
constexpr int kBombGames = 0;
// Three places follow one another here in the order of the bomb kinds, so kind k is read at
// kBombPlaceFirst + k; the counters start right behind them.
constexpr int kBombPlaceFirst = 1;
constexpr int kBombCounterFirst = 4; // counter c (1-7) at kBombCounterFirst + c - 1

// Indexes of a hero's statistics.
constexpr int kKills = 0;
constexpr int kDeaths = 1;
constexpr int kAssists = 2;

const pf::Rgba8 kOpenGreen(0, 176, 80, 255);
const pf::Rgba8 kOrange(255, 127, 0, 255);
const pf::Rgba8 kRed(255, 0, 0, 255);

std::string Unsigned(unsigned int value)
{
    return std::to_string(value);
}

std::string Fixed(const char* format, float value)
{
    // snprintf cuts a longer text to 31 characters and still terminates it, so a huge value cannot
    // overrun the buffer.
    char text[32];
    std::snprintf(text, sizeof(text), format, static_cast<double>(value));
    return text;
}

// total / games as "%.1f", "0" without games.
std::string Average(unsigned int total, unsigned int games)
{
    // Guards the division; the answer is then "0" without a decimal, while 7 over 2 games gives
    // "3.5".
    if (games == 0)
        return "0";
    return Fixed("%.1f", static_cast<float>(total) / static_cast<float>(games));
}

// "%dD %02d:%02d" of a span in seconds, from its full width.
std::string DaysHoursMinutes(std::int64_t t)
{
    // Seconds left over are dropped: 93784 is one day, two hours, three minutes and four seconds,
    // and reads "1D 02:03".
    char text[32];
    std::snprintf(text, sizeof(text), "%lldD %02lld:%02lld", static_cast<long long>(t / 86400),
                  static_cast<long long>((t % 86400) / 3600),
                  static_cast<long long>((t % 86400 % 3600) / 60));
    return text;
}

// A null label is skipped, so callers can hand over the result of a widget lookup without testing
// it.
void SetText(pf::Label* label, const std::string& text)
{
    if (label != nullptr)
        label->setString(text);
}

void SetPicture(pf::ImageNode* image, const char* file, const pf::Rect2& rect)
{
    if (image == nullptr)
        return;
    image->setTexture(file);
    image->setTextureRect(rect);
}

unsigned int BombValue(const MyClientData& me, int index)
{
    // The cast turns a negative entry into a very large number, so as a place it can never beat
    // kNoPlace in getHighestBombRankKinds.
    return static_cast<unsigned int>(me.iBombRecord[index]);
}

bool Owned(const MyClientData& me, int hero)
{
    // A slot counts as owned when it carries its own hero number. The hero must be at least 1, or
    // the index falls in front of the array.
    return me.stRecord[hero - 1].btChar == hero;
}
} // namespace

// ---- Small operations ----

int UILobbyRanking::FindBuyChar(int hero)
{
    if (Common::PeekLobbyScene() == nullptr)
        return kNoneHero;
    // Walks down from the wanted hero to the nearest usable one: with 5 and 4 unusable, 5 answers
    // 3. A request below 1 skips the loop and gets hero 1, as does a search that finds nothing;
    // hero 1 is then not tested for being usable.
    for (int h = std::min(hero, kNoneHero); h >= 1; --h)
        if (UtilChar::IsUsableCharacter(static_cast<Char>(h)))
            return h;
    return 1;
}

// Picks the usable hero with the most experience; grades are not compared, despite the name. Hero
// 1 is the starting candidate without a usability test, and the strict comparison keeps the lower
// number on equal experience.
int UILobbyRanking::GetHighestCharGrade()
{
    if (Common::PeekLobbyScene() == nullptr)
        return kNoneHero;
    const MyClientData& me = *Common::GetMyClientData();
    int best = 1;
    for (int h = 1; h <= kHeroCount; ++h)
        if (UtilChar::IsUsableCharacter(static_cast<Char>(h)) &&
            me.stRecord[h - 1].uExp > me.stRecord[best - 1].uExp)
            best = h;
    return best;
}

// Counts record slots by Owned, not by UtilChar's usability test, so it matches the list
// SetNormalGameInfoPage sorts and can size its rows.
int UILobbyRanking::getBuyCharCount(const MyClientData& me)
{
    int count = 0;
    for (int h = 1; h <= kHeroCount; ++h)
        if (Owned(me, h))
            ++count;
    return count;
}

// Sets the bar to the share of the way from lower to upper: 1250 between 1000 and 1500 gives 0.5.
// A value above upper fills the bar before the range is looked at, and one below lower is clamped
// to empty.
void UILobbyRanking::SetLayerColorSize(pf::ColorLayer* bar, float upper, float lower, float value)
{
    if (bar == nullptr)
        return;
    float f = 1.0f;
    if (!(upper < value))
    {
        // An empty grade range would divide by zero: such a bar stays empty.
        const float range = upper - lower;
        f = range > 0.0f ? std::clamp((value - lower) / range, 0.0f, 1.0f) : 0.0f;
    }
    bar->setContentSize(pf::Extent2(kBarWidth * f, kBarHeight));
}

// ---- Home page ----

void UILobbyRanking::SetHomeInfo()
{
    // The pages print the ranks already held in m_btMyLeagueRank and m_btMyTotalRank, so those
    // have to be up to date before this runs.
    SetStarLeagueInfoPage();
    SetBattleRoyalInfoPage();
    SetNormalGameInfoPage();
    SetBombGameInfoPage();
}

void UILobbyRanking::SelectCharInfo(int tab)
{
    // Exactly one page and its selected tab are visible for a tab of 0 to 3; any other value hides
    // all the pages and shows every tab in its normal look.
    for (int k = 0; k < kInfoPageCount; ++k)
    {
        const bool selected = k == tab;
        if (m_pInfoTabSelected[k])
            m_pInfoTabSelected[k]->setVisible(selected);
        if (m_pInfoPage[k])
            m_pInfoPage[k]->setVisible(selected);
        if (m_pInfoTabNormal[k])
            m_pInfoTabNormal[k]->setVisible(!selected);
    }
}

void UILobbyRanking::SetCharRankingHome()
{
    if (Cloud::MapData::GetTownScene() == nullptr)
        return;
    MyClientData& me = *Common::GetMyClientData();

    // Two heroes are involved here: the model shows the selected one, or the nearest usable below
    // it, while the card further down shows the one with the most experience.
    const int shown = FindBuyChar(Cloud::GUIData::GetSelectedCharacterIndex());
    if (m_pHeroModel != nullptr && shown >= 1 && shown <= kNoneHero)
    {
        const GameRecord& record = me.stRecord[shown - 1];
        int costumes[5];
        for (int s = 0; s < 5; ++s)
            costumes[s] = record.btCostume[s];
        UtilCharSprite::UpdateSprite(m_pHeroModel, 0, record.btChar, record.btWeapon1, record.btWeapon2, 0,
                                     costumes, Cloud::CharData::GetLobbyRifleAnimation(),
                                     static_cast<UtilCharSprite::AnimationRepeat>(0), false, 1);
    }

    const int best = GetHighestCharGrade();
    // Taken by non-const reference because the computed grade is written back into the player's
    // record.
    GameRecord& bestRecord = me.stRecord[best - 1];
    const unsigned char grade = UtilGrade::GetGrade(bestRecord);
    bestRecord.btNormalGrade = grade;
    if (m_pHomeCardRankImage[2])
        m_pHomeCardRankImage[2]->setTextureRect(UtilGUI::GetNormalGradeRect(grade));

    // Has to come before the rank label and SetNormalGameInfoPage below, which both read
    // m_btMyTotalRank.
    SetMyNormalLeagueTotalRank();

    if (m_pNormalCardIcon != nullptr)
    {
        SetPicture(m_pNormalCardIcon, kUi, UIBombMode::PortraitRect(static_cast<unsigned char>(best)));
        m_pNormalCardIcon->setScale(0.8f);
    }
    // The card labels sit in a vector that may still be shorter than the card's index, hence the
    // size test. A rank of 0 stands for no rank and prints kNoRank.
    if (m_vecHomeCardRankLabels.size() > 2)
        SetText(m_vecHomeCardRankLabels[2], m_btMyTotalRank != 0 ? Unsigned(m_btMyTotalRank) : kNoRank);

    SetNormalGameInfoPage();
}

void UILobbyRanking::updateChar()
{
    // SetCharRankingHome also ends by filling this page, but it returns early without a town
    // scene; this call refreshes the page in that case too.
    SetNormalGameInfoPage();
    SetCharRankingHome();
}

int UILobbyRanking::getHighestBRRankKinds()
{
    if (Common::PeekLobbyScene() == nullptr)
        return kBRNone;
    // Looks for the player's own sequence number in the four stored lists and keeps the best
    // place. Someone 12th in kind 0 and 3rd in kind 2 gets "3" on the card and the answer 2; on
    // equal places the lower kind stays. Besides answering, it writes the card label and closes
    // the town's loading popup, both of which the early return above skips.
    const unsigned int me = Common::GetMyClientData()->uUserSeq;
    int best = kBRPlaceLimit;
    int kind = kBRNone;
    for (int k = 0; k < kBRSortCount; ++k)
    {
        CPList* records =
            Cloud::CharData::GetBattleRoyalRankingTopUserInformations(static_cast<unsigned char>(k));
        if (records == nullptr)
            continue;
        int position = 0;
        // GetNext hands out the current entry and moves the position on, so the loop ends once the
        // position becomes null.
        for (__Position at = records->GetHeadPosition(); at != nullptr;)
        {
            const auto* record = static_cast<const TopBRInfor*>(records->GetNext(at));
            // Counted before the null test, so an empty entry still takes up a place and those
            // behind it keep their numbers.
            ++position;
            if (record == nullptr || record->uUserSeq != me)
                continue;
            if (position < best)
            {
                best = position;
                kind = k;
            }
            // The first entry of the player settles this list; the search goes on with the next
            // kind.
            break;
        }
    }
    // A player found only at place 51 or lower down never changed best and is treated like one in
    // no list at all.
    const bool none = best == kBRPlaceLimit || kind == kBRNone;
    if (m_vecHomeCardRankLabels.size() > 1)
        SetText(m_vecHomeCardRankLabels[1], none ? std::string(kNoRank) : std::to_string(best));
    if (TownScene* town = Cloud::MapData::GetTownScene())
        town->CloseLoadingPopup();
    return none ? kBRNone : kind;
}

void UILobbyRanking::setHighestBRRankImage(const TopBRSort& kind)
{
    pf::ImageNode* image = m_pHomeCardRankImage[1];
    pf::NineSliceImage* highlight = m_pHomeCardHighlight[0];
    if (image == nullptr || highlight == nullptr)
        return;
    // The answer 4 of getHighestBRRankKinds falls outside the range and shows the highlight in
    // place of the kind's icon; one of the two is visible at a time.
    const bool known = kind >= 0 && kind < kBRSortCount;
    if (known)
        SetPicture(image, kUi2, kBRSortIcons[kind]);
    highlight->setVisible(!known);
    image->setVisible(known);
}

UILobbyRanking::TopBombSort UILobbyRanking::getHighestBombRankKinds()
{
    // The places come from the player's record, not from the top lists. The smallest wins and a
    // tie keeps the lower kind: 200, 45 and 45 give kind 1. With no place below 10001 the answer
    // is kind 0, so callers get a valid kind in every case. The choice is also stored in
    // btBestBombKind.
    MyClientData& me = *Common::GetMyClientData();
    int kind = 0;
    unsigned int best = kNoPlace;
    for (int k = 0; k < kBombSortCount; ++k)
    {
        const unsigned int place = BombValue(me, kBombPlaceFirst + k);
        if (place < best)
        {
            best = place;
            kind = k;
        }
    }
    me.btBestBombKind = static_cast<unsigned char>(kind);
    return static_cast<TopBombSort>(kind);
}

void UILobbyRanking::setHighestBombRankImage(const TopBombSort& kind)
{
    pf::ImageNode* image = m_pHomeCardRankImage[3];
    pf::NineSliceImage* highlight = m_pHomeCardHighlight[1];
    if (image == nullptr || highlight == nullptr)
        return;
    // The kind's underlying type is unsigned, so the upper bound is the one test needed before
    // indexing the icons and places.
    const bool known = kind < kBombSortCount;
    if (known)
        SetPicture(image, kUi5, kBombSortIcons[kind]);
    highlight->setVisible(!known);
    image->setVisible(known);
    const unsigned int place =
        known ? BombValue(*Common::GetMyClientData(), kBombPlaceFirst + kind) : kNoPlace;
    // The place goes to the home card and to the bomb page's rank label, so the two agree; both
    // are left alone when the card's widgets are missing.
    if (m_vecHomeCardRankLabels.size() > 3)
        SetText(m_vecHomeCardRankLabels[3], Unsigned(place));
    SetText(Get<pf::Label>(BombRankLabel), Unsigned(place));
}

// ---- Star league ----

void UILobbyRanking::SetStarLeagueInfoPage()
{
    const MyClientData& me = *Common::GetMyClientData();
    const unsigned short points = me.usLeagueRating;
    const LeagueMatch::Grade::LeagueGrade grade = LeagueMatch::Grade::GetGrade(points);
    const pf::Rect2 rect = UtilGUI::GetStarLeagueGradeRect(grade);

    SetText(Get<pf::Label>(LeagueMonthLabel), Format("%d", me.btStarValue));
    SetText(Get<pf::Label>(LeaguePointLabel), Format("SP %d", points));
    SetText(Get<pf::Label>(LeagueGamesLabel), Format("%d", me.iLeagueRecord[0]));

    // One text for the info page and the first home card; a stored rank of 0 prints kNoRank.
    const std::string rank = m_btMyLeagueRank != 0 ? Format("%d", m_btMyLeagueRank) : std::string(kNoRank);
    SetText(Get<pf::Label>(LeagueRankLabel), rank);
    if (!m_vecHomeCardRankLabels.empty())
        SetText(m_vecHomeCardRankLabels[0], rank);

    if (auto* remain = Get<pf::Label>(LeagueRemainTimeLabel))
        SetStarLeagueRemainTime(*remain);

    const float lower = LeagueMatch::Grade::GetMinPointOfGrade(grade);
    // kNoGrade is not followed by a grade whose minimum could be asked for. Using lower twice
    // makes the range empty, which SetLayerColorSize handles without dividing.
    const float upper = grade == LeagueMatch::Grade::kNoGrade
                            ? lower
                            : LeagueMatch::Grade::GetMinPointOfGrade(static_cast<unsigned char>(grade + 1));
    SetLayerColorSize(Get<pf::ColorLayer>(LeaguePointBar), upper, lower, points);

    // The record holds games, wins and losses; draws are what remains. With 20 games, 12 wins and
    // 5 losses the page shows 3 draws and a ratio of 0.6, a fraction and not a percentage.
    const int games = me.iLeagueRecord[0];
    const int wins = me.iLeagueRecord[1];
    const int losses = me.iLeagueRecord[2];
    SetText(Get<pf::Label>(LeagueWinLabel), Format("%d", wins));
    SetText(Get<pf::Label>(LeagueLossLabel), Format("%d", losses));
    SetText(Get<pf::Label>(LeagueDrawLabel), Format("%d", games - (wins + losses)));
    SetText(Get<pf::Label>(LeagueRatioLabel),
            Fixed("%0.1f", games != 0 ? static_cast<float>(wins) / static_cast<float>(games) : 0.0f));

    if (m_pHomeCardRankImage[0])
        m_pHomeCardRankImage[0]->setTextureRect(rect);
    if (auto* icon = Get<pf::ImageNode>(LeagueGradeIcon))
        icon->setTextureRect(rect);
}

void UILobbyRanking::SetStarLeagueRemainTime(pf::Label& label)
{
    MyClientData& me = *Common::GetMyClientData();
    // The season state picks both the time and its colour: states 1 and 3 count to the season's
    // end in green during opening hours and to the next opening in orange outside them, state 2
    // counts to the next season in red.
    switch (me.btStarSeasonState)
    {
    case 1:
    case 3:
        if (LeagueMatchUtil::IsLeagueMatchOpenTime())
        {
            label.setString(DaysHoursMinutes(LeagueMatchUtil::CalcLeagueMatchSeasonEndTime(me)));
            label.setTextColor(kOpenGreen);
        }
        else
        {
            // Reduced to the part within one day, as the text has room for hours and minutes
            // alone: 90000 seconds leave 3600 and read "01:00".
            const std::int64_t t = LeagueMatchUtil::CalcLeagueMatchRestOpenTime(me) % 86400;
            char text[32];
            std::snprintf(text, sizeof(text), "%02lld:%02lld", static_cast<long long>(t / 3600),
                          static_cast<long long>(t % 3600 / 60));
            label.setString(text);
            label.setTextColor(kOrange);
        }
        break;
    case 2:
        label.setString(DaysHoursMinutes(LeagueMatchUtil::CalcLeagueMatchSeasonNextOpenTime(me)));
        label.setTextColor(kRed);
        break;
    default:
        // Any other state has no time to show. It must return here, since the line after the
        // switch makes the label visible again.
        label.setVisible(false);
        return;
    }
    // Needed because an earlier call in another state may have hidden this label.
    label.setVisible(true);
}

void UILobbyRanking::SetStarLeagueSeasonString()
{
    WriteSeasonTexts();
}

void UILobbyRanking::WriteSeasonTexts()
{
    // The season number and month value feed both the info page and the season block of the lists.
    // The info page's own month label is written by SetStarLeagueInfoPage.
    const MyClientData& me = *Common::GetMyClientData();
    SetText(Get<pf::Label>(LeagueSeasonLabel), Format("%d SEASON.", me.usLeagueSeason));
    SetText(Get<pf::Label>(SeasonYearLabel), Format("%d", me.usLeagueSeason));
    SetText(Get<pf::Label>(SeasonMonthLabel), Format("%d", me.btStarValue));
}

// ---- Battle royale and bomb ----

void UILobbyRanking::SetBattleRoyalInfoPage()
{
    const MyClientData& me = *Common::GetMyClientData();
    const Key gamesLabels[2] = {BRSoloGamesLabel, BRDuoGamesLabel};
    for (int column = 0; column < 2; ++column)
    {
        // The record is two blocks of five: solo at 0 to 4 and duo at 5 to 9, each with games,
        // three counters and the total survival time.
        const int* r = &me.iBattleRoyalRecord[column * 5];
        const auto games = static_cast<unsigned int>(r[0]);
        const auto c1 = static_cast<unsigned int>(r[1]);
        const auto c2 = static_cast<unsigned int>(r[2]);
        const auto c3 = static_cast<unsigned int>(r[3]);
        const auto survival = static_cast<unsigned int>(r[4]);
        // Solo and duo keys alternate, so a row is two keys further and the duo column one more:
        // row 3 of duo is 99 + 4 + 1 = 104, BRDuoRow3Label. Reordering those enum values breaks
        // this lookup.
        auto row = [&](int n)
        { return Get<pf::Label>(static_cast<Key>(BRSoloRow1Label + 2 * (n - 1) + column)); };

        SetText(Get<pf::Label>(gamesLabels[column]), Unsigned(games));
        SetText(row(1), Unsigned(c2));
        SetText(row(2), Unsigned(c3));
        SetText(row(3), Average(c2, games));
        SetText(row(4), Average(c3, games));
        SetText(row(5), Average(c1, games));
        // Must leave before the integer division by games further down.
        if (games == 0)
        {
            SetText(row(6), "0");
            continue;
        }
        // Mean survival as minutes and seconds: 1000 seconds over 3 games are 333.3, of which five
        // full minutes are taken off, and the text is "5m 33s".
        const float a = static_cast<float>(survival) / static_cast<float>(games);
        const float seconds = a - 60.0f * std::trunc(a / 60.0f);
        char text[32];
        std::snprintf(text, sizeof(text), "%dm %.0fs", static_cast<int>(survival / games / 60),
                      static_cast<double>(seconds));
        SetText(row(6), text);
    }
}

void UILobbyRanking::SetBombGameInfoPage()
{
    const MyClientData& me = *Common::GetMyClientData();
    // Counters are numbered from 1, so counter 6 is read at index 9 and counter 7 at index 10.
    auto counter = [&me](int c) { return BombValue(me, kBombCounterFirst + c - 1); };
    // Besides choosing the kind whose place is shown, this call updates btBestBombKind in the
    // player's record.
    const TopBombSort kind = getHighestBombRankKinds();
    SetText(Get<pf::Label>(BombRankLabel), Unsigned(BombValue(me, kBombPlaceFirst + kind)));
    SetText(Get<pf::Label>(BombGamesLabel), Unsigned(BombValue(me, kBombGames)));
    SetText(Get<pf::Label>(BombWinLabel), Unsigned(counter(6)));
    SetText(Get<pf::Label>(BombLossLabel), Unsigned(counter(7)));
    const int games = me.iBombRecord[kBombGames];
    // The same slot as counter(6), the wins, read as a signed number for the ratio.
    const int wins = me.iBombRecord[kBombCounterFirst + 5];
    SetText(Get<pf::Label>(BombRatioLabel),
            Fixed("%0.1f", games != 0 ? static_cast<float>(wins) / static_cast<float>(games) : 0.0f));
    SetText(Get<pf::Label>(BombStat1Label), Unsigned(counter(1) + counter(2)));
    SetText(Get<pf::Label>(BombStat2Label), Unsigned(counter(3) + counter(4)));
    SetText(Get<pf::Label>(BombStat3Label), Unsigned(counter(5)));
}

// ---- Normal games ----

void UILobbyRanking::SetNormalGameInfoPage()
{
    const MyClientData& me = *Common::GetMyClientData();
    // Rows are created before they are filled. Without the box none are added, and the fill loop
    // below is bounded by the rows that exist.
    if (auto* box = Get<pf::SceneNode>(HeroRankBox))
        checkNormalModeCharList(getBuyCharCount(me), m_vecNormalHeroRows, *box);

    // Most experience first; equal experience keeps the lower hero first.
    std::vector<int> order;
    for (int h = 1; h <= kHeroCount; ++h)
    {
        if (!Owned(me, h))
            continue;
        // Inserts in front of the first hero with less experience. With 500, 900 and 500 for
        // heroes 1 to 3 the order becomes 2, 1, 3.
        auto at =
            std::find_if(order.begin(), order.end(),
                         [&](int other) { return me.stRecord[other - 1].uExp < me.stRecord[h - 1].uExp; });
        order.insert(at, h);
    }

    // Stops at the shorter of the two, so the top three heroes at most are shown and a row without
    // a hero keeps its former content.
    for (std::size_t k = 0; k < m_vecNormalHeroRows.size() && k < order.size(); ++k)
    {
        const normalModeCharacterRankData& row = m_vecNormalHeroRows[k];
        const GameRecord& record = me.stRecord[order[k] - 1];
        const unsigned int deaths = record.uStatistic[kDeaths];
        // Kills plus assists over deaths: 30 and 15 with 10 deaths give "4.50". Without deaths the
        // sum itself is shown, which avoids a division by zero.
        const float together = static_cast<float>(record.uStatistic[kKills] + record.uStatistic[kAssists]);
        SetText(row.pKda, Fixed("%.02f", deaths != 0 ? together / static_cast<float>(deaths) : together));
        SetText(row.pExp, Unsigned(record.uExp));
        if (row.pPortrait)
            row.pPortrait->setTextureRect(UIBombMode::PortraitRect(static_cast<unsigned char>(order[k])));
        if (row.pGrade)
            row.pGrade->setTextureRect(UtilGUI::GetNormalGradeRect(UtilGrade::GetGrade(record.uExp)));
        // Medals are stored from 1 with 0 for none, while GetMedalRect is given an index from 0;
        // no medal gets an empty rectangle.
        if (row.pMedal)
            row.pMedal->setTextureRect(
                record.btMedal != 0 ? UtilGUI::GetMedalRect(static_cast<unsigned char>(record.btMedal - 1))
                                    : pf::Rect2(0, 0, 0, 0));
    }

    // Without an owned hero the page shows hero 1's record, the hero FindBuyChar falls back to.
    setHighestCharData(order.empty() ? 0u : static_cast<unsigned int>(order.front() - 1));
}

void UILobbyRanking::checkNormalModeCharList(int count, std::vector<normalModeCharacterRankData>& rows,
                                             pf::SceneNode& parent)
{
    if (rows.size() > static_cast<std::size_t>(kMaxHeroRows))
        return;
    // The first row is built even for a count of 0, because the step below reads rows.back().
    if (rows.empty())
        makeNormalModeCharList(rows, parent, pf::Float2(0.0f, kFirstRowY));
    const int present = static_cast<int>(rows.size());
    // Rows are added and never removed, so repeated calls are harmless: a count of 3 first builds
    // one row and then two more, and the next call adds none. A hero gained later gets the next
    // free row.
    const int more = std::min(count - present, kMaxHeroRows - present);
    // Read once before the loop, since new rows change rows.back() and each offset is measured
    // from this fixed height.
    const float y = rows.back().fY;
    for (int i = 1; i <= more; ++i)
        makeNormalModeCharList(rows, parent, pf::Float2(0.0f, y - kRowStep * static_cast<float>(i)));
}

void UILobbyRanking::makeNormalModeCharList(std::vector<normalModeCharacterRankData>& rows,
                                            pf::SceneNode& parent, const pf::Float2& position)
{
    normalModeCharacterRankData data;
    data.fX = position.x;
    data.fY = position.y;

    pf::SceneNode* node = pf::SceneNode::create();
    node->setPosition(position);
    parent.addChild(node);

    // The number comes from the rows present so far, which works because this row is appended at
    // the very end.
    data.pIndex = Colored(Ttf(Unsigned(static_cast<unsigned int>(rows.size() + 1)), kArchivo, 20.0f), kTormo);
    data.pIndex->setPosition(pf::Float2(22.0f, -3.0f));
    node->addChild(data.pIndex);

    // This portrait, like the grade, medal and texts below, is a placeholder until
    // SetNormalGameInfoPage writes the row's real hero.
    data.pPortrait = Image(kUi, UIBombMode::PortraitRect(Cloud::GUIData::GetSelectedCharacterIndex()));
    data.pPortrait->setScale(0.9f);
    data.pPortrait->setPosition(pf::Float2(70.0f, -3.0f));
    node->addChild(data.pPortrait);

    data.pGrade = Image(kBasic1, UtilGUI::GetNormalGradeRect(0));
    data.pGrade->setScale(0.6f);
    // From here on each widget is placed against the one made before it: grade on portrait, medal
    // on grade, experience on medal, ratio on experience. The order matters, and shifting one
    // shifts those that follow.
    Place(data.pGrade, data.pPortrait, kTopRight, {0, -2}, kTopLeft);
    node->addChild(data.pGrade);

    data.pMedal = Image(kBasic6, UtilGUI::GetMedalRect(1));
    data.pMedal->setScale(0.5f);
    Place(data.pMedal, data.pGrade, kTopRight, {4, -2}, kTopLeft);
    node->addChild(data.pMedal);

    data.pExp = Colored(Ttf("999999", kArchivo, 20.0f), kTormo, kTopRight);
    Place(data.pExp, data.pMedal, kTopRight, {30, 5}, kTopRight);
    node->addChild(data.pExp);

    data.pKda = Colored(Ttf("9999999", kArchivo, 17.0f, pf::Extent2(100.0f, 20.0f),
                            pf::TextHAlignment::Center, pf::TextVAlignment::Center),
                        kWhite, kMiddle);
    data.pKda->enableOutline(kTormo, 1);
    Place(data.pKda, data.pExp, kMiddleBottom, {-40, 0}, kMiddle);
    node->addChild(data.pKda);

    rows.push_back(data);
}

void UILobbyRanking::setHighestCharData(unsigned int index)
{
    const MyClientData& me = *Common::GetMyClientData();
    // The index counts record slots from 0, one less than the hero number; one past the array
    // leaves the page unchanged.
    if (index >= std::size(me.stRecord))
        return;
    const GameRecord& record = me.stRecord[index];
    if (auto* grade = Get<pf::ImageNode>(NormalGradeIcon))
        grade->setTextureRect(UtilGUI::GetNormalGradeRect(UtilGrade::GetGrade(record)));
    SetText(Get<pf::Label>(NormalRankLabel), m_btMyTotalRank != 0 ? Unsigned(m_btMyTotalRank) : kNoRank);
    // The games are the sum of two values of the player, not of the record chosen by index.
    SetText(Get<pf::Label>(NormalGamesLabel), Unsigned(static_cast<unsigned int>(me.iBestCharValue[0]) +
                                                       static_cast<unsigned int>(me.iBestCharValue[1])));
    SetText(Get<pf::Label>(ExpLabel), "EXP " + Unsigned(record.uExp));
    if (auto* bar = Get<pf::ColorLayer>(ExpBar))
    {
        // The ratio scales the bar's width, so 0.25 gives 54.75; at kTopExp and above the bar is
        // full.
        const float f =
            record.uExp < kTopExp ? UtilGrade::GetNextGradeRatioFromCurrentExp(record.uExp) : 1.0f;
        bar->setContentSize(pf::Extent2(kBarWidth * f, kBarHeight));
    }
}
