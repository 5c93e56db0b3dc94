// The scoreboard (scene child 26): every player of the battle in rows with flag, grade, best medal,
// clan mark, nickname with clan name and this match's kills, deaths, assists and MVP points. Two
// teams side by side, a free-for-all ranking split over both sides, or the league layout.
#pragma once

#include "UI/Foundation/CommonUI.h"

#include "pf/Widgets.h"

#include <cstdint>
#include <string>
#include <vector>

struct UserInfor;
namespace pf
{
class NineSliceImage;
class Texture;
} // namespace pf

// The row height; the panel and window heights are built from it.
extern float fAddHeight;

// Layout constants: one value on the league server, another elsewhere.
namespace KDAGUI
{
float GetIconOffset();
float GetGradePositionX();
float GetMedalPositionX();
float GetGuildMarkPositionX();
float GetNickNamePositionX();
float GetLeagueMatchGrade();
float GetChoosedCharacter();
float GetTitleRootX();
float GetKDALabelSize();
float GetTitleBGSize();
float GetTitleBGPositionX();
float GetKillIconPositionX();
float GetDeathIconPositionX();
float GetAssistIconPositionX();
float GetMVPIconPositionX();
} // namespace KDAGUI

// One row of the scoreboard.
class KDAListItem : public pf::Panel
{
public:
    static KDAListItem* create();
    bool Init();

    // A solid background of that colour at opacity 150; the row's height sets its centre.
    void SetBackGroundColor(const pf::Extent2& size, const pf::Rgb8& colour);
    void SetDeathIcon(unsigned char team);
    void SetFlag(unsigned char country);
    void SetGrade(unsigned char grade);
    // medal is the record's best medal: id + 1.
    void SetMedal(unsigned char medal);
    void SetNickName(const std::string& text, const pf::Rgb8& colour);
    // Only under an existing nickname and for a clan name that is not empty.
    void SetClanName(const std::string& text, const pf::Rgb8& colour);
    void SetNickWithClanName(const std::string& nickname, const pf::Rgb8& nickColour,
                             const std::string& clanName, const pf::Rgb8& clanColour);
    void SetCostomGuildMark(pf::Texture* texture);
    void SetNormalGuildMark(unsigned int clanId, unsigned char markVersion);
    void SetLeagueMatchGrade(unsigned char grade);
    // heroIndex is the hero number - 1; heroes above 27 get no icon.
    void SetChoosedCharacter(unsigned char heroIndex);
    // The value at the next number place; Sarn colour for flag 1, Tormo colour otherwise.
    void SetKDA(int value, unsigned char colourFlag);

    float GetNextNumberX() const { return m_fNextNumberX; }
    float GetRowCentre() const { return m_fRowCentre; }

private:
    // Places a child at x on the row's centre line.
    void PlaceAt(pf::SceneNode* node, float x);

    float m_fNextNumberX = 0.0f;
    float m_fRowCentre = 0.0f;
};

class KDAListView : public CommonUI
{
public:
    static constexpr int kRegistTag = 26;
    static constexpr std::uint8_t kRegistStyle = 8;
    static constexpr int kRegistZOrder = 600;

    static const pf::Rgb8 kSarnColour;
    static const pf::Rgb8 kTormoColour;
    static const pf::Rgb8 kSarnOwnColour;
    static const pf::Rgb8 kTormoOwnColour;

    // The scene's scoreboard, made and built when it has none; none without a scene.
    static KDAListView* FindOrMake(CommonScene* scene);

    bool createUIByProgramer() override;
    int getRegistTag() override { return kRegistTag; }
    std::uint8_t getRegistPopupStyle() override { return kRegistStyle; }
    int getRegistZOrder() override { return kRegistZOrder; }
    const char* getUIClassName() override { return "KDAListView"; }

    // By the current server and mode.
    void SetRankList(const std::vector<UserInfor*>& users);
    void SetNormalList(const std::vector<UserInfor*>& users);
    void SetFreeForAllRankList(const std::vector<UserInfor*>& users);
    void SetLeagueMatchRankList(const std::vector<UserInfor*>& users);
    void RemoveAllListView();
    void ScrollReset();

    void CreateBackGround(int side);
    void CreateListView(int side);
    void CreateTitleBG(int side);
    void CreateKillIcon(int side);
    void CreateDeathIcon(int side);
    void CreateAssistIcon(int side);
    void CreateMvpPointIcon(int side);

    pf::ListView* GetListView(int side) const
    {
        return side >= 0 && side < 2 ? m_vecListView[side] : nullptr;
    }
    pf::NineSliceImage* GetBackGround(int side) const
    {
        return side >= 0 && side < 2 ? m_vecBackGround[side] : nullptr;
    }
    pf::SceneNode* GetTitleBG(int side) const { return side >= 0 && side < 2 ? m_vecTitleBG[side] : nullptr; }

private:
    // A title icon of the side's bar at height 20.
    void AddTitleIcon(int side, const char* atlas, const pf::Rect2& rect, float x, float scale);
    // The row of a user: background, then (alive) flag, grade and medal or (dead) the death icon, the
    // clan mark and the nickname with the clan name in textColour.
    KDAListItem* MakeRow(const UserInfor& user, const pf::Rgb8& background, const pf::Rgb8& textColour,
                         unsigned char deathTeam, bool flagAndGrade);

    float m_fNextPanelX = 0.0f;
    std::vector<pf::ListView*> m_vecListView;
    std::vector<pf::NineSliceImage*> m_vecBackGround;
    std::vector<pf::SceneNode*> m_vecTitleBG;
};
