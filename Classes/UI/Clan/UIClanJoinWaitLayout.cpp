/*
 * Builds one row of a join request list and lets its owner fill in the applicant's flag, grade,
 * name and figures. Creation lays out all parts with placeholder values, and the setters then
 * overwrite them one by one. The setters use the part pointers unchecked, so they rely on a row
 * that was fully built.
 */
#include "UI/Clan/UIClanJoinWaitLayout.h"

#include "UI/Clan/UIClanRowParts.h"
#include "UtilFunction/UtilGrade.h"

#include <new>

using namespace clanrow;

// Gives null when allocation or layout fails. The row is autoreleased, so the caller must add it
// to a parent or retain it.
UIClanJoinWaitLayout* UIClanJoinWaitLayout::create(const pf::Extent2& listSize)
{
    auto* row = new (std::nothrow) UIClanJoinWaitLayout();
    if (row == nullptr)
        return nullptr;
    if (!row->Init(listSize))
    {
        delete row;
        return nullptr;
    }
    row->autorelease();
    return row;
}

// The flag is placed against the grade and the name against the flag, so each must be placed
// before the next.
bool UIClanJoinWaitLayout::Init(const pf::Extent2& listSize)
{
    if (!init())
        return false;
    pf::NineSliceImage* bg = BuildFrame(this, listSize.width, m_pSelect, pf::Rgb8(0, 210, 255));

    m_pGrade = Image(kFlagAtlas, UtilGUI::GetNormalGradeRect(UtilGrade::GetGrade(0u)), 0.5f);
    bg->addChild(m_pGrade);
    Place(m_pGrade, bg, kMiddleLeft, {30.0f, 0.0f}, kMiddleLeft, true);

    m_pFlag = Image(kFlagAtlas, UtilGUI::GetFlagRect(1), 0.7f);
    bg->addChild(m_pFlag);
    Place(m_pFlag, m_pGrade, kMiddleRight, {20.0f, 0.0f}, kMiddleLeft, false);

    m_pName = Sharp("Korvanta", 15.0f, pf::Extent2(200.0f, 25.0f), pf::TextHAlignment::Left);
    bg->addChild(m_pName);
    Place(m_pName, m_pFlag, kMiddleRight, {5.0f, 2.0f}, kMiddleLeft, false);

    m_pKDA = Ttf("KDA 3.00", 17.0f, pf::Rgba8(253, 210, 1, 255));
    bg->addChild(m_pKDA);
    Place(m_pKDA, bg, kMiddle, {50.0f, 0.0f}, kMiddle, true);

    m_pExp = Ttf("0", 17.0f, pf::Rgba8(31, 187, 126, 255));
    bg->addChild(m_pExp);
    Place(m_pExp, bg, kMiddle, {120.0f, 0.0f}, kMiddleLeft, true);

    m_pReqTime = Ttf("1 Day", 17.0f, pf::Rgba8(224, 44, 213, 255));
    bg->addChild(m_pReqTime);
    Place(m_pReqTime, bg, kMiddleRight, {-40.0f, 0.0f}, kMiddleRight, true);
    m_pReqTime->setVisible(false);
    return true;
}

void UIClanJoinWaitLayout::SetCountrySprite(unsigned char country)
{
    m_pFlag->setTextureRect(UtilGUI::GetFlagRect(country));
}

// Experience picks only the icon here; SetExp writes the number, so a full update calls both.
void UIClanJoinWaitLayout::SetGrade(unsigned int experience)
{
    m_pGrade->setTextureRect(UtilGUI::GetNormalGradeRect(UtilGrade::GetGrade(experience)));
}

void UIClanJoinWaitLayout::SetName(std::string name)
{
    m_pName->setString(name);
}

void UIClanJoinWaitLayout::SetKDA(unsigned int kills, unsigned int deaths, unsigned int assists)
{
    // Kills 4, deaths 2 and assists 3 give 7 / 2 = "KDA 3.50"; with no deaths the sum stays
    // undivided.
    float value = static_cast<float>(kills + assists);
    if (deaths != 0)
        value /= static_cast<float>(deaths);
    m_pKDA->setString(Format("KDA %.2f", static_cast<double>(value)));
}

void UIClanJoinWaitLayout::SetExp(unsigned int experience)
{
    m_pExp->setString(Format("EXP %u", experience));
}

void UIClanJoinWaitLayout::SetJoinReqTime(long seconds)
{
    SetElapsed(m_pReqTime, seconds);
}

void UIClanJoinWaitLayout::SetSelect(bool selected)
{
    m_pSelect->setVisible(selected);
}
