// The older clan screen, built in code: a ranking of clans by one of five sorts, with a clan search
// by number, the own clan, clan creation and a help overlay.
#pragma once

#include "Clan/GuildRecord.h"
#include "UI/Foundation/IUserInterface.h"

#include <cstdint>

class UIClanMain : public IUserInterface
{
public:
    enum Key : std::int32_t
    {
        KEY_BACKDROP = 0,
        KEY_VALUE_HEADING = 1,
        KEY_RANK_LIST = 2,
        KEY_BACK_BUTTON = 3,
        KEY_MY_CLAN_BUTTON = 4,
        KEY_CREATE_BUTTON = 5,
        KEY_SORT_COLUMN = 6,
        KEY_SORT_TAB = 7, // + sort
        KEY_SEARCH_BUTTON = 12,
    };
    static constexpr int kHelpTag = 52;
    static constexpr int kSortCount = 5;

    bool Initialize() override;
    void Refresh() override;
    // Hides the town HUD first.
    void Show(bool refresh) override;
    // Closes what it opened and brings the town HUD back.
    void Hide() override;

    void updateGuildButton();
    void ResetRankLoaded();
    void LoadRank(std::uint8_t sort);
    void ResetRank(std::uint8_t sort);

    void onSortRankButtons(std::uint8_t sort);
    void onOpenGuildInfoUI(pf::SceneNode* row);
    void onOpenMyGuildInfoUI();
    void onOpenGuildSearchUI();
    void onOpenCreateGuildUI();
    void onHelpButton();
    void onBackButton();

    std::uint8_t GetRequiredGrade() const { return m_btRequiredGrade; }
    int GetRequiredGold() const { return m_iRequiredGold; }
    // The value of a ranking entry as its sort shows it; "-" for rank 0.
    static std::string ValueText(std::uint8_t sort, std::uint32_t value, int rank);

private:
    pf::SceneNode* CreateRankItem(int rank, const TopClanInfor& entry, std::uint8_t sort, bool highlight);
    void SetSortHeading(std::uint8_t sort);

    std::uint8_t m_btRequiredGrade = 22;
    int m_iRequiredGold = 5000;
};
