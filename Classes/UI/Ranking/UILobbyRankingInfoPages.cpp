// The four record pages of the ranking home page's info box, built with placeholder texts that the
// home figures overwrite. Each page node's origin is the box's top-left corner.
#include "UI/Ranking/UILobbyRanking.h"

#include "Common/MyClientData.h"
#include "Reference/ReferenceManager.h"
#include "UI/Ranking/UILobbyRankingParts.h"

#include "pf/Visual2D.h"

using namespace rankingui;

namespace
{
// These numbers are the page indices that the home page passes in while it builds the tabs, so
// they must stay in step with the order of its tab icons.
constexpr int kStarLeaguePage = 0;
constexpr int kBattleRoyalPage = 1;
constexpr int kNormalGamePage = 2;
constexpr int kBombModePage = 3;

// ---- Standard widgets of the pages ----
pf::ImageNode* ModeIcon()
{
    // The position is a default that suits the battle royal page; the bomb mode page moves the
    // icon after creating it.
    pf::ImageNode* icon = Image(kUi2, {120, 330, 65, 70});
    icon->setContentSize(pf::Extent2(60.0f, 60.0f));
    icon->setAnchorPoint(kTopLeft);
    icon->setPosition(pf::Float2(30.0f, 0.0f));
    return icon;
}

// Has no position of its own. The pages place it next to their grade or mode icon and then hang
// the rank label on it.
pf::ImageNode* RankIcon()
{
    pf::ImageNode* icon = Image(kUi, {276, 0, 64, 70});
    icon->setContentSize(pf::Extent2(25.0f, 30.0f));
    return icon;
}

// The anchor decides which way a text grows when its placeholder is replaced: a right anchor keeps
// the end of a number in place, a left anchor its beginning.
pf::Label* TtfText(const std::string& text, float size, const pf::Float2& anchor,
                   const pf::Rgba8& color = kTormo)
{
    return Colored(Ttf(text, kArchivo, size), color, anchor);
}

pf::Label* Caption(const std::string& text, float size, const pf::Float2& anchor)
{
    return Colored(System(text, size), kTormo, anchor);
}

// A node with a size but no picture. The size matters because other nodes are placed from its
// corners.
pf::SceneNode* Box(float width, float height)
{
    pf::SceneNode* box = pf::SceneNode::create();
    box->setContentSize(pf::Extent2(width, height));
    return box;
}

// Shrinks the 35 by 30 picture to 29 by 25 through the content size. RatioIcon reaches nearly the
// same size, 28 by 24, through a scale of 0.8, so the icons of one column look alike.
pf::ImageNode* RecordIcon(const pf::Rect2& rect, const pf::Float2& at)
{
    pf::ImageNode* icon = Image(kUi4, rect);
    icon->setContentSize(pf::Extent2(29.0f, 25.0f));
    icon->setAnchorPoint(kTopLeft);
    icon->setPosition(at);
    return icon;
}

pf::ImageNode* WinIcon(const pf::Float2& at)
{
    return RecordIcon({405, 0, 35, 30}, at);
}

pf::ImageNode* LossIcon(const pf::Float2& at)
{
    return RecordIcon({440, 0, 35, 30}, at);
}

pf::ImageNode* RatioIcon(const pf::Float2& at)
{
    pf::ImageNode* icon = Image(kUi4, {370, 0, 35, 30});
    icon->setScale(0.8f);
    icon->setAnchorPoint(kTopLeft);
    icon->setPosition(at);
    return icon;
}

// Anchored at its top right corner, so numbers of different length end at the same x: "99999" and
// "9999999" placed at 115 both end there and grow to the left.
pf::Label* Value(const char* text, const pf::Float2& at)
{
    pf::Label* label = TtfText(text, 16.0f, kTopRight);
    label->setPosition(at);
    return label;
}

// The layer has to stop ignoring its anchor, or the anchor set on the next line would have no
// effect on where it is drawn.
pf::ColorLayer* Bar(const pf::Rgba8& color, float width, float height, const pf::Float2& anchor)
{
    pf::ColorLayer* layer = pf::ColorLayer::create(color, width, height);
    layer->setIgnoreAnchor(false);
    layer->setAnchorPoint(anchor);
    return layer;
}

// The two columns' row icons, rows 1-6.
const pf::Rect2 kBRRowIcons[6] = {{540, 860, 50, 50}, {540, 810, 50, 50}, {590, 760, 50, 50},
                                  {540, 960, 50, 50}, {590, 810, 50, 50}, {540, 910, 50, 50}};
} // namespace

