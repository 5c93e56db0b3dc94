/*
 * Draws the battle's score board: two panels side by side, each with a scrolling list of player
 * rows and a title bar of column icons. SetRankList picks one of three fillers by server and mode.
 * The filler empties the lists, builds each row through MakeRow, adds the numbers column by column
 * with SetKDA, puts the row into a list and lays the lists out again. The KDAGUI functions give
 * the x positions, which change on the league server, and title icons and row numbers must stay in
 * step there. A row needs its background before anything else, since that sets the height at which
 * its parts are placed.
 */
#include "UI/Game/KDAListView.h"

#include "Battle/GameScene.h"
#include "Clan/GuildMgr.h"
#include "Cloud/NetData.h"
#include "Common/UserInfoManager.h"
#include "Common/UserInfor.h"
#include "UtilFunction/UtilGUI.h"
#include "UtilFunction/UtilModeCommon.h"
#include "UtilFunction/UtilString.h"

#include "pf/Core.h"
#include "pf/Stage.h"
#include "pf/Visual2D.h"

#include <cstdio>
#include <cstring>

// The height of one row, also added to the panel and window heights: 257 + 55 = 312 for a panel
// and 335 for the window.
float fAddHeight = 55.0f;

namespace
{
constexpr const char* kAtlasUi = "ui_a8.pvr.ccz";
constexpr const char* kAtlasUi2 = "ui2_a8.pvr.ccz";
constexpr const char* kAtlasBasic1 = "basic1_a4.pvr.ccz";
constexpr const char* kAtlasBasic6 = "basic6_a4.pvr.ccz";
constexpr const char* kNumberFont = "fonts/ArchivoBlack-Regular.ttf";
constexpr const char* kNameFont = "Arial";
constexpr const char* kNickName = "NickName";
// A single bit of uState, tested with a mask, so other bits may be set at the same time.
constexpr unsigned int kStateDead = 16;
constexpr float kPanelWidth = 467.0f;
constexpr std::uint8_t kRowOpacity = 150;
// At most 36 characters between and with the brackets.
constexpr std::size_t kClanNameBytes = 34;

const pf::Rect2 kPanelSarn(0.0f, 105.0f, 114.0f, 35.0f);
const pf::Rect2 kPanelTormo(0.0f, 35.0f, 114.0f, 35.0f);
// Index 0 is used on the first side and index 1 on the second; in free-for-all both sides use
// index 0.
const pf::Rect2 kKillIcon[2] = {pf::Rect2(544.0f, 400.0f, 33.0f, 31.0f),
                                pf::Rect2(98.0f, 177.0f, 33.0f, 31.0f)};
// Indexed by side in the title bar but by team in the rows, where every team other than 1 takes
// index 0.
const pf::Rect2 kDeathIcon[2] = {pf::Rect2(577.0f, 400.0f, 33.0f, 31.0f),
                                 pf::Rect2(133.0f, 177.0f, 33.0f, 31.0f)};
const pf::Rect2 kAssistIcon(760.0f, 740.0f, 50.0f, 50.0f);
const pf::Rect2 kMvpIcon(70.0f, 220.0f, 40.0f, 20.0f);

// Chosen-hero icons of heroes 1-27 (50 x 50 each; hero 27's shows nothing).
const pf::Float2 kHeroIconOrigin[26] = {
    {680, 610}, {730, 610}, {780, 610}, {830, 610}, {680, 660}, {730, 660}, {0, 620},   {50, 620}, {100, 620},
    {890, 610}, {880, 660}, {840, 920}, {890, 920}, {0, 670},   {50, 670},  {100, 670}, {0, 720},  {50, 720},
    {100, 720}, {440, 810}, {150, 670}, {150, 720}, {170, 825}, {610, 325}, {960, 610}, {350, 0},
};

bool League()
{
    return Cloud::NetData::IsLeagueServer();
}

bool IsDead(const UserInfor& user)
{
    return (user.uState & kStateDead) != 0;
}

bool IsOwnRow(const UserInfor& user)
{
    // Without a local player record no row counts as the player's own.
    return UserInfoManager::MyClient != nullptr && UserInfoManager::MyClient->uUserSeq == user.uUserSeq;
}

// Team 1 gets the Tormo colours and every other value the Sarn colours, with a separate shade for
// the player's own row.
pf::Rgb8 TeamBackground(const UserInfor& user)
{
    const bool own = IsOwnRow(user);
    if (user.btTeam == 1)
        return own ? KDAListView::kTormoOwnColour : KDAListView::kTormoColour;
    return own ? KDAListView::kSarnOwnColour : KDAListView::kSarnColour;
}

pf::Rgb8 TeamText(const UserInfor& user)
{
    // The opposite of the background, for contrast: a team 1 row is dark (47, 22, 22) with light
    // text (236, 228, 207).
    return user.btTeam == 1 ? KDAListView::kSarnColour : KDAListView::kTormoColour;
}

pf::Rgba8 Opaque(const pf::Rgb8& c)
{
    return pf::Rgba8(c.r, c.g, c.b, 255);
}

pf::ImageNode* Image(const char* atlas, const pf::Rect2& rect)
{
    pf::ImageNode* image = pf::ImageNode::create(atlas, rect);
    // An empty image stands in for one that cannot be made, so callers can place and scale the
    // result without a check.
    return image != nullptr ? image : pf::ImageNode::create();
}

pf::Label* NameLabel(const std::string& text, float size, const pf::Rgb8& colour)
{
    // The label starts empty so that the filter is in place before the text is set.
    pf::Label* label = pf::Label::createWithSystemFont("", kNameFont, size);
    label->setStringFilter(CommonUI::GetStringFilterImpl());
    label->setString(text);
    label->setTextColor(Opaque(colour));
    // Drawn at half scale, so a font size of 36 appears as 18.
    label->setScale(0.5f);
    return label;
}
} // namespace

