/*
 * Builds one ranking row and lets its owner fill it in. Init lays out the rank, clan mark, name,
 * level and sort columns with sample values on the shared frame, and the setters overwrite them
 * one by one. Medal and number share the left edge, so SetClanRankNumber shows just one of them.
 * The setters rely on the pointers Init fills.
 */
#include "UI/Clan/UIClanRankLayout.h"

#include "Clan/GuildMgr.h"
#include "Reference/ReferenceManager.h"
#include "UI/Clan/UIClanRowParts.h"
#include "UI/Foundation/CommonUI.h"

#include <new>

using namespace clanrow;

UIClanRankLayout* UIClanRankLayout::create(const pf::Extent2& listSize, bool highlight)
{
    auto* row = new (std::nothrow) UIClanRankLayout();
    if (row == nullptr)
        return nullptr;
    if (!row->Init(listSize, highlight))
    {
        // The row is not in the autorelease pool yet, so it has to be deleted here or it would
        // leak.
        delete row;
        return nullptr;
    }
    row->autorelease();
    return row;
}

bool UIClanRankLayout::Init(const pf::Extent2& listSize, bool highlight)
{
    if (!init())
        return false;
    // The highlight only changes the frame's tint; the widgets and their places are the same for
    // both kinds of row.
    pf::NineSliceImage* bg = BuildFrame(this, listSize.width, m_pSelect,
                                        highlight ? pf::Rgb8(242, 238, 227) : pf::Rgb8(0, 210, 255));

    m_pRankMedal = Image(kIconAtlas, pf::Rect2(410, 560, 130, 130), 0.4f);
    bg->addChild(m_pRankMedal);
    Place(m_pRankMedal, bg, kMiddleLeft, {3.0f, 0.0f}, kMiddleLeft, true);
    // Hidden to match the sample number "99."; SetClanRankNumber makes the choice once the real
    // rank is known.
    m_pRankMedal->setVisible(false);

    m_pRankNumber = Ttf("99.", 20.0f, pf::Rgba8::WHITE, "fonts/NotoSans-Black.ttf");
    bg->addChild(m_pRankNumber);
    Place(m_pRankNumber, bg, kMiddleLeft, {20.0f, 0.0f}, kMiddleLeft, true);

    m_pClanMark = Image(kMarkAtlas, getDefaultGuildMarkImageRect(1), 1.0f);
    bg->addChild(m_pClanMark);
    Place(m_pClanMark, bg, kMiddleLeft, {60.0f, 0.0f}, kMiddleLeft, true);

    m_pClanName = Sharp("ClanSarntormo", 16.0f, pf::Extent2(200.0f, 25.0f), pf::TextHAlignment::Center);
    bg->addChild(m_pClanName);
    Place(m_pClanName, bg, kMiddle, {-100.0f, 0.0f}, kMiddle, true);

    m_pLevel = Ttf("Lv.3", 20.0f, pf::Rgba8(253, 210, 1, 255));
    bg->addChild(m_pLevel);
    Place(m_pLevel, bg, kMiddle, {40.0f, 0.0f}, kMiddle, true);

    m_pSortName = Ttf("LP", 20.0f, pf::Rgba8::WHITE);
    bg->addChild(m_pSortName);
    Place(m_pSortName, bg, kMiddleRight, {-140.0f, 0.0f}, kMiddleRight, true);

    m_pSortValue = Ttf("100000", 20.0f, pf::Rgba8(31, 187, 126, 255));
    bg->addChild(m_pSortValue);
    Place(m_pSortValue, bg, kMiddleRight, {-40.0f, 0.0f}, kMiddleRight, true);
    return true;
}

void UIClanRankLayout::SetClanRankNumber(unsigned int rank)
{
    // The medal pictures lie side by side, 130 pixels apart: rank 2 takes index 1, the one at x =
    // 540.
    static const pf::Rect2 kMedals[3] = {pf::Rect2(410, 560, 130, 130), pf::Rect2(540, 560, 130, 130),
                                         pf::Rect2(670, 560, 130, 130)};
    const bool medal = rank >= 1 && rank <= 3;
    if (medal)
        m_pRankMedal->setTextureRect(kMedals[rank - 1]);
    else
        m_pRankNumber->setString(rank == 0 ? std::string("-") : Format("%u.", rank));
    // Both flags are set on each call, so a row that goes from rank 3 to rank 4 loses its medal
    // and reads "4.".
    m_pRankMedal->setVisible(medal);
    m_pRankNumber->setVisible(!medal);
}

void UIClanRankLayout::SetClanMark(unsigned int clanId, unsigned char markVersion)
{
    // The manager receives the image node itself and works on it; until then the row shows the
    // default mark from Init.
    GuildMgr::getInstance()->setGuildMarkSprite(clanId, markVersion, m_pClanMark);
}

void UIClanRankLayout::SetClanName(std::string name)
{
    m_pClanName->setString(name);
}

void UIClanRankLayout::SetClanSortType(TopClanSort sort)
{
    std::string name;
    switch (sort)
    {
    case TOP_CLAN_SORT_0:
        name = "LP";
        break;
    case TOP_CLAN_SORT_1:
        name = ReferenceManager::Language.GetString(202);
        break;
    case TOP_CLAN_SORT_2:
        name = ReferenceManager::Language.GetString(203);
        break;
    case TOP_CLAN_SORT_3:
        name = "KDA";
        break;
    case TOP_CLAN_SORT_4:
        name = "C. GOLD";
        break;
    // A sort value without a case leaves the name empty, which clears the old caption instead of
    // keeping a wrong one.
    default:
        break;
    }
    m_pSortName->setString(name);
}

void UIClanRankLayout::SetClanLevel(unsigned int level)
{
    // Levels count from 0 inside the program and from 1 on screen: level 2 reads "Lv.3".
    m_pLevel->setString(Format("Lv.%u", level + 1));
}

void UIClanRankLayout::SetSortLabel(std::string text)
{
    // Takes finished text, so the caller formats the value to suit the sort whose caption
    // SetClanSortType shows.
    m_pSortValue->setString(text);
}

void UIClanRankLayout::SetSelect(bool selected)
{
    m_pSelect->setVisible(selected);
}
