// A ranked clan row of the clan main window's ranking tab.
#pragma once

#include "Clan/GuildRecord.h"

#include "pf/Widgets.h"

#include <cstdint>
#include <string>

class UIClanRankLayout : public pf::Panel
{
public:
    // A highlighted row is the player's own clan.
    static UIClanRankLayout* create(const pf::Extent2& listSize, bool highlight);
    ~UIClanRankLayout() override = default;
    bool Init(const pf::Extent2& listSize, bool highlight);

    // 1 to 3 show a medal, 0 reads "-".
    void SetClanRankNumber(unsigned int rank);
    void SetClanMark(unsigned int clanId, unsigned char markVersion);
    void SetClanName(std::string name);
    void SetClanSortType(TopClanSort sort);
    void SetClanSequence(unsigned int clanId) { m_uClanSeq = clanId; }
    void SetClanLevel(unsigned int level);
    void SetSortLabel(std::string text);
    void SetSelect(bool selected);

    std::uint32_t m_uClanSeq = 0;

    pf::ImageNode* m_pSelect = nullptr;
    pf::Label* m_pRankNumber = nullptr;
    pf::ImageNode* m_pRankMedal = nullptr;
    pf::ImageNode* m_pClanMark = nullptr;
    pf::Label* m_pClanName = nullptr;
    pf::Label* m_pSortName = nullptr;
    pf::Label* m_pLevel = nullptr;
    pf::Label* m_pSortValue = nullptr;
};