const pf::Rgb8 KDAListView::kSarnColour(236, 228, 207);
const pf::Rgb8 KDAListView::kTormoColour(47, 22, 22);
const pf::Rgb8 KDAListView::kSarnOwnColour(193, 186, 186);
const pf::Rgb8 KDAListView::kTormoOwnColour(109, 53, 53);

// ---- Layout constants ----

namespace KDAGUI
{
float GetIconOffset()
{
    return 2.0f;
}
float GetGradePositionX()
{
    return 55.0f;
}
float GetMedalPositionX()
{
    // League rows carry no flag or grade, so the medal takes the left edge and the parts after it
    // move left too.
    return League() ? GetIconOffset() : 91.0f;
}
float GetGuildMarkPositionX()
{
    return League() ? 55.0f : 145.0f;
}
float GetNickNamePositionX()
{
    return League() ? 145.0f : 240.0f;
}
float GetLeagueMatchGrade()
{
    return 260.0f;
}
float GetChoosedCharacter()
{
    return 310.0f;
}
float GetTitleRootX()
{
    // The x of the first number. The league starts 40 further right, as it has one column fewer
    // and so ends at the same place.
    return League() ? 355.0f : 315.0f;
}
float GetKDALabelSize()
{
    // The step between number columns. It equals the 40 between the title icons, so change both
    // together.
    return 40.0f;
}
float GetTitleBGSize()
{
    return League() ? 130.0f : 180.0f;
}
float GetTitleBGPositionX()
{
    return League() ? 400.0f : 380.0f;
}
float GetKillIconPositionX()
{
    // Measured inside the title bar. In the normal layout the bar's left edge is at 380 - 90 =
    // 290, so the kill icon is at 320 from the panel, close to the numbers at 315 + 2.
    return League() ? 25.0f : 30.0f;
}
float GetDeathIconPositionX()
{
    return GetKillIconPositionX() + 40.0f;
}
// The league has no death column: its assists follow the kills.
float GetAssistIconPositionX()
{
    // 110 with the death column and 65 in the league.
    return (League() ? GetKillIconPositionX() : GetDeathIconPositionX()) + 40.0f;
}
float GetMVPIconPositionX()
{
    return GetAssistIconPositionX() + 40.0f;
}
} // namespace KDAGUI

