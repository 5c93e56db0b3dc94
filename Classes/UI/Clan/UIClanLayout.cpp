/*
 * Builds one clan row in code and fills it from plain values. create allocates the row and Init
 * adds the frame, mark and labels, each placed relative to the background. The texts set there are
 * placeholders until the setters replace them. The setters use the child pointers unchecked, so
 * they may be called only on a row that create returned.
 */
#include "UI/Clan/UIClanLayout.h"

#include "Clan/GuildMgr.h"
#include "UI/Clan/UIClanRowParts.h"
#include "UI/Foundation/CommonUI.h"

#include <new>

using namespace clanrow;

UIClanLayout* UIClanLayout::create(const pf::Extent2& listSize)
{
    auto* row = new (std::nothrow) UIClanLayout();
    if (row == nullptr)
        return nullptr;
    if (!row->Init(listSize))
    {
        // A row that failed to build was not yet autoreleased, so it is deleted directly.
        delete row;
        return nullptr;
    }
    row->autorelease();
    return row;
}

bool UIClanLayout::Init(const pf::Extent2& listSize)
{
    if (!init())
        return false;
    // Also provides m_pSelect, the highlight that SetSelect switches.
    pf::NineSliceImage* bg = BuildFrame(this, listSize.width, m_pSelect, pf::Rgb8(0, 210, 255));

    m_pClanMark = Image(kMarkAtlas, getDefaultGuildMarkImageRect(1), 1.0f);
    bg->addChild(m_pClanMark);
    Place(m_pClanMark, bg, kMiddleLeft, {30.0f, 0.0f}, kMiddleLeft, true);

    m_pClanName = Sharp("ClanSarntormo", 16.0f, pf::Extent2(200.0f, 25.0f), pf::TextHAlignment::Center);
    bg->addChild(m_pClanName);
    Place(m_pClanName, bg, kMiddle, {-100.0f, 0.0f}, kMiddle, true);

    m_pMasterName =
        Sharp("Korvanta", 16.0f, pf::Extent2(), pf::TextHAlignment::Center, pf::Rgba8(253, 210, 1, 255));
    bg->addChild(m_pMasterName);
    Place(m_pMasterName, bg, kMiddle, {60.0f, 0.0f}, kMiddle, true);

    m_pLevel = Ttf("Lv.3", 20.0f, pf::Rgba8::WHITE);
    bg->addChild(m_pLevel);
    Place(m_pLevel, bg, kMiddleRight, {-110.0f, 0.0f}, kMiddleRight, true);

    m_pMemberCount = Ttf("5/10", 20.0f, pf::Rgba8(31, 187, 126, 255));
    bg->addChild(m_pMemberCount);
    Place(m_pMemberCount, bg, kMiddleRight, {-40.0f, 0.0f}, kMiddleRight, true);
    return true;
}

void UIClanLayout::SetClanMark(unsigned int clanId, unsigned char markVersion)
{
    GuildMgr::getInstance()->setGuildMarkSprite(clanId, markVersion, m_pClanMark);
}

void UIClanLayout::SetClanName(std::string name)
{
    m_pClanName->setString(name);
}

void UIClanLayout::SetClanMasterName(std::string name)
{
    m_pMasterName->setString(name);
}

void UIClanLayout::SetClanLevel(unsigned int level)
{
    // Levels are stored from 0 and shown from 1, so 0 reads "Lv.1".
    m_pLevel->setString(Format("Lv.%u", level + 1));
}

void UIClanLayout::SetMemberCount(unsigned int count, unsigned char level)
{
    // MemberMax takes the stored level, without the 1 added for display.
    m_pMemberCount->setString(Format("%u/%d", count, MemberMax(level)));
}

void UIClanLayout::SetSelect(bool selected)
{
    m_pSelect->setVisible(selected);
}
