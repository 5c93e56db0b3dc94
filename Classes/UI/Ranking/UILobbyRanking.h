// The town's ranking window: a home page with the player's own standing and the top lists of the
// star league, battle royale, the heroes and bomb mode. It has no layout file; Initialize builds
// every widget in code and registers it under a value of Key.
#pragma once

#include "UI/Foundation/IUserInterface.h"

#include <cstdint>
#include <vector>

namespace pf
{
class Button;
class ColorLayer;
class ImageNode;
class Label;
class ModelNode;
class NineSliceImage;
} // namespace pf

struct TopInfor;
struct TopBRInfor;
struct TopBombInfo;
namespace LeagueMatch
{
namespace Ranking
{
struct Data;
}
} // namespace LeagueMatch

struct MyClientData;

// One hero row of the normal-game info page.
struct normalModeCharacterRankData
{
    float fX = 0.0f;
    float fY = 0.0f;
    pf::Label* pIndex = nullptr;
    pf::ImageNode* pPortrait = nullptr;
    pf::ImageNode* pGrade = nullptr;
    pf::ImageNode* pMedal = nullptr;
    pf::Label* pExp = nullptr;
    pf::Label* pKda = nullptr;
};

class UILobbyRanking : public IUserInterface
{
public:
    enum eRankingMode : std::int32_t
    {
        RANKING_HOME = 0,
        RANKING_STAR_LEAGUE = 1,
        RANKING_BATTLE_ROYAL = 2,
        RANKING_CHARACTER = 3,
        RANKING_BOMB = 4,
    };
    // Battle-royale ranking kinds 0-3; kinds 1 and 3 carry their score in hundredths.
    enum TopBRSort : std::int32_t
    {
    };
    // Bomb-mode ranking kinds 0-2.
    enum TopBombSort : std::uint8_t
    {
    };
    // Which list of a kind: everyone's, or the switch platform's.
    enum eRankingPlatform : std::int32_t
    {
        RANKING_PLATFORM_ALL = 0,
        RANKING_PLATFORM_SWITCH = 4,
        RANKING_PLATFORM_SWITCH_2 = 5,
    };

    // The keys of the widget registry; 15 and 16 are never registered.
    enum Key : std::int32_t
    {
        BackLayer = 0,
        TopBar = 1,
        ContentArea = 2,
        BackButton = 3,
        BackIcon = 4,
        HelpButton = 5,
        HomeTab = 6,
        StarLeagueTab = 7,
        StarLeagueTabLabel = 8,
        BattleRoyalTab = 9,
        BattleRoyalTabLabel = 10,
        CharacterTab = 11,
        CharacterTabLabel = 12,
        BombTab = 13,
        BombTabLabel = 14,
        LeaderboardButton = 17,
        LeaderboardIcon = 18,
        HomePage = 19,
        ListPage = 20,
        HomePanel = 21,
        ListFrame = 22,
        ListFrameIcon = 23,
        LeagueHeader = 24,
        SeasonBlock = 25,
        SeasonBadge = 26,
        RegionLabel = 27,
        SeasonCaption = 28,
        SeasonMonthLabel = 29,
        SeasonRemainTimeLabel = 30,
        SeasonYearLabel = 31,
        BRAverageHeader = 32,
        BRCountHeader = 33,
        RankList = 34,
        CharacterHeader = 35,
        HeroList = 36,
        CharacterScoreHeader = 37,
        BRSortList = 38,
        // star-league info page
        LeagueSeasonLabel = 39,
        LeagueMonthLabel = 40,
        LeagueRemainTimeLabel = 41,
        LeagueGradeIcon = 42,
        LeagueRankIcon = 43,
        LeagueRankLabel = 44,
        LeagueGamesLabel = 45,
        LeagueGamesCaption = 46,
        LeaguePointBarFrame = 47,
        LeaguePointBar = 48,
        LeaguePointLabel = 49,
        LeagueRecordBox = 50,
        LeagueWinIcon = 51,
        LeagueDrawIcon = 52,
        LeagueLossIcon = 53,
        LeagueRatioIcon = 54,
        LeagueWinLabel = 55,
        LeagueDrawLabel = 56,
        LeagueLossLabel = 57,
        LeagueRatioLabel = 58,
        // battle-royale info page (its row values are 99-110)
        BRModeIcon = 59,
        BRSoloGamesCaption = 60,
        BRSoloGamesLabel = 61,
        BRSoloColumn = 62,
        BRDuoIcon = 63,
        BRDuoGamesCaption = 64,
        BRDuoGamesLabel = 65,
        BRDuoColumn = 66,
        // normal-game info page
        NormalPage = 67,
        NormalGradeIcon = 68,
        NormalRankIcon = 69,
        NormalRankLabel = 70,
        NormalGamesLabel = 71,
        NormalGamesCaption = 72,
        ExpBarFrame = 73,
        ExpBar = 74,
        ExpLabel = 75,
        HeroRankBox = 76,
        HeroRankHeader = 77,
        HeroRankHeaderIcon = 78,
        // bomb info page
        BombModeIcon = 79,
        BombRankIcon = 80,
        BombRankLabel = 81,
        BombGamesLabel = 82,
        BombGamesCaption = 83,
        BombRecordBox = 84,
        BombWinIcon = 85,
        BombLossIcon = 86,
        BombRatioIcon = 87,
        BombWinLabel = 88,
        BombLossLabel = 89,
        BombRatioLabel = 90,
        BombStat1Caption = 91,
        BombStat1Label = 92,
        BombStat2Caption = 93,
        BombStat2Label = 94,
        BombStat3Caption = 95,
        BombStat3Label = 96,
        BombSortHeader = 97,
        BombSortList = 98,
        // row r (1-6) of the battle-royale columns: solo 97 + 2r, duo 98 + 2r
        BRSoloRow1Label = 99,
        BRDuoRow1Label = 100,
        BRSoloRow2Label = 101,
        BRDuoRow2Label = 102,
        BRSoloRow3Label = 103,
        BRDuoRow3Label = 104,
        BRSoloRow4Label = 105,
        BRDuoRow4Label = 106,
        BRSoloRow5Label = 107,
        BRDuoRow5Label = 108,
        BRSoloRow6Label = 109,
        BRDuoRow6Label = 110,
    };

