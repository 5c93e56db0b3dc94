// The clan's join requests (town window 22): a clan manager accepts or refuses each request and
// switches the clan between taking and refusing join requests.
#pragma once

#include "Network/SystemTime.h"
#include "UI/Foundation/IUIPopupBase.h"

#include <cstdint>
#include <string>

struct GuildRecord;
class UIClanJoinWaitLayout;
namespace pf
{
class Button;
class ListView;
} // namespace pf

class UIPopupClanJoinWaitList : public IUIPopupBase
{
public:
    static constexpr float kButtonHoldSeconds = 0.25f;

    // One join request, in the order the server sends its fields.
    struct GuildJoinWaitRecord
    {
        std::uint32_t uUserSeq = 0;
        std::uint8_t btCountry = 0;
        std::uint32_t uExp = 0; // the player's grade comes from it
        std::uint8_t btUnused = 0;
        std::string strNickname;
        std::uint32_t uKill = 0;
        std::uint32_t uDeath = 0;
        std::uint32_t uAssist = 0;
        _SYSTEMTIME stRequestTime{};
    };

    bool Initialize() override;
    // Clears the rows and asks for the requests, when the clan shown is the player's own.
    void Refresh() override;
    std::string GetJsonFileName() const override { return "ui_json/ClanJoinWaitList.json"; }
    void FillDefaultPopupInfo() override;

    virtual void AddRecord(GuildJoinWaitRecord&& record);
    virtual void clearJoinWaitList();
    virtual void removeJoinWaitLayoutByUserSeq(std::uint32_t userSeq);
    virtual void updateBlockOptionIcon(const GuildRecord* record);

    void addToJoinWaitList(const GuildJoinWaitRecord* record);
    // The row of that player; finding the selected row clears the selection.
    UIClanJoinWaitLayout* findJoinWaitUserLayout(std::uint32_t userSeq);
    int getJoinWaitCount() const;
    void updateJoinWaitListCountLabel() {}
    UIClanJoinWaitLayout* GetSelectedLayout() const { return m_pSelected; }
    const GuildJoinWaitRecord& GetLastRecord() const { return m_lastRecord; }

    void onCloseButton();
    void onBlockOptionButton(pf::Button* sender);
    void onJoinOkButton(pf::Button* sender);
    void onJoinCancelButton(pf::Button* sender);
    void OnClickJoinWaitListItem();

private:
    void SetCapInsets();
    pf::ListView* List() const;
    void ShowBlockCheck(bool blocked);
    static void HoldButton(pf::Button* button);

    UIClanJoinWaitLayout* m_pSelected = nullptr; // a row of the list, not owned
    GuildJoinWaitRecord m_lastRecord;
    bool m_bSettingIndex = false;
};
