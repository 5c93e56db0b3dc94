// The rows of the ranking list, one per record of a top list: place, flag, grade, medal, nickname,
// score, and the player's hero drawn into the row's own square.
#include "UI/Ranking/UILobbyRanking.h"

#include "App/CommonFunc.h"
#include "Clan/GuildMgr.h"
#include "Cloud/CharData.h"
#include "Ranking/LeagueGrade.h"
#include "Ranking/RankingRecords.h"
#include "System/Animate3DExtends.h"
#include "UI/Foundation/CommonUI.h"
#include "UI/Ranking/UILobbyRankingParts.h"
#include "UtilFunction/UtilChar.h"
#include "UtilFunction/UtilCharSprite.h"

#include "pf/Actions.h"
#include "pf/Extras.h"
#include "pf/Model3D.h"

#include <cstdio>

using namespace rankingui;

namespace
{
// The panel and its frame both take this height, so the frame covers the row exactly.
constexpr float kRowHeight = 65.0f;
// These two values of m_eBRSort mark the sort orders whose scores arrive multiplied by 100 and are
// shown with two decimals.
constexpr int kBRSortHundredthsA = 1;
constexpr int kBRSortHundredthsB = 3;

// What every row shows, from whichever record it is made of.
struct RowFields
{
    int place = 0;
    std::uint8_t country = 0;
    // Must be set before BuildRow, which scales and places it without a null check. The makers
    // below pass it through Image, which puts an empty node where a picture failed to load.
    pf::ImageNode* grade = nullptr;
    std::uint8_t medal = 0;
    bool hasMedal = true;      // bomb rows have no medal
    char* nickname = nullptr;  // the record's own buffer: an empty one becomes "no name" there
    pf::Float2 nicknameOffset; // from the grade's middle-right
    std::string score;
    float scoreRise = 0.0f; // above the grade's centre
    std::uint8_t hero = 0;
    int weapon = 0;
    // Pieces a record does not carry stay 0; a league record fills only the first two.
    int costume[5] = {};
    bool animate = false;
};

pf::Label* FilteredName(const std::string& text)
{
    // The label gets its text before it has a filter, so the same text is set again once the
    // filter is attached. Without a filter the label keeps the text as given, and an empty text
    // needs no second pass.
    pf::Label* label = Colored(System(text, 20.0f, pf::Extent2(200.0f, 50.0f), pf::TextHAlignment::Center,
                                      pf::TextVAlignment::Center),
                               kTormo);
    if (pf::IStringFilter* filter = CommonUI::GetStringFilterImpl())
    {
        label->setStringFilter(filter);
        if (!text.empty())
            label->setString(text);
    }
    return label;
}

template <class Record> void CopyCostume(const Record& record, RowFields& fields)
{
    // Only the low byte of the hero number is kept, so 0x0103 would give hero 3.
    fields.hero = static_cast<std::uint8_t>(record.usHero & 0xFF);
    fields.weapon = record.btWeapon;
    for (int i = 0; i < 5; ++i)
        fields.costume[i] = record.btCostume[i];
}

std::string Unsigned(unsigned int value)
{
    // Sixteen characters hold the longest 32-bit value, 4294967295, with its terminator. The int
    // version, Format, would print values above 2147483647 as negative.
    char text[16];
    std::snprintf(text, sizeof(text), "%u", value);
    return text;
}

std::string Hundredths(float value)
{
    char text[32];
    std::snprintf(text, sizeof(text), "%.02f", value);
    return text;
}

// Builds the row; the pieces a row kind adds afterwards are placed from the returned widgets.
struct Row
{
    // Parent of the three widgets below, which are plain pointers to its children and are usable
    // only while it lives.
    pf::Panel* panel = nullptr;
    pf::Label* place = nullptr;
    pf::ImageNode* grade = nullptr;
    pf::Label* score = nullptr;
};

// Lays the row out from left to right, each piece measured from one already placed: number, flag,
// grade, then medal and nickname. That order matters, since a piece placed before its base would
// be measured from the wrong spot. The fields are not const because the nickname buffer may be
// written to.
Row BuildRow(float width, RowFields& f)
{
    Row row;
    row.panel = pf::Panel::create();
    row.panel->setContentSize(pf::Extent2(width, kRowHeight));

    pf::NineSliceImage* frame = NineSlice(kRowFrame);
    frame->setContentSize(pf::Extent2(width, kRowHeight));
    frame->setAnchorPoint(kBottomLeft);
    frame->setPosition(pf::Float2::ZERO);
    row.panel->addChild(frame);

    row.place = Colored(Ttf(Format("%d", f.place), kArchivo, 24.0f), kTormo);
    row.place->setName("Place");
    Place(row.place, row.panel, kMiddleLeft, {35, 0}, kMiddle, true);
    row.panel->addChild(row.place);

    pf::ImageNode* flag = Image(Common::GetFlagSprite(f.country));
    flag->setName("Flag");
    // Measured from the number's middle and not its right edge, so the flags stay in one column
    // whether the place is 7 or 100.
    Place(flag, row.place, kMiddle, {35, 0}, kMiddleLeft);
    row.panel->addChild(flag);

    row.grade = f.grade;
    row.grade->setName("Grade");
    row.grade->setScale(0.7f);
    Place(row.grade, flag, kMiddleRight, {5, 0}, kMiddleLeft);
    row.panel->addChild(row.grade);

    // Medal 0 means that none is worn. The nickname is measured from the grade, not from the
    // medal, so names line up with or without one.
    if (f.hasMedal && f.medal != 0)
    {
        pf::ImageNode* medal = Image(Common::GetMedalSprite(f.medal));
        medal->setName("Medal");
        medal->setScale(0.5f);
        Place(medal, row.grade, kMiddleRight, {-10, 0}, kMiddleLeft);
        row.panel->addChild(medal);
    }

    // Has to come before the label is made, because it fills the buffer that the label's text is
    // read from.
    UtilChar::CheckEmptyAndThenInsertDefaultNickname(f.nickname);
    pf::Label* nickname = FilteredName(f.nickname);
    nickname->setName("Nickname");
    Place(nickname, row.grade, kMiddleRight, f.nicknameOffset, kMiddleLeft);
    row.panel->addChild(nickname);

    row.score = Colored(Ttf(f.score, kArchivo, 20.0f, pf::Extent2(150.0f, 20.0f), pf::TextHAlignment::Center,
                            pf::TextVAlignment::Center),
                        kTormo);
    row.score->setName("Score");
    // The anchor is the middle of a 150 wide box. In a row 800 wide the centre is at 617.5 and the
    // box runs from 542.5 to 692.5, with the hero's picture to its right.
    row.score->setPosition(pf::Float2(width - 182.5f, row.grade->getPosition().y + f.scoreRise));
    row.panel->addChild(row.score);
    return row;
}

// Draws the hero's 3D model into a 100 by 100 canvas that sits in the row like a picture. If the
// canvas cannot be made, the row is still usable and just has no hero.
void AttachHero(Row& row, float width, const RowFields& f)
{
    pf::OffscreenCanvas* view = pf::OffscreenCanvas::create(100, 100, pf::PixelFormat::RGBA8888,
                                                            pf::DepthStencilFormat::Depth24Stencil8);
    if (view == nullptr)
        return;
    view->setName("HeroView");
    view->setKeepMatrix(true);
    view->setAutoDraw(true);
    // Colour and depth are both cleared: the transparent colour lets the row's frame show around
    // the hero, and depth 1 is the farthest value, so nothing from an earlier drawing hides the
    // model.
    view->setClearFlags(pf::OffscreenCanvas::kClearColor | pf::OffscreenCanvas::kClearDepth);
    view->setClearColor(pf::RgbaF(0.0f, 0.0f, 0.0f, 0.0f));
    view->setClearDepth(1.0f);
    view->setAnchorPoint(kMiddle);
    view->setPosition(pf::Float2(width - 70.0f, 5.0f));
    row.panel->addChild(view);

    pf::ModelNode* model = pf::ModelNode::create(kHeroModel);
    if (model == nullptr)
        model = pf::ModelNode::create();
    model->setName("HeroModel");
    model->setRotation3D(pf::Float3{0.0f, 0.0f, 0.0f});
    model->setPosition3D(pf::Float3{0.0f, 0.0f, 0.0f});
    model->setScale(3.0f);
    model->setLightMask(8);
    pf::Clip3D* pose = Cloud::CharData::GetLobbyRifleAnimation();
    UtilCharSprite::UpdateSprite(model, 0, f.hero, f.weapon, 0, 0, f.costume, pose,
                                 UtilCharSprite::RepeatForever, false, 1);
    // The clip uses the same pose that UpdateSprite was given. When it cannot be created, the
    // action is left out and the model is still added.
    if (f.animate)
        if (Animate3DExtends* clip = Animate3DExtends::create(pose))
            model->runAction(pf::RepeatForever::create(clip));
    view->addChild(model);
    // Comes after the model is added, so that the flag for children reaches it as well.
    view->setCameraMask(1, true);
}
} // namespace