// Expects the page node for this index to be in place already. An unknown index builds nothing and
// leaves the page empty.
void UILobbyRanking::createHomeCharInfo(int index)
{
    switch (index)
    {
    case kStarLeaguePage:
        createStarLeaguePage(index);
        break;
    case kBattleRoyalPage:
        createBattleRoyalPage(index);
        break;
    case kNormalGamePage:
        createNormalGamePage(index);
        break;
    case kBombModePage:
        createBombModePage(index);
        break;
    default:
        break;
    }
}

// Builds from top to bottom, since many widgets are placed from an earlier one: the grade places
// the rank icon and the record box, and the rank icon places the rank label and the point bar.
// Shifting the grade here shifts that whole block. The parent is still the page, so moving the
// grade after the build leaves the others where they are.
void UILobbyRanking::createStarLeaguePage(int index)
{
    pf::SceneNode* page = GetInfoPage(index);
    if (page == nullptr)
        return;
    // Gives the node a key, under which later updates can find it, and attaches it to its parent.
    // The other pages use the same helper.
    auto add = [this](Key key, pf::SceneNode* node, pf::SceneNode* parent)
    {
        Register(key, node);
        parent->addChild(node);
        return node;
    };
    const MyClientData& me = *Common::GetMyClientData();

    // The season is the real value from the client data, while the other texts of this page start
    // as placeholders.
    pf::Label* season = TtfText(Format("%d SEASON.", me.usLeagueSeason), 16.0f, kBottomLeft);
    season->setPosition(pf::Float2(10.0f, 0.0f));
    add(LeagueSeasonLabel, season, page);

    pf::Label* month = Colored(Ttf(Format("%d", 1), kImpact, 24.0f), kGold, kBottomRight);
    month->enableOutline(kTormo, 1);
    // Measured from the season text as it is now. The month is anchored on the right, so its right
    // edge lies 35 past the end of that text, which leaves room for two digits.
    month->setPosition(pf::Float2(10.0f + season->getContentSize().width + 35.0f, 0.0f));
    add(LeagueMonthLabel, month, page);

    pf::Label* remain = TtfText("27D 23:59", 15.0f, kBottomRight, kGreen);
    remain->setHorizontalAlignment(pf::TextHAlignment::Right);
    Place(remain, month, kBottomLeft, {90, 0}, kBottomLeft);
    add(LeagueRemainTimeLabel, remain, page);

    // Grade 0 is a placeholder here, unlike on the home card, which takes the player's grade at
    // once.
    pf::ImageNode* grade = Image(kBasic1, UtilGUI::GetStarLeagueGradeRect(0));
    grade->setScale(0.95f);
    grade->setAnchorPoint(kTopLeft);
    grade->setPosition(pf::Float2(40.0f, -30.0f));
    add(LeagueGradeIcon, grade, page);

    pf::ImageNode* rankIcon = RankIcon();
    Place(rankIcon, grade, kTopLeft, {65, 0}, kTopLeft);
    add(LeagueRankIcon, rankIcon, page);
    pf::Label* rank = TtfText(kNoRank, 18.0f, kTopLeft);
    Place(rank, rankIcon, kTopRight, {15, 0}, kTopLeft);
    add(LeagueRankLabel, rank, page);
    pf::Label* games = TtfText("1100", 18.0f, kTopRight);
    Place(games, rank, kTopRight, {70, 0}, kTopLeft);
    add(LeagueGamesLabel, games, page);
    pf::Label* caption = Caption("GAMES", 11.0f, kTopLeft);
    Place(caption, games, kBottomLeft, {12, 0}, kTopLeft);
    add(LeagueGamesCaption, caption, page);

    // Bar and text are children of the frame, so they move along with it. The bar is added before
    // the text, which keeps the text readable on top of it.
    pf::ColorLayer* frame = Bar(kWhite, 225.0f, 25.0f, kTopLeft);
    Place(frame, rankIcon, kTopLeft, {0, -70}, kTopLeft);
    add(LeaguePointBarFrame, frame, page);
    // Anchored on the left, so a change of width moves just the right end. The 221 wide bar nearly
    // fills the 225 wide frame.
    pf::ColorLayer* bar = Bar(kTormo, 221.0f, 19.0f, kMiddleLeft);
    bar->setPosition(pf::Float2(3.0f, 3.0f));
    add(LeaguePointBar, bar, frame);
    pf::Label* point = TtfText("SP 10000", 14.0f, kBottomLeft, kWhite);
    point->enableOutline(kTormo, 2);
    point->setPosition(pf::Float2(10.0f, 0.0f));
    add(LeaguePointLabel, point, frame);

    // The record rows use the box's own coordinates. Their icons stand 33 apart, at y = 68, 35, 2
    // and -31, so the ratio row lies below the box's lower edge.
    pf::SceneNode* box = Box(290.0f, 180.0f);
    Place(box, grade, kTopLeft, {0, 0}, kTopLeft);
    add(LeagueRecordBox, box, page);
    add(LeagueWinIcon, WinIcon({5, 68}), box);
    add(LeagueDrawIcon, RecordIcon({475, 0, 35, 30}, {5, 35}), box);
    add(LeagueLossIcon, LossIcon({5, 2}), box);
    add(LeagueRatioIcon, RatioIcon({5, -31}), box);
    add(LeagueWinLabel, Value("99999", {115, 65}), box);
    add(LeagueDrawLabel, Value("999999", {115, 35}), box);
    add(LeagueLossLabel, Value("9999999", {115, 2}), box);
    add(LeagueRatioLabel, Value("0.99", {115, -31}), box);
}