// ---- Rows ----

KDAListItem* KDAListItem::create()
{
    auto* item = pf::Create<KDAListItem>();
    item->init();
    // Two different methods: init is the base set-up, while Init sets the x of the first number.
    // SetKDA depends on the second.
    item->Init();
    return item;
}

bool KDAListItem::Init()
{
    m_fNextNumberX = KDAGUI::GetTitleRootX();
    return true;
}

void KDAListItem::PlaceAt(pf::SceneNode* node, float x)
{
    // Uses the row centre, which is 0 until SetBackGroundColor has run.
    node->setPosition(pf::Float2(x, m_fRowCentre));
    addChild(node);
}

void KDAListItem::SetBackGroundColor(const pf::Extent2& size, const pf::Rgb8& colour)
{
    setBackGroundColorType(BackgroundColorType::Solid);
    setBackGroundColor(colour);
    setBackGroundColorOpacity(kRowOpacity);
    setContentSize(size);
    setTouchEnabled(false);
    // For the 55-unit rows this is 27.5.
    m_fRowCentre = size.height * 0.5f;
}

void KDAListItem::SetDeathIcon(unsigned char team)
{
    pf::ImageNode* icon = Image(kAtlasUi, kDeathIcon[team == 1 ? 1 : 0]);
    // In the league the icon takes the place of the hero icon at 310. Elsewhere it goes to 72.5,
    // in the middle of the space that flag, grade and medal leave free.
    PlaceAt(icon, League() ? KDAGUI::GetChoosedCharacter() : KDAGUI::GetGuildMarkPositionX() * 0.5f);
}

void KDAListItem::SetFlag(unsigned char country)
{
    pf::ImageNode* flag = Image(kAtlasBasic1, UtilGUI::GetFlagRect(country));
    flag->setAnchorPoint(pf::Float2(0.0f, 0.5f));
    PlaceAt(flag, KDAGUI::GetIconOffset());
}

void KDAListItem::SetGrade(unsigned char grade)
{
    pf::ImageNode* image = Image(kAtlasBasic1, UtilGUI::GetNormalGradeRect(grade));
    image->setAnchorPoint(pf::Float2(0.0f, 0.5f));
    image->setScale(0.6f);
    PlaceAt(image, KDAGUI::GetGradePositionX() + KDAGUI::GetIconOffset());
}

void KDAListItem::SetMedal(unsigned char medal)
{
    // The record holds id + 1; ids past the medal table show nothing.
    if (medal == 0 || medal - 1 >= GameScene::kMedalCount)
        return;
    const unsigned char id = static_cast<unsigned char>(medal - 1);
    pf::ImageNode* image = Image(kAtlasBasic6, UtilGUI::GetMedalRect(id));
    image->setAnchorPoint(pf::Float2(0.0f, 0.5f));
    image->setScale(0.4f);
    PlaceAt(image, KDAGUI::GetMedalPositionX() + KDAGUI::GetIconOffset());

    // The label is a child of the medal image, so it shrinks with it: size 24 at scale 0.4 appears
    // as 9.6.
    pf::Label* label = pf::Label::createWithTTF(GameScene::GetMedalLabel(id), kNumberFont, 24.0f);
    label->setTextColor(Opaque(KDAListView::kTormoColour));
    label->enableOutline(Opaque(KDAListView::kSarnColour), 2);
    label->setAnchorPoint(pf::Float2(0.0f, 1.0f));
    label->setPosition(pf::Float2(3.0f, image->getContentSize().height + 3.0f));
    label->setTag(0);
    image->addChild(label);
}