// A null record gives no row, so the caller must expect null. An empty nickname is replaced in the
// record itself, because the row works on its buffer.
pf::Panel* UILobbyRanking::CreateRank(TopInfor* record, int place)
{
    if (record == nullptr)
        return nullptr;
    RowFields f;
    f.place = place;
    f.country = record->btCountry;
    f.grade = Image(Common::GetGradeSprite(record->btGrade));
    f.medal = record->btMedal;
    f.nickname = record->szNickname;
    f.nicknameOffset = {70, 0};
    f.score = Unsigned(record->uExp);
    f.scoreRise = 15.0f;
    f.animate = true;
    CopyCostume(*record, f);

    const float width = Get<pf::ListView>(RankList)->getContentSize().width;
    Row row = BuildRow(width, f);
    // Each count becomes a float before the sum, so two large unsigned values cannot wrap around.
    const float kills = static_cast<float>(record->uKill) + static_cast<float>(record->uAssist);
    // With 10 kills, 5 assists and 4 deaths this is 15 / 4 = 3.75. With no deaths the sum itself
    // is shown, 15.00, which avoids dividing by zero.
    const float kda = record->uDeath == 0 ? kills : kills / static_cast<float>(record->uDeath);
    pf::Label* ratio = Colored(Ttf(Hundredths(kda), kArchivo, 17.0f, pf::Extent2(100.0f, 20.0f),
                                   pf::TextHAlignment::Center, pf::TextVAlignment::Center),
                               kWhite);
    ratio->setName("KDA");
    ratio->enableOutline(kTormo, 1);
    // Hangs under the score, which scoreRise lifted by 15 to make room for it.
    Place(ratio, row.score, kMiddleBottom, {0, -7}, kMiddleTop);
    row.panel->addChild(ratio);
    AttachHero(row, width, f);
    return row.panel;
}