// Two halves side by side, solo on the left and duo on the right, each with a mode icon, a game
// count and a column of six values. The solo icon is the reference for the page: the duo icon is
// placed from it directly and the duo column through the solo column.
void UILobbyRanking::createBattleRoyalPage(int index)
{
    pf::SceneNode* page = GetInfoPage(index);
    if (page == nullptr)
        return;
    auto add = [this](Key key, pf::SceneNode* node, pf::SceneNode* parent)
    {
        Register(key, node);
        parent->addChild(node);
    };

    pf::ImageNode* solo = ModeIcon();
    add(BRModeIcon, solo, page);
    pf::Label* soloCaption = Caption("GAMES", 12.0f, kTopLeft);
    Place(soloCaption, solo, kTopRight, {48, -45}, kTopLeft);
    add(BRSoloGamesCaption, soloCaption, page);
    pf::Label* soloGames = TtfText("1000", 20.0f, kTopRight);
    Place(soloGames, solo, kTopRight, {40, -15}, kTopLeft);
    add(BRSoloGamesLabel, soloGames, page);
    // Rows of values are added to the columns and not to the page, so their positions count from
    // the column's lower left corner.
    pf::SceneNode* soloColumn = Box(140.0f, 250.0f);
    soloColumn->setAnchorPoint(kTopLeft);
    Place(soloColumn, solo, kBottomLeft, {10, 0}, kTopLeft);
    add(BRSoloColumn, soloColumn, page);

    pf::ImageNode* duo = Image(kUi2, {185, 330, 65, 70});
    duo->setContentSize(pf::Extent2(60.0f, 60.0f));
    duo->setAnchorPoint(kTopLeft);
    // Replaces the need for an own position: the duo icon follows the solo icon at a distance of
    // 160.
    Place(duo, solo, kTopLeft, {160, 0}, kTopLeft);
    add(BRDuoIcon, duo, page);
    pf::Label* duoCaption = Caption("GAMES", 12.0f, kTopLeft);
    Place(duoCaption, duo, kTopRight, {35, -45}, kTopLeft);
    add(BRDuoGamesCaption, duoCaption, page);
    pf::Label* duoGames = TtfText("500", 20.0f, kTopRight);
    Place(duoGames, duo, kTopRight, {35, -15}, kTopLeft);
    add(BRDuoGamesLabel, duoGames, page);
    pf::SceneNode* duoColumn = Box(140.0f, 250.0f);
    duoColumn->setAnchorPoint(kTopLeft);
    Place(duoColumn, soloColumn, kTopRight, {10, 0}, kTopLeft);
    add(BRDuoColumn, duoColumn, page);

    for (int r = 1; r <= 6; ++r)
    {
        // Rows go down in steps of 40, from y = 240 for row 1 to y = 40 for row 6.
        const float y = 240.0f - 40.0f * static_cast<float>(r - 1);
        for (int column = 0; column < 2; ++column)
        {
            pf::SceneNode* parent = column == 0 ? soloColumn : duoColumn;
            // Keys are computed, not named: each row takes two neighbouring numbers, solo first.
            // Row 1 gives 99 and 100, row 6 gives 109 and 110. The values 99 to 110 of Key must
            // therefore stay together in this order, and a key inserted before or among them would
            // register the labels under wrong names without a compile error.
            const auto key = static_cast<Key>(97 + 2 * r + column);
            pf::Label* value = Ttf("500", kArchivo, 15.0f);
            Register(key, value);
            // Both columns show the same icon for a row. It is attached without a key, so just the
            // value label can be looked up later.
            pf::ImageNode* icon = Image(kUi3, kBRRowIcons[r - 1]);
            icon->setAnchorPoint(kTopLeft);
            icon->setPosition(pf::Float2(5.0f, y));
            // A 50 high icon shrinks to 35, which leaves a gap of 5 between rows that are 40
            // apart.
            icon->setScale(0.7f);
            parent->addChild(icon);
            Colored(value, kTormo, kTopRight);
            // Comes after the icon has its position and scale, because the value is placed from
            // the icon.
            Place(value, icon, kTopRight, {60, -3}, kTopRight);
            parent->addChild(value);
        }
    }
}

