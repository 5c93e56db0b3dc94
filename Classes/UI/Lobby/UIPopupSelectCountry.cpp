#include "UI/Lobby/UIPopupSelectCountry.h"

#include "App/CommonFunc.h"
#include "App/CommonScene.h"
#include "Clan/GuildMgr.h"
#include "Cloud/MapData.h"
#include "Common/AssertLog.h"
#include "Network/SystemPacketSend.h"
#include "Title/LobbyScene.h"
#include "Town/TownScene.h"
#include "UI/Foundation/Event/Town/UIEvent.h"
#include "UI/Foundation/UIMediatorTown.h"
#include "UtilFunction/UtilGUI.h"

bool UIPopupSelectCountry::Initialize()
{
    if (m_bInitialized)
        return false;
    m_bInitialized = IUIPopupBase::Initialize();
    return m_bInitialized;
}

void UIPopupSelectCountry::FillDefaultPopupInfo()
{
    m_iSceneKind = SCENE_LOBBY;
    m_bCloseByOutsideTouch = false;
    m_bDimBackground = true;
}

int UIPopupSelectCountry::s_callerType = 0;
int UIPopupSelectCountry::s_callerValue = 0;

void UIPopupSelectCountry::ShowSelectCountryPopup(int callerType, int value)
{
    s_callerType = callerType;
    s_callerValue = value;
    LobbyScene* title = Common::GetLobbyScene();
    if (title != nullptr && title->GetCountryPopup() != nullptr)
        title->GetCountryPopup()->Show(true);
}

std::uint8_t UIPopupSelectCountry::s_preselected = 0;
std::function<void(std::uint8_t)> UIPopupSelectCountry::s_choice;
std::function<void()> UIPopupSelectCountry::s_cancel;

void UIPopupSelectCountry::ShowSelectCountryPopup(std::uint8_t preselected,
                                                  std::function<void(std::uint8_t)> choice,
                                                  std::function<void()> cancel, int zOrder)
{
    LobbyScene* title = Common::GetLobbyScene();
    if (title == nullptr || title->GetCountryPopup() == nullptr || title->IsMessageOn())
        return;
    if (TownScene::mediator && TownScene::mediator->IsMessageOn())
        return;
    s_callerType = static_cast<int>(CallerType::ClanCreate);
    s_preselected = preselected;
    s_choice = std::move(choice);
    s_cancel = std::move(cancel);
    title->GetCountryPopup()->setLocalZOrder(zOrder);
    title->GetCountryPopup()->Show(true);
}

void UIPopupSelectCountry::ShowSelectCountryPopup(CallerType caller, int zOrder)
{
    LobbyScene* title = Common::GetLobbyScene();
    if (title == nullptr || title->GetCountryPopup() == nullptr)
        return;
    s_callerType = static_cast<int>(caller);
    title->GetCountryPopup()->setLocalZOrder(zOrder);
    title->GetCountryPopup()->Show(true);
}

void UIPopupSelectCountry::Choose(std::uint8_t country)
{
    if (s_callerType == static_cast<int>(CallerType::ClanInfo))
    {
        ApplyClanCountry(country);
        return;
    }
    // The login's and the options' choices are applied by the list itself.
    if (s_callerType == static_cast<int>(CallerType::ClanCreate) && s_choice)
        s_choice(country);
}

void UIPopupSelectCountry::ApplyClanCountry(std::uint8_t country)
{
    GuildMgr* clans = GuildMgr::getInstance();
    const std::uint8_t before = clans->GetSelectedCountry();
    clans->SetSelectedCountry(country);
    if (country == before)
        return;
    TownScene* town = Cloud::MapData::GetTownScene();
    if (town && TownScene::mediator)
    {
        const pf::Rect2 flag = UtilGUI::GetFlagRect(country);
        UIEvent::Notify(town, TownScene::mediator, ClanUIEvent::ClanCountryFlag,
                        {pf::Variant(flag.origin.x), pf::Variant(flag.origin.y), pf::Variant(flag.size.width),
                         pf::Variant(flag.size.height)});
    }
    GuildRecord* shown = clans->GetCurrentGuild();
    if (!shown)
    {
        AssertLog::Line(__FILE__, __func__, __LINE__, "a clan country chosen with no clan shown");
        return;
    }
    shown->btCountry = country;
    SystemPacketSend::ClanChangeCountry(shown->uGuildNo, country);
}

void UIPopupSelectCountry::Cancel()
{
    if (s_cancel)
        s_cancel();
}