pf::Panel* UILobbyRanking::CreateRank(TopBRInfor* record, int place)
{
    if (record == nullptr)
        return nullptr;
    RowFields f;
    f.place = place;
    f.country = record->btCountry;
    f.grade = Image(Common::GetGradeSprite(record->btGrade));
    f.medal = record->btMedal;
    f.nickname = record->szNickname;
    f.nicknameOffset = {70, 0};
    const bool hundredths = m_eBRSort == kBRSortHundredthsA || m_eBRSort == kBRSortHundredthsB;
    // A stored 1234 is shown as "12.34" in the two hundredths orders and as "1234" in the others.
    f.score = hundredths ? Hundredths(static_cast<float>(record->uScore) / 100.0f) : Unsigned(record->uScore);
    CopyCostume(*record, f);

    const float width = Get<pf::ListView>(RankList)->getContentSize().width;
    Row row = BuildRow(width, f);
    AttachHero(row, width, f);
    return row.panel;
}

pf::Panel* UILobbyRanking::CreateRank(TopBombInfo* record, int place)
{
    if (record == nullptr)
        return nullptr;
    RowFields f;
    f.place = place;
    f.country = record->btCountry;
    f.grade = Image(Common::GetGradeSprite(record->btGrade));
    f.hasMedal = false;
    f.nickname = record->szNickname;
    f.nicknameOffset = {70, 0};
    f.score = Unsigned(record->uScore);
    f.scoreRise = 15.0f;
    CopyCostume(*record, f);

    const float width = Get<pf::ListView>(RankList)->getContentSize().width;
    Row row = BuildRow(width, f);
    AttachHero(row, width, f);
    return row.panel;
}

pf::Panel* UILobbyRanking::CreateRank(const LeagueMatch::Ranking::Data& record, int place)
{
    // The record stays as the server sent it; the row writes "no name" into its own copy.
    char nickname[sizeof(record.szNickname)] = {};
    // The precision limits how much is read, so a name that fills its field without a terminator
    // still ends properly in the copy.
    std::snprintf(nickname, sizeof(nickname), "%.*s", static_cast<int>(sizeof(nickname) - 1),
                  record.szNickname);
    char clanName[sizeof(record.szGuildName)] = {};
    std::snprintf(clanName, sizeof(clanName), "%.*s", static_cast<int>(sizeof(clanName) - 1),
                  record.szGuildName);

    RowFields f;
    f.place = place;
    f.country = record.btCountry;
    // The grade is worked out from the league points, unlike in the other rows, whose records
    // carry it.
    f.grade =
        Image(kBasic1, UtilGUI::GetStarLeagueGradeRect(LeagueMatch::Grade::GetGrade(record.usLeaguePoint)));
    f.medal = record.btMedal;
    // Points at the local copy, so these fields must not be kept after this function returns.
    f.nickname = nickname;
    // With a clan name the nickname moves up 15 and the clan name goes 15 below the grade's
    // middle, making two lines; without one the nickname stays centred. The 150 to the right
    // leaves space for the clan mark.
    f.nicknameOffset = clanName[0] != '\0' ? pf::Float2(150, 15) : pf::Float2(150, 0);
    f.score = Unsigned(record.usLeaguePoint);
    f.hero = record.btHero;
    f.weapon = record.btWeapon;
    f.costume[0] = record.btCostume[0];
    f.costume[1] = record.btCostume[1];

    const float width = Get<pf::ListView>(RankList)->getContentSize().width;
    Row row = BuildRow(width, f);
    if (record.uGuildNo != 0)
    {
        pf::ImageNode* mark = pf::ImageNode::create(kClanMarks);
        GuildMgr::getInstance()->setGuildMarkSprite(record.uGuildNo, record.btGuildMarkVersion, mark);
        mark = Image(mark);
        mark->setName("ClanMark");
        mark->setScale(1.2f);
        Place(mark, row.place, kMiddleRight, {190, 0}, kMiddleLeft);
        row.panel->addChild(mark);

        pf::Label* clan =
            FilteredName(clanName[0] != '\0' ? "[" + std::string(clanName) + "]" : std::string());
        clan->setName("ClanName");
        Place(clan, row.grade, kMiddleRight, {150, -15}, kMiddleLeft);
        row.panel->addChild(clan);
    }
    AttachHero(row, width, f);
    return row.panel;
}
