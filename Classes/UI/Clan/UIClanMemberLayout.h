// A member row of the clan main window's members tab.
#pragma once

#include "pf/Widgets.h"

#include <cstdint>
#include <string>

class UIClanMemberLayout : public pf::Panel
{
public:
    static UIClanMemberLayout* create(const pf::Extent2& listSize);
    ~UIClanMemberLayout() override = default;
    bool Init(const pf::Extent2& listSize);

    void SetCountry(unsigned char country);
    void SetMemberName(std::string name);
    // An empty grade text hides the label.
    void SetRank(std::string grade);
    void SetClanSequence(unsigned int clanId) { m_uClanSeq = clanId; }
    void SetDonation(unsigned int donation);
    // 0 for a member who is online.
    void SetLastLogout(long seconds);
    void SetSelect(bool selected);

    std::uint32_t m_uClanSeq = 0;
    // Written by the owner right after creation.
    std::uint32_t m_uUserSeq = 0;

    pf::ImageNode* m_pSelect = nullptr;
    pf::ImageNode* m_pFlag = nullptr;
    pf::Label* m_pName = nullptr;
    pf::Label* m_pGrade = nullptr;
    pf::Label* m_pDonation = nullptr;
    pf::Label* m_pLastLogout = nullptr;
};