void UILobbyRanking::createNormalGamePage(int index)
{
    pf::SceneNode* page = GetInfoPage(index);
    if (page == nullptr)
        return;
    auto add = [this](Key key, pf::SceneNode* node, pf::SceneNode* parent)
    {
        Register(key, node);
        parent->addChild(node);
    };

    // An empty node at the same position as the grade icon. The rank icon and the hero box are
    // placed from it, so the layout doesn't depend on the size or scale of the grade picture.
    pf::SceneNode* holder = Box(60.0f, 75.0f);
    holder->setAnchorPoint(kTopLeft);
    holder->setPosition(pf::Float2(40.0f, -30.0f));
    add(NormalPage, holder, page);

    // The same rectangle that the normal game card on the home page starts with.
    pf::ImageNode* grade = Image(kBasic1, {0, 310, 55, 70});
    grade->setScale(0.95f);
    grade->setAnchorPoint(kTopLeft);
    grade->setPosition(pf::Float2(40.0f, -30.0f));
    add(NormalGradeIcon, grade, page);

    pf::ImageNode* rankIcon = RankIcon();
    Place(rankIcon, holder, kTopLeft, {65, 0}, kTopLeft);
    add(NormalRankIcon, rankIcon, page);
    pf::Label* rank = TtfText(kNoRank, 18.0f, kTopLeft);
    Place(rank, rankIcon, kTopRight, {15, 0}, kTopLeft);
    add(NormalRankLabel, rank, page);
    pf::Label* games = TtfText("1100", 18.0f, kTopRight);
    Place(games, rank, kTopRight, {65, 0}, kTopLeft);
    add(NormalGamesLabel, games, page);
    pf::Label* caption = Caption("GAMES", 11.0f, kTopRight);
    Place(caption, games, kBottomRight, {-35, 0}, kTopLeft);
    add(NormalGamesCaption, caption, page);

    pf::ColorLayer* frame = Bar(kWhite, 225.0f, 25.0f, kTopLeft);
    Place(frame, rankIcon, kTopLeft, {0, -70}, kTopLeft);
    add(ExpBarFrame, frame, page);
    // Starts with no width and no height, unlike the league's point bar. Whoever fills it has to
    // set both, as a width alone would still show nothing.
    pf::ColorLayer* bar = Bar(kTormo, 0.0f, 0.0f, kMiddleLeft);
    bar->setPosition(pf::Float2(2.0f, 3.0f));
    add(ExpBar, bar, frame);
    pf::Label* exp = TtfText("EXP 10000", 14.0f, kBottomLeft, kWhite);
    exp->enableOutline(kTormo, 2);
    exp->setPosition(pf::Float2(10.0f, 0.0f));
    add(ExpLabel, exp, frame);

    // The box is 190 high and the header hangs from its top edge with a height of 35, so 155
    // remain below it.
    pf::SceneNode* heroes = Box(290.0f, 190.0f);
    heroes->setAnchorPoint(kTopLeft);
    Place(heroes, holder, kTopLeft, {0, -10}, kTopLeft);
    add(HeroRankBox, heroes, page);
    pf::SceneNode* header = Box(290.0f, 35.0f);
    header->setAnchorPoint(kTopLeft);
    header->setPosition(pf::Float2(0.0f, 190.0f));
    add(HeroRankHeader, header, heroes);
    pf::ImageNode* headerIcon = Image(kUi, {137, 74, 29, 29});
    Place(headerIcon, header, kBottomLeft, {10, 3}, kBottomLeft, true);
    add(HeroRankHeaderIcon, headerIcon, header);
}