    static constexpr int kHeroButtonCount = 28;
    static constexpr int kBRSortCount = 4;
    static constexpr int kBombSortCount = 3;
    static constexpr int kHomeCardCount = 4;
    static constexpr int kInfoPageCount = 4;
    // The info box's tag inside the home panel.
    static constexpr int kInfoBoxTag = 2;

    UILobbyRanking();
    ~UILobbyRanking() override;

    // Builds the window once; false (and nothing done) when it is built already.
    bool Initialize() override;
    // Asks for every list not asked for before; the others come from the store.
    void Refresh() override;
    // Always opens on the home page, over the whole visible screen.
    void Show(bool refresh) override;
    // The town HUD comes back and the ranking help closes.
    void Hide() override;

    // ---- Modes ----
    virtual std::uint8_t getRankingMode() const { return static_cast<std::uint8_t>(m_eMode); }
    // Stores the mode and runs its tab handler.
    virtual void setRankInfoType(eRankingMode mode);
    // The value becomes the sub-selection; the stored mode decides what is rebuilt.
    virtual void SelectMode(std::uint8_t mode, std::uint8_t value);
    virtual void SelectMode(TopBRSort kind);
    virtual void SelectMode(TopBombSort kind);
    virtual void SetCharRankingHome();
    virtual void SetHomeInfo();
    virtual void SetMyStarLeagueRank();
    virtual void SetMyNormalLeagueTotalRank();
    virtual void SetStarLeagueSeasonString();
    virtual void SelectCharInfo(int tab);
    virtual void updateChar();

    // Rebuild the side list and the ranking list of the current mode from the store.
    void ResetTab();
    void ResetRanking();
    bool ReqStarLeagueRankToGs(bool& loaded);
    void ReqNormalLeagueRankToGs(int hero);

    // ---- Home figures ----
    void SetStarLeagueInfoPage();
    void SetStarLeagueRemainTime(pf::Label& label);
    void SetBattleRoyalInfoPage();
    void SetBombGameInfoPage();
    void SetNormalGameInfoPage();
    // 4 when the player is in no battle-royale list.
    int getHighestBRRankKinds();
    void setHighestBRRankImage(const TopBRSort& kind);
    TopBombSort getHighestBombRankKinds();
    void setHighestBombRankImage(const TopBombSort& kind);
    void setHighestCharData(unsigned int index);
    void makeNormalModeCharList(std::vector<normalModeCharacterRankData>& rows, pf::SceneNode& parent,
                                const pf::Float2& position);
    void checkNormalModeCharList(int count, std::vector<normalModeCharacterRankData>& rows,
                                 pf::SceneNode& parent);
    static int FindBuyChar(int hero);
    static int GetHighestCharGrade();
    static int getBuyCharCount(const MyClientData& me);
    static void SetLayerColorSize(pf::ColorLayer* bar, float upper, float lower, float value);