void KDAListItem::SetNickName(const std::string& text, const pf::Rgb8& colour)
{
    pf::Label* label = NameLabel(text, 36.0f, colour);
    // SetClanName finds the nickname label by this name.
    label->setName(kNickName);
    PlaceAt(label, KDAGUI::GetNickNamePositionX());
}

// Has to follow SetNickName. Without a nickname label or a clan name it does nothing, and the
// nickname stays centred in the row.
void KDAListItem::SetClanName(const std::string& text, const pf::Rgb8& colour)
{
    pf::SceneNode* nick = getChildByName(kNickName);
    if (nick == nullptr || text.empty())
        return;
    // Makes room for two lines: in a 55-unit row the nickname goes up to 37.5 and the clan name
    // sits 18 lower, at 19.5.
    nick->setPosition(pf::Float2(KDAGUI::GetNickNamePositionX(), m_fRowCentre + 10.0f));

    // Holds 34 bytes of name, two brackets and the closing zero, 37 in all.
    char bracketed[40];
    std::snprintf(bracketed, sizeof bracketed, "[%s]",
                  Korvanta::Util::String::CutUtf8(text, kClanNameBytes).c_str());
    // Counts the bytes of the full name, not of the cut one. A name of 20 bytes gets size 30 and
    // no shift, one of 23 gets 26 and no shift, and one of 30 gets 26 and a shift of 5.
    const std::size_t bytes = text.size();
    const float size = bytes <= 21 ? 30.0f : 26.0f;
    const float shift = bytes >= 25 ? 5.0f : 0.0f;
    pf::Label* label = NameLabel(bracketed, size, colour);
    label->enableBold();
    label->setPosition(pf::Float2(nick->getPositionX() + shift, nick->getPositionY() - 18.0f));
    addChild(label);
}

void KDAListItem::SetNickWithClanName(const std::string& nickname, const pf::Rgb8& nickColour,
                                      const std::string& clanName, const pf::Rgb8& clanColour)
{
    SetNickName(nickname, nickColour);
    SetClanName(clanName, clanColour);
}

void KDAListItem::SetCostomGuildMark(pf::Texture* texture)
{
    pf::ImageNode* mark = pf::ImageNode::createWithTexture(texture, pf::Rect2(0.0f, 0.0f, 32.0f, 32.0f));
    if (mark == nullptr)
        return;
    PlaceAt(mark, KDAGUI::GetGuildMarkPositionX());
}

void KDAListItem::SetNormalGuildMark(unsigned int clanId, unsigned char markVersion)
{
    GuildMgr* clans = GuildMgr::getInstance();
    if (clans == nullptr)
        return;
    pf::ImageNode* mark = nullptr;
    // The mark is passed by reference and filled by the clan manager; if it is still null
    // afterwards, the row has no mark.
    clans->setGuildMarkSprite(clanId, markVersion, mark);
    if (mark != nullptr)
        PlaceAt(mark, KDAGUI::GetGuildMarkPositionX());
}

void KDAListItem::SetLeagueMatchGrade(unsigned char grade)
{
    pf::ImageNode* image = Image(kAtlasBasic1, UtilGUI::GetStarLeagueGradeRect(grade));
    image->setScale(0.65f);
    PlaceAt(image, KDAGUI::GetLeagueMatchGrade());
}

void KDAListItem::SetChoosedCharacter(unsigned char heroIndex)
{
    // The index counts from 0. The origin table ends at index 25, so 26 is given an empty
    // rectangle below instead of being looked up, and higher values are refused here.
    if (heroIndex > 26)
        return;
    // Hero 27 has an empty rectangle.
    const pf::Rect2 rect =
        heroIndex == 26 ? pf::Rect2()
                        : pf::Rect2(kHeroIconOrigin[heroIndex].x, kHeroIconOrigin[heroIndex].y, 50.0f, 50.0f);
    PlaceAt(Image(kAtlasUi, rect), KDAGUI::GetChoosedCharacter());
}

