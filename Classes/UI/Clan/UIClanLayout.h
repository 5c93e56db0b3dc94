// A clan row of the clan search and join lists.
#pragma once

#include "pf/Widgets.h"

#include <cstdint>
#include <string>

// A row that carries its clan number along with its widgets, so the window can find the clan's
// record again after a tap. Rows come from create, which hands them over autoreleased; a parent
// has to take them to keep them alive.
class UIClanLayout : public pf::Panel
{
public:
    // Null when the row cannot be built.
    static UIClanLayout* create(const pf::Extent2& listSize);
    ~UIClanLayout() override = default;
    bool Init(const pf::Extent2& listSize);

    void SetClanMark(unsigned int clanId, unsigned char markVersion);
    void SetClanName(std::string name);
    void SetClanMasterName(std::string name);
    void SetClanSequence(unsigned int clanId) { m_uClanSeq = clanId; }
    void SetClanLevel(unsigned int level);
    void SetMemberCount(unsigned int count, unsigned char level);
    void SetSelect(bool selected);

    // Stays 0 until SetClanSequence is called.
    std::uint32_t m_uClanSeq = 0;

    pf::ImageNode* m_pSelect = nullptr;
    pf::ImageNode* m_pClanMark = nullptr;
    pf::Label* m_pClanName = nullptr;
    pf::Label* m_pMasterName = nullptr;
    pf::Label* m_pLevel = nullptr;
    pf::Label* m_pMemberCount = nullptr;
};