// Laid out like the star league page, but with a mode icon where that page has the grade, and with
// no draw row and no bar.
void UILobbyRanking::createBombModePage(int index)
{
    pf::SceneNode* page = GetInfoPage(index);
    if (page == nullptr)
        return;
    auto add = [this](Key key, pf::SceneNode* node, pf::SceneNode* parent)
    {
        Register(key, node);
        parent->addChild(node);
    };

    pf::ImageNode* mode = ModeIcon();
    // Overrides the default position from ModeIcon, so the icon takes the spot that the grade icon
    // has on the star league and normal game pages.
    mode->setPosition(pf::Float2(40.0f, -30.0f));
    add(BombModeIcon, mode, page);
    pf::ImageNode* rankIcon = RankIcon();
    Place(rankIcon, mode, kTopLeft, {65, 0}, kTopLeft);
    add(BombRankIcon, rankIcon, page);
    pf::Label* rank = TtfText(kNoRank, 18.0f, kTopLeft);
    Place(rank, rankIcon, kTopRight, {15, 0}, kTopLeft);
    add(BombRankLabel, rank, page);
    pf::Label* games = TtfText("1100", 18.0f, kTopRight);
    Place(games, rank, kTopRight, {70, 0}, kTopLeft);
    add(BombGamesLabel, games, page);
    pf::Label* caption = Caption("GAMES", 11.0f, kTopLeft);
    Place(caption, games, kBottomLeft, {12, 0}, kTopLeft);
    add(BombGamesCaption, caption, page);

    pf::SceneNode* box = Box(290.0f, 180.0f);
    Place(box, mode, kTopLeft, {0, 0}, kTopLeft);
    add(BombRecordBox, box, page);
    // Win, loss and ratio stand 33 apart at y = 98, 65 and 32, higher than on the star league
    // page, which leaves space for the three extra rows below.
    add(BombWinIcon, WinIcon({5, 98}), box);
    add(BombLossIcon, LossIcon({5, 65}), box);
    add(BombRatioIcon, RatioIcon({5, 32}), box);
    add(BombWinLabel, Value("99999", {115, 98}), box);
    add(BombLossLabel, Value("9999999", {115, 65}), box);
    add(BombRatioLabel, Value("0.99", {115, 32}), box);

    // Ties together what one extra row needs: the keys of its two labels, the id of its caption in
    // the language table and its height in the box.
    struct Stat
    {
        Key caption;
        Key value;
        int text;
        float y;
    };
    // The rows keep the spacing of 33. The text ids have a gap after 433, so they are listed one
    // by one and can't be counted up from the first.
    const Stat stats[] = {{BombStat1Caption, BombStat1Label, 432, -15.0f},
                          {BombStat2Caption, BombStat2Label, 433, -48.0f},
                          {BombStat3Caption, BombStat3Label, 440, -81.0f}};
    for (const Stat& stat : stats)
    {
        // The caption is looked up while the page is built, so the language data has to be loaded
        // by then.
        pf::Label* name = Caption(ReferenceManager::Language.GetString(stat.text), 16.0f, kTopLeft);
        name->setPosition(pf::Float2(5.0f, stat.y));
        add(stat.caption, name, box);
        pf::Label* value = TtfText("0", 16.0f, kTopLeft);
        // Anchored on the left at 125, so these values grow to the right, whereas the record
        // values above end at 115. The 3 added to y lifts the number slightly above its caption's
        // top edge.
        value->setPosition(pf::Float2(125.0f, stat.y + 3.0f));
        add(stat.value, value, box);
    }
}