// Each call fills the next column, so the order of the calls decides what stands under which title
// icon. Normal rows use x 315, 355, 395 and 435; league rows use 355, 395 and 435.
void KDAListItem::SetKDA(int value, unsigned char colourFlag)
{
    char text[16];
    // 16 bytes hold the longest 32-bit value, 11 characters with its sign, and the closing zero.
    std::snprintf(text, sizeof text, "%d", value);
    pf::Label* label = pf::Label::createWithTTF(text, kNumberFont, 18.0f);
    label->setTextColor(Opaque(colourFlag == 1 ? KDAListView::kSarnColour : KDAListView::kTormoColour));
    PlaceAt(label, m_fNextNumberX);
    m_fNextNumberX += KDAGUI::GetKDALabelSize();
}

// ---- The window ----

KDAListView* KDAListView::FindOrMake(CommonScene* scene)
{
    return FindOrCreate<KDAListView>(scene, nullptr);
}

bool KDAListView::createUIByProgramer()
{
    const float width = pf::Stage::Get().getVisibleSize().width;
    // Set before the panels are made, because the second panel is placed from the window's width.
    setContentSize(pf::Extent2(width, fAddHeight + 280.0f));
    setOpacity(100);
    m_fNextPanelX = 0.0f;
    // The vectors get both entries first, since the methods called in the loop write to them by
    // side.
    m_vecListView.assign(2, nullptr);
    m_vecBackGround.assign(2, nullptr);
    m_vecTitleBG.assign(2, nullptr);
    for (int side = 0; side < 2; ++side)
    {
        // The background comes first because the list and the title bar take their positions from
        // it, and the title bar comes before the icons because they are added to it.
        CreateBackGround(side);
        CreateListView(side);
        CreateTitleBG(side);
        CreateKillIcon(side);
        CreateAssistIcon(side);
        CreateMvpPointIcon(side);
        if (!League())
            CreateDeathIcon(side);
    }
    return true;
}

void KDAListView::CreateBackGround(int side)
{
    // In free-for-all there are no teams to tell apart, so both panels look the same.
    const bool sarn = side == 0 || UtilModeCommon::IsFreeForAll();
    pf::NineSliceImage* panel = pf::NineSliceImage::create(kAtlasUi, sarn ? kPanelSarn : kPanelTormo);
    if (panel == nullptr)
        panel = pf::NineSliceImage::create();
    panel->setOpacity(150);
    panel->setContentSize(pf::Extent2(kPanelWidth, fAddHeight + 257.0f));
    panel->setAnchorPoint(pf::Float2(0.0f, 0.0f));
    // The second panel is placed from the right edge. With a width of 1280 it starts at 1280 - 467
    // - 15 + 5 = 803 and ends at 1270, 10 short of the edge.
    if (side == 1)
        m_fNextPanelX = getContentSize().width - kPanelWidth - 15.0f;
    panel->setPosition(pf::Float2(m_fNextPanelX + 5.0f, 10.0f));
    addChild(panel);
    m_vecBackGround[side] = panel;
}

void KDAListView::CreateListView(int side)
{
    const pf::NineSliceImage* panel = m_vecBackGround[side];
    pf::ListView* list = pf::ListView::create();
    list->setDirection(pf::ListView::Direction::Vertical);
    list->setTouchEnabled(true);
    list->setBounceEnabled(true);
    list->setAnchorPoint(pf::Float2(0.0f, 0.0f));
    // Slightly smaller than the panel, leaving 2 units on each side and, with a height of 282 in a
    // panel of 312, space below and above.
    list->setContentSize(pf::Extent2(463.0f, panel->getContentSize().height - 30.0f));
    list->setPosition(pf::Float2(panel->getPositionX() + 2.0f, panel->getPositionY() + 4.0f));
    list->setScrollBarPositionFromCorner(pf::Float2(7.0f, 7.0f));
    list->setGravity(pf::ListView::Gravity::Top);
    list->setItemsMargin(2.0f);
    addChild(list);
    m_vecListView[side] = list;
}

