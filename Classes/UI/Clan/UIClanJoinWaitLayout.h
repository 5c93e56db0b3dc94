// A join request row of the clan's join-request list.
#pragma once

#include "pf/Widgets.h"

#include <cstdint>
#include <string>

class UIClanJoinWaitLayout : public pf::Panel
{
public:
    static UIClanJoinWaitLayout* create(const pf::Extent2& listSize);
    ~UIClanJoinWaitLayout() override = default;
    bool Init(const pf::Extent2& listSize);

    void SetCountrySprite(unsigned char country);
    // Takes the player's experience total.
    void SetGrade(unsigned int experience);
    void SetName(std::string name);
    void SetKDA(unsigned int kills, unsigned int deaths, unsigned int assists);
    void SetExp(unsigned int experience);
    void SetJoinReqTime(long seconds);
    void SetSelect(bool selected);

    // Written by the owner right after creation.
    std::uint32_t m_uUserSeq = 0;

    pf::ImageNode* m_pSelect = nullptr;
    pf::ImageNode* m_pGrade = nullptr;
    pf::ImageNode* m_pFlag = nullptr;
    pf::Label* m_pName = nullptr;
    pf::Label* m_pKDA = nullptr;
    pf::Label* m_pExp = nullptr;
    pf::Label* m_pReqTime = nullptr;
};