    int GetSubSelection() const { return m_iSubSelection; }
    TopBRSort GetBRSort() const { return m_eBRSort; }
    TopBombSort GetBombSort() const { return m_eBombSort; }
    std::uint8_t GetMyLeagueRank() const { return m_btMyLeagueRank; }
    std::uint8_t GetMyTotalRank() const { return m_btMyTotalRank; }
    bool IsCharLoaded(int hero) const
    {
        return hero >= 0 && hero < kHeroButtonCount && m_vecCharLoaded[static_cast<std::size_t>(hero)];
    }
    bool IsLeagueLoaded() const { return m_bLeagueLoaded; }
    const std::vector<normalModeCharacterRankData>& GetNormalHeroRows() const { return m_vecNormalHeroRows; }
    // Shows the platform mark of a list on its node; the window builds no such node.
    void setRankButtonIcon(eRankingPlatform platform);

    // The asked-for flag of a kind in the set of platform 0 or of the switch platforms; a kind or
    // platform outside the sets answers a scratch flag that nothing reads.
    bool& IsLoadedBRRankForPlatform(eRankingPlatform platform, int kind);
    bool& IsLoadedBombRankForPlatform(eRankingPlatform platform, int kind);

    // ---- Building ----
    void createRankHome();
    void createHomeCharInfo(int index);
    void createStarLeaguePage(int index);
    void createBattleRoyalPage(int index);
    void createNormalGamePage(int index);
    void createBombModePage(int index);

    // ---- Rows of the ranking list; none for a missing record ----
    pf::Panel* CreateRank(TopInfor* record, int place);
    pf::Panel* CreateRank(TopBRInfor* record, int place);
    pf::Panel* CreateRank(TopBombInfo* record, int place);
    pf::Panel* CreateRank(const LeagueMatch::Ranking::Data& record, int place);

    // ---- Home page groups ----
    void ShowPrevHomeGroup();
    void ShowNextHomeGroup();
    int GetHomeGroupIndex() const { return m_nHomeGroupIndex; }
    const std::vector<std::vector<pf::SceneNode*>>& GetHomeGroups() const { return m_vecHomeGroups; }

    // ---- Widgets kept beside the registry ----
    pf::Button* GetHeroButton(int i) const
    {
        return i >= 0 && i < kHeroButtonCount ? m_pHeroButton[i] : nullptr;
    }
    pf::Button* GetBRSortButton(int k) const
    {
        return k >= 0 && k < kBRSortCount ? m_pBRSortButton[k] : nullptr;
    }
    pf::Button* GetBombSortButton(int k) const
    {
        return k >= 0 && k < kBombSortCount ? m_pBombSortButton[k] : nullptr;
    }
    const std::vector<pf::Label*>& GetHomeCardRankLabels() const { return m_vecHomeCardRankLabels; }
    pf::ImageNode* GetHomeCardRankImage(int i) const
    {
        return i >= 0 && i < kHomeCardCount ? m_pHomeCardRankImage[i] : nullptr;
    }
    pf::NineSliceImage* GetHomeCardHighlight(int i) const
    {
        return i >= 0 && i < 2 ? m_pHomeCardHighlight[i] : nullptr;
    }
    pf::ImageNode* GetNormalCardIcon() const { return m_pNormalCardIcon; }
    pf::ModelNode* GetHeroModel() const { return m_pHeroModel; }
    pf::Label* GetHomeRegionLabel() const { return m_pHomeRegionLabel; }
    pf::SceneNode* GetInfoPage(int j) const
    {
        return j >= 0 && j < kInfoPageCount ? m_pInfoPage[j] : nullptr;
    }
    pf::NineSliceImage* GetInfoTabSelected(int j) const
    {
        return j >= 0 && j < kInfoPageCount ? m_pInfoTabSelected[j] : nullptr;
    }
    pf::NineSliceImage* GetInfoTabNormal(int j) const
    {
        return j >= 0 && j < kInfoPageCount ? m_pInfoTabNormal[j] : nullptr;
    }
    pf::ImageNode* GetInfoTabIcon(int j) const
    {
        return j >= 0 && j < kInfoPageCount ? m_pInfoTabIcon[j] : nullptr;
    }

protected:
    // ---- Handlers bound by the layout ----
    virtual void onSelectRankingHome();
    virtual void onSelectStarLeagueRanking();
    virtual void onSelectBattleRoyaleRanking();
    virtual void onSelectCharacterRanking();
    virtual void onSelectBombModeRanking();
    virtual void onSelectBRSort(pf::SceneNode*, pf::Widget::TouchEventType type, TopBRSort kind);
    virtual void onSelectBombSort(pf::SceneNode*, pf::Widget::TouchEventType type, TopBombSort kind);
    virtual void onSelectChar(pf::SceneNode*, pf::Widget::TouchEventType type, int hero);
    virtual void onBackButton(pf::SceneNode*, pf::Widget::TouchEventType type);
    virtual void onSelectHelpButton(pf::SceneNode*, pf::Widget::TouchEventType type);
    virtual void onLDCallback(pf::SceneNode*, pf::Widget::TouchEventType type);