void KDAListView::CreateTitleBG(int side)
{
    const pf::NineSliceImage* panel = m_vecBackGround[side];
    pf::SceneNode* bar = pf::SceneNode::create();
    bar->setAnchorPoint(pf::Float2(0.5f, 0.0f));
    bar->setContentSize(pf::Extent2(KDAGUI::GetTitleBGSize(), 40.0f));
    // The bar stands on the panel's top edge and is centred on the given x, as its anchor is at
    // the middle of its bottom.
    bar->setPosition(pf::Float2(panel->getPositionX() + KDAGUI::GetTitleBGPositionX(),
                                panel->getPositionY() + panel->getContentSize().height));
    addChild(bar);
    m_vecTitleBG[side] = bar;
}

void KDAListView::AddTitleIcon(int side, const char* atlas, const pf::Rect2& rect, float x, float scale)
{
    pf::ImageNode* icon = Image(atlas, rect);
    // Half of the bar's height of 40.
    icon->setPosition(pf::Float2(x, 20.0f));
    icon->setScale(scale);
    m_vecTitleBG[side]->addChild(icon);
}

void KDAListView::CreateKillIcon(int side)
{
    const int look = UtilModeCommon::IsFreeForAll() ? 0 : side;
    AddTitleIcon(side, kAtlasUi, kKillIcon[look], KDAGUI::GetKillIconPositionX(), 0.9f);
}

void KDAListView::CreateDeathIcon(int side)
{
    const int look = UtilModeCommon::IsFreeForAll() ? 0 : side;
    AddTitleIcon(side, kAtlasUi, kDeathIcon[look], KDAGUI::GetDeathIconPositionX(), 0.9f);
}

void KDAListView::CreateAssistIcon(int side)
{
    AddTitleIcon(side, kAtlasUi2, kAssistIcon, KDAGUI::GetAssistIconPositionX(), 0.6f);
}

void KDAListView::CreateMvpPointIcon(int side)
{
    AddTitleIcon(side, kAtlasUi, kMvpIcon, KDAGUI::GetMVPIconPositionX(), 0.9f);
}

// Removes the rows only; the lists, panels and title bars stay for the next filling.
void KDAListView::RemoveAllListView()
{
    for (pf::ListView* list : m_vecListView)
        if (list != nullptr)
            list->removeAllItems();
}

void KDAListView::ScrollReset()
{
    // Called after filling, so that the new rows are laid out at once.
    for (pf::ListView* list : m_vecListView)
        if (list != nullptr)
            list->doLayout();
}

void KDAListView::SetRankList(const std::vector<UserInfor*>& users)
{
    // The league is tested first, so it keeps its own layout in every mode. The free-for-all list
    // is used on the default server alone; elsewhere that mode gets the team list.
    if (League())
        SetLeagueMatchRankList(users);
    else if (Cloud::NetData::IsDefaultServer() && UtilModeCommon::IsFreeForAll())
        SetFreeForAllRankList(users);
    else
        SetNormalList(users);
}

KDAListItem* KDAListView::MakeRow(const UserInfor& user, const pf::Rgb8& background,
                                  const pf::Rgb8& textColour, unsigned char deathTeam, bool flagAndGrade)
{
    KDAListItem* row = KDAListItem::create();
    // Must stay the first call on the row: it sets the centre height that the parts below are
    // placed at.
    row->SetBackGroundColor(pf::Extent2(470.0f, fAddHeight), background);
    if (flagAndGrade)
    {
        // For a dead player the death icon replaces the flag, grade and medal. League rows pass
        // false for flagAndGrade and add their death icon themselves.
        if (IsDead(user))
            row->SetDeathIcon(deathTeam);
        else
        {
            row->SetFlag(user.btCountry);
            row->SetGrade(user.btGrade);
            if (user.btMedal != 0)
                row->SetMedal(user.btMedal);
        }
    }
    else if (user.btMedal != 0)
        row->SetMedal(user.btMedal);
    if (user.uGuildNo != 0)
    {
        // A clan's own texture is preferred; otherwise the mark is asked for by clan number and
        // version.
        if (user.pGuildMark)
            row->SetCostomGuildMark(user.pGuildMark.get());
        else
            row->SetNormalGuildMark(user.uGuildNo, user.btGuildMarkVersion);
    }
    row->SetNickWithClanName(user.szNickname, textColour, user.szGuildName, textColour);
    return row;
}

