// Clan search, join and creation: the window a player without a clan sees.
#pragma once

#include "UI/Foundation/IUserInterface.h"
#include "pf/Widgets.h"

#include <cstdint>
#include <string>

class UIClanLayout;
struct GuildRecord;

class UIClanJoin_Renewal : public IUserInterface
{
public:
    bool TakesBackKey() const override { return true; }
    // Join requests a player may send a day, and clans on one page of the recommended list.
    static constexpr std::uint8_t kJoinRequestsPerDay = 3;
    static constexpr int kPageSize = 10;

    bool Initialize() override;
    void Refresh() override;
    void Show(bool refresh) override;
    void Hide() override;
    std::string GetJsonFileName() const override { return "ui_json/ClanJoin_Renewal.json"; }

    virtual void ShowInteractionClanInfo(std::uint32_t clanId);
    virtual void UpdateClanSearchList(std::uint32_t clanId);

    // Window operations the clan manager calls
    // The next page of the recommended list, from the clan manager's copy of it.
    virtual void CreateJoinListItems();
    // The remaining-requests label, from the clan manager's count of requests used today.
    virtual void UpdateClanJoinReqCount();
    virtual void UpdateMoney();

    // Tabs: 1 recommended list, 2 creation, 3 search (0 after a reset).
    void SetViewMode(std::uint8_t mode);
    std::uint8_t GetViewMode() const { return m_btViewMode; }
    void OnClickViewModeTabButton(std::uint8_t mode);
    void OnClickListViewItem(pf::SceneNode* sender, pf::ListView::EventType type);
    void DisplayClanInfo(std::uint32_t clanId);
    void FindOrReqClanInformation(std::uint32_t clanId);
    void ResetProperty();
    void SetEnableCreateClanButton();
    pf::ListView* GetCurrentListView() const;
    void ChangeClanName(const std::string& name);
    void ChangeMark(std::uint8_t mark);
    void ChangeCountrySprite(std::uint8_t country);
    bool ChangeIntroduce(const std::string& text);

    // Buttons
    void OnClickRefreshButton();
    void OnClickSameCountryButton();
    void OnClickJoinButton();
    void OnClickSearchButton();
    void OnClickCreateButton();
    void OnClickNameButton();
    void OnClickMarkButton();
    void OnClickCountryButton();
    void OnClickIntroButton();
    void OnClickCloseButton();
    void OnClickEquipShopButton();
    void OnClickMoneyPlusButton(int tab);

    bool IsSameCountryFilter() const { return m_bSameCountry; }
    std::uint8_t GetChosenMark() const { return m_btMark; }
    std::uint8_t GetChosenCountry() const { return m_btCountry; }
    bool IsCreationAllowed() const { return m_bCreateAllowed; }
    UIClanLayout* GetSelectedRow() const { return m_pSelected; }

    // Widgets by name; null when the layout lacks one.
    template <class T> T* W(const char* name) const { return GetIfAny<T>(name); }

private:
    void SetCapInsets();
    void SetText(const char* name, const std::string& text) const;
    void SetShown(const char* name, bool shown) const;
    std::string GetText(const char* name) const;
    // The record the information panel shows for the current tab, or null.
    GuildRecord* FindShownRecord(std::uint32_t clanId) const;
    UIClanLayout* MakeRow(pf::ListView* list, const GuildRecord& record) const;
    void ForgetSelection();

    UIClanLayout* m_pSelected = nullptr;
    std::uint8_t m_btViewMode = 0;
    bool m_bSameCountry = false;
    std::uint32_t m_uLastSameCountryClan = 0;
    std::uint32_t m_uNextListIndex = 0;
    std::uint8_t m_btMark = 0;
    std::uint8_t m_btCountry = 0;
    bool m_bCreateAllowed = false;
};