    // The shown battle-royale kind, which the rows' score format follows.
    void SetBRSort(TopBRSort kind) { m_eBRSort = kind; }

private:
    void ClearLoadedFlags();
    void BuildTopBar();
    void BuildListFrame();
    void BuildSideLists();
    void AttachRankingHelp();
    void ShowHomeGroup(bool visible);
    // The tab of mode stays selected (disabled), the others can be touched.
    void SelectTab(eRankingMode mode);
    void SetListPageWidgets(bool heroes, bool rows, bool brSorts, int bombSorts, bool region, bool season,
                            bool board, bool home);
    void ShowHeaders(bool character, bool brAverage, bool brCount, bool league, bool bomb);
    void ShowLoading();
    void CloseLoading();
    // The region and season texts follow the player's record, which the town's season answer
    // rewrites after the window is built.
    void SetLeagueRegionLabels();
    void WriteSeasonTexts();

    eRankingMode m_eMode = RANKING_HOME;
    int m_iSubSelection = 0;
    TopBRSort m_eBRSort{};
    TopBombSort m_eBombSort{};
    bool m_bBRLoaded[2][kBRSortCount] = {};
    bool m_bBombLoaded[2][kBombSortCount] = {};
    bool m_bScratchLoaded = false;
    std::uint8_t m_btMyLeagueRank = 0;
    std::uint8_t m_btMyTotalRank = 0;
    bool m_bLeagueLoaded = false;
    // Per hero index 0-27: everyone's list and the platform list asked for.
    std::vector<bool> m_vecCharLoaded;
    std::vector<bool> m_vecPlatformCharLoaded;

    pf::Button* m_pHeroButton[kHeroButtonCount] = {};
    pf::Button* m_pBRSortButton[kBRSortCount] = {};
    pf::Button* m_pBombSortButton[kBombSortCount] = {};
    // The node that would carry the platform mark (children tagged 0 and 4); none is built.
    pf::SceneNode* m_pPlatformMark = nullptr;

    std::vector<std::vector<pf::SceneNode*>> m_vecHomeGroups;
    int m_nHomeGroupIndex = 0;
    pf::ImageNode* m_pHomeCardRankImage[kHomeCardCount] = {};
    pf::NineSliceImage* m_pHomeCardHighlight[2] = {};
    pf::ImageNode* m_pNormalCardIcon = nullptr;
    std::vector<pf::Label*> m_vecHomeCardRankLabels;
    pf::ModelNode* m_pHeroModel = nullptr;
    pf::Label* m_pHomeRegionLabel = nullptr;
    pf::SceneNode* m_pInfoPage[kInfoPageCount] = {};
    pf::NineSliceImage* m_pInfoTabSelected[kInfoPageCount] = {};
    pf::NineSliceImage* m_pInfoTabNormal[kInfoPageCount] = {};
    pf::ImageNode* m_pInfoTabIcon[kInfoPageCount] = {};
    std::vector<normalModeCharacterRankData> m_vecNormalHeroRows;
};