void KDAListView::SetNormalList(const std::vector<UserInfor*>& users)
{
    // An empty list returns before the lists are cleared, so the rows shown so far remain. The
    // other two fillers clear them in that case.
    if (users.empty() || UserInfoManager::MyClient == nullptr)
        return;
    RemoveAllListView();
    for (const UserInfor* user : users)
    {
        if (user == nullptr)
            continue;
        KDAListItem* row = MakeRow(*user, TeamBackground(*user), TeamText(*user), user->btTeam, true);
        // The same order as the title icons: kills, deaths, assists, score.
        for (int value : {static_cast<int>(user->uKill2), static_cast<int>(user->uDeath2),
                          static_cast<int>(user->uAssist2), static_cast<int>(user->uScore)})
            row->SetKDA(value, user->btTeam);
        // A row of neither team is made and dropped: it goes with the release pool.
        if (user->btTeam <= 1)
            m_vecListView[user->btTeam]->pushBackCustomItem(row);
    }
    ScrollReset();
}

void KDAListView::SetFreeForAllRankList(const std::vector<UserInfor*>& users)
{
    if (UserInfoManager::MyClient == nullptr)
        return;
    RemoveAllListView();
    // Counts the rows made, not the places in the input, so null entries do not use up a place.
    int index = 0;
    for (const UserInfor* user : users)
    {
        if (user == nullptr)
            continue;
        const pf::Rgb8 background = IsOwnRow(*user) ? kSarnOwnColour : kSarnColour;
        KDAListItem* row = MakeRow(*user, background, kTormoColour, 0, true);
        for (int value : {static_cast<int>(user->uKill2), static_cast<int>(user->uDeath2),
                          static_cast<int>(user->uAssist2), static_cast<int>(user->uScore)})
            row->SetKDA(value, 0);
        // The first five rows go left and the rest right, in the order given: eight players make
        // five and three.
        m_vecListView[index < 5 ? 0 : 1]->pushBackCustomItem(row);
        ++index;
    }
    ScrollReset();
}

void KDAListView::SetLeagueMatchRankList(const std::vector<UserInfor*>& users)
{
    if (UserInfoManager::MyClient == nullptr)
        return;
    RemoveAllListView();
    for (const UserInfor* user : users)
    {
        if (user == nullptr)
            continue;
        KDAListItem* row = MakeRow(*user, TeamBackground(*user), TeamText(*user), user->btTeam, false);
        row->SetLeagueMatchGrade(user->btGrade2);
        // The death icon and the hero icon share one place, so a row gets one or the other. A
        // btChar of 0 gives no hero icon, and 1 becomes index 0.
        if (IsDead(*user))
            row->SetDeathIcon(user->btTeam);
        else if (user->btChar != 0)
            row->SetChoosedCharacter(static_cast<unsigned char>(user->btChar - 1));
        // No deaths here, matching the title bar, which has no death icon in the league.
        for (int value : {static_cast<int>(user->uKill2), static_cast<int>(user->uAssist2),
                          static_cast<int>(user->uScore)})
            row->SetKDA(value, user->btTeam);
        // There are only two lists, so the team has to be checked before it is used as an index.
        if (user->btTeam <= 1)
            m_vecListView[user->btTeam]->pushBackCustomItem(row);
    }
    ScrollReset();
}
