#include "UI/Town/UIEquipShop.h"

UIEquipShop::UIEquipShop() = default;

UIEquipShop::~UIEquipShop() = default;

bool UIEquipShop::Initialize()
{
    m_bInitialized = true;
    return true;
}

void UIEquipShop::Refresh() {}

void UIEquipShop::Show(bool refresh)
{
    IUserInterface::Show(refresh);
}

void UIEquipShop::Hide()
{
    IUserInterface::Hide();
}

void UIEquipShop::RefreshUserWallet() const {}

void UIEquipShop::RefreshReqClanInfo() {}

void UIEquipShop::OnBuyItemRecvedFromServer(std::uint8_t, std::uint8_t, std::uint8_t, std::uint8_t, bool) {}

void UIEquipShop::OnBuyOptionRecvedFromServer(std::uint8_t, std::uint8_t, std::uint8_t, std::uint8_t) {}
