/*
 * Builds one member row and lets its owner fill it in. Init stacks the widgets on the shared row
 * frame with sample values, and the setters later replace only texture, text or visibility. The
 * setters use the widget pointers unchecked, so they need a row whose Init succeeded, which is
 * what create hands out.
 */
#include "UI/Clan/UIClanMemberLayout.h"

#include "UI/Clan/UIClanRowParts.h"

#include <new>

using namespace clanrow;

UIClanMemberLayout* UIClanMemberLayout::create(const pf::Extent2& listSize)
{
    auto* row = new (std::nothrow) UIClanMemberLayout();
    if (row == nullptr)
        return nullptr;
    if (!row->Init(listSize))
    {
        delete row;
        return nullptr;
    }
    // Joins the autorelease pool only after Init succeeded, so the failure path above can delete
    // the row directly. The caller must add it to a parent or retain it to keep it.
    row->autorelease();
    return row;
}

bool UIClanMemberLayout::Init(const pf::Extent2& listSize)
{
    if (!init())
        return false;
    pf::NineSliceImage* bg = BuildFrame(this, listSize.width, m_pSelect, pf::Rgb8(0, 210, 255));

    m_pFlag = Image(kFlagAtlas, UtilGUI::GetFlagRect(1), 0.7f);
    bg->addChild(m_pFlag);
    Place(m_pFlag, bg, kMiddleLeft, {30.0f, 0.0f}, kMiddleLeft, true);

    m_pName = Sharp("Korvanta", 16.0f, pf::Extent2(200.0f, 25.0f), pf::TextHAlignment::Center);
    bg->addChild(m_pName);
    Place(m_pName, bg, kMiddle, {-100.0f, 0.0f}, kMiddle, true);

    m_pGrade = Ttf("Master", 20.0f, pf::Rgba8(253, 210, 1, 255));
    bg->addChild(m_pGrade);
    Place(m_pGrade, bg, kMiddle, {10.0f, 0.0f}, kMiddle, true);

    pf::ImageNode* coin = Image(kIconAtlas, pf::Rect2(280, 570, 130, 130), 0.25f);
    bg->addChild(coin);
    Place(coin, bg, kMiddleRight, {-170.0f, 0.0f}, kMiddleRight, true);
    pf::ImageNode* badge = Image(kRowAtlas, pf::Rect2(520, 680, 130, 130), 0.15f);
    bg->addChild(badge);
    Place(badge, coin, kBottomRight, {5.0f, 2.0f}, kBottomRight, false);

    // Like the badge, this label is a child of the background but is measured from the coin, so
    // the coin has to be placed first.
    m_pDonation = Ttf("0", 20.0f, pf::Rgba8(31, 187, 126, 255));
    bg->addChild(m_pDonation);
    Place(m_pDonation, coin, kMiddleRight, {30.0f, 0.0f}, kMiddleLeft, false);

    m_pLastLogout = Ttf("1 Day", 20.0f, pf::Rgba8(239, 46, 228, 255));
    bg->addChild(m_pLastLogout);
    Place(m_pLastLogout, bg, kMiddleRight, {-40.0f, 0.0f}, kMiddleRight, true);
    return true;
}

void UIClanMemberLayout::SetCountry(unsigned char country)
{
    m_pFlag->setTextureRect(UtilGUI::GetFlagRect(country));
}

void UIClanMemberLayout::SetMemberName(std::string name)
{
    m_pName->setString(name);
}

void UIClanMemberLayout::SetRank(std::string grade)
{
    m_pGrade->setString(grade);
    m_pGrade->setVisible(!grade.empty());
}

void UIClanMemberLayout::SetDonation(unsigned int donation)
{
    m_pDonation->setString(Format("%u", donation));
}

void UIClanMemberLayout::SetLastLogout(long seconds)
{
    SetElapsed(m_pLastLogout, seconds);
}

void UIClanMemberLayout::SetSelect(bool selected)
{
    // Touches this row's mark alone; whoever selects another row must clear the previous one.
    m_pSelect->setVisible(selected);
}
