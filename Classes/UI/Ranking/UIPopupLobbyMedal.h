// The medal collection: a hero's 58 battle medals, owned ones plain and missing ones covered with
// the gold they pay, one of them picked as the hero's shown medal; below them every star-league
// medal the account owns. The pick goes to the server when the popup closes.
#pragma once

#include "UI/Foundation/IUIPopupBase.h"

#include "pf/Widgets.h"

#include <array>
#include <cstdint>
#include <string>

namespace pf
{
class ListView;
class NineSliceImage;
} // namespace pf

// A battle medal index 0-57.
using MEDAL_INDEX = unsigned char;

// One battle medal: its picture, name and condition, the selection mark, and a cover with its gold
// while the hero lacks it.
class MedalWidget : public pf::Panel
{
public:
    static constexpr int kMedalCount = 58;
    static constexpr float kWidth = 80.0f;
    static constexpr float kHeight = 125.0f;

    static MedalWidget* create(MEDAL_INDEX index, bool notOwned, const pf::Widget::ClickCallback& handler);
    bool Init(MEDAL_INDEX index, bool notOwned, const pf::Widget::ClickCallback& handler);

    // Owned hides the cover, the gold icon and the gold text.
    void SetHaveMedal(bool owned);
    void SetSelect(bool on);
    void SetEnabled(bool on);
    bool IsSelect() const;
    bool GetHaveMedal() const { return m_bHave; }
    pf::Button* GetButton() const { return m_pButton; }
    MEDAL_INDEX GetMedalIndex() const { return m_index; }
    pf::SceneNode* GetSelectMark() const { return m_pSelect; }
    pf::SceneNode* GetCover() const { return m_pCover; }

    static std::uint32_t GetGoldBonus(MEDAL_INDEX index);
    static const char* GetConditionText(MEDAL_INDEX index);

private:
    MEDAL_INDEX m_index = 0;
    bool m_bHave = false;
    pf::Button* m_pButton = nullptr;
    pf::SceneNode* m_pSelect = nullptr;
    pf::SceneNode* m_pCover = nullptr;
    pf::SceneNode* m_pGoldIcon = nullptr;
    pf::SceneNode* m_pGoldText = nullptr;
};

// One star-league medal the account owns.
class LeagueMatchMedalWidget : public pf::Panel
{
public:
    static constexpr float kWidth = 86.0f;
    static constexpr float kHeight = 130.0f;

    static LeagueMatchMedalWidget* create(unsigned int season, unsigned char place, unsigned int id,
                                          const pf::Widget::ClickCallback& handler);
    bool Init(unsigned int season, unsigned char place, unsigned int id,
              const pf::Widget::ClickCallback& handler);

    void SetSelectBtn(bool on);
    void SetEnableBtn(bool on);
    pf::Button* GetButton() const { return m_pButton; }
    // The medal on the sheet of all 84: the id, plus 42 for seasons 7-12.
    unsigned int GetMedalIndex() const { return m_uSheetIndex; }
    unsigned char GetChildIdx() const { return m_btPlace; }
    const std::string& GetName() const { return m_name; }

private:
    unsigned int m_uSheetIndex = 0;
    unsigned char m_btPlace = 0;
    pf::Button* m_pButton = nullptr;
    std::string m_name;
};

class UIPopupLobbyMedal : public IUIPopupBase
{
public:
    static constexpr int kRows = 10;
    static constexpr int kPerRow = 6;
    static constexpr float kRowWidth = 510.0f;
    static constexpr float kRowHeight = 130.0f;
    static constexpr float kColumnStep = 87.0f;

    bool Initialize() override;
    void Refresh() override;
    void Hide() override;
    std::string GetJsonFileName() const override { return "ui_json/UIMedal.json"; }
    void FillDefaultPopupInfo() override;

    // The hero whose medals the popup shows next (0: the selected hero).
    virtual void SetCharNum(std::uint8_t hero) { m_btCharNum = hero; }
    std::uint8_t GetCharNum() const { return m_btCharNum; }
    std::uint8_t GetPendingMedal() const { return m_btPendingMedal; }

    void TouchMedalItemCallback(pf::SceneNode* sender, pf::Widget::TouchEventType type);
    void OnMedalGameServiceButton(pf::SceneNode* sender, pf::Widget::TouchEventType type);
    void OnClickStarLeagueMedalItemButton(pf::SceneNode*) {}
    void TouchStarLeagueMedalItemCallback(pf::SceneNode*, pf::Widget::TouchEventType) {}

    // The battle medal widget of an index; none out of range.
    MedalWidget* GetMedalWidget(int index) const;
    pf::ListView* GetList() const { return m_pList; }
    // The rows after the ten of the battle medals.
    int GetStarLeagueRowCount() const;

private:
    void CreateListViewLayout(int row);
    MedalWidget* CreateNormalMedalWidget(unsigned long index, int column);
    void CreateStarLeagueListView(pf::ListView& list);
    LeagueMatchMedalWidget* CreateStarLeagueMedalWidget(unsigned int season, unsigned char place,
                                                        unsigned long id, int column);
    void AddStarLeagueListViewLayout(int index);
    void AddStarLeagueWidgetInListView(LeagueMatchMedalWidget& widget, int place);
    void ResetMedalStat();
    void SetUICapInsets();
    template <class F> void ForEachMedal(F&& f) const;

    pf::ListView* m_pList = nullptr;
    // The battle medal widgets by index; the rows own them.
    std::array<MedalWidget*, MedalWidget::kMedalCount> m_aMedals{};
    // The hero shown (1-28; 0 until one is set or the next refresh takes the selected hero) and
    // the medal picked for him, index + 1 (0 = none).
    std::uint8_t m_btCharNum = 0;
    std::uint8_t m_btPendingMedal = 0;
    // The hero the last refresh showed: the pick belongs to him.
    std::uint8_t m_btShownHero = 0;
};
