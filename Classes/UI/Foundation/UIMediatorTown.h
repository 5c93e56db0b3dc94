// The town's window registry and window facade: the 53 windows built with the town (38, 39, 47
// and 48 on first use), the town-wide questions (a message in the way, an open popup), closing
// everything, the HUD's start-of-town sequence and one named operation per window.
#pragma once

#include "UI/Clan/UIPopupClanJoinWaitList.h"
#include "UI/Foundation/Event/Town/UIEvent.h"
#include "UI/Foundation/UIMediator.h"
#include "UI/Foundation/UITag.h"
#include "UI/Foundation/UITagRow.h"
#include "UI/Lobby/UIPopupInputName.h"
#include "UI/Ranking/League/LeagueMatchRegionSelectUI.h"
#include "UI/Shop/UIBuyCheck.h"
#include "UI/Shop/UICashShop.h"
#include "UI/Social/UIPopupLobbyFriend.h"
#include "UI/Town/UIPopupNotify.h"
#include "UI/Town/UIPopupPhoneSearch.h"

#include "Events/MailInfo.h"
#include "Town/TownToyObject.h"

#include "pf/Core.h"
#include "pf/Math.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class TownScene;
class UserInfor;
class CCharDummy;
struct GuildMatchTeam;
struct stAlert;

class UIMediatorTown;

// What every raiser of a town event goes through: the town scene and its registry.
struct UIEventLink
{
    TownScene* pScene = nullptr;
    UIMediatorTown* pMediator = nullptr;
};

class UIMediatorTown : public UIMediator<TownScene, UITag::Town>
{
public:
    using Tag = UITag::Town;
    static constexpr int kPartyBannerTag = 1001;
    static constexpr int kOptionSettingTag = 13;
    static constexpr int kDailyGiftPopupTag = 15;
    static constexpr int kRandEventPopupTag = 33;

    explicit UIMediatorTown(TownScene* scene);
    ~UIMediatorTown() override;

    // The tag table by tag (no row for 3 and 55).
    static UITagTable<Tag>& Table();
    // Puts every row's factory back.
    static void ResetTable();
    static const UITagRow* FindRow(Tag tag);

    // Creates and registers the window of one tag; nothing for a tag without a row.
    void LoadUI(Tag tag);
    // LoadUI unless the tag already has a window.
    void EnsureUI(Tag tag);
    const UIEventLink& GetEventLink() const { return *m_pEventLink; }

    // ---- Town-wide questions ----
    bool IsMessageOn() const override;
    bool HasCustomShowFunc(Tag tag) const override;
    // The device back key for the front-most displayed window that answers it; false when none
    // does.
    bool ProcessESC() const;
    bool IsPopupOpened();
    void CloseOpenedPopup();
    void ShowHUD() const;
    void TryShowDailyBonusPopup() const;
    void TryShowNotifyClassPackage() const;
    bool IsOutOfInteractionUI(const pf::Float2& point) const;

    // ---- Show operations ----
    void ShowClan();
    void ShowClanInfo(std::uint32_t clanNo, const std::string& text);
    void ShowPhoneSearchPopup(UIPopupPhoneSearch::Mode mode,
                              const UIPopupPhoneSearch::SearchCallback& callback);
    void ShowFriendPopup(PlayWithGameType&& type);
    void ShowCashShop(ChargeIndex tab);
    void ShowClanEditMark(const std::function<void(std::uint8_t)>& pick, const std::function<void()>& close,
                          int zOrder);
    void ShowInputNamePopup(UIPopupInputName::InputNameType type, const std::string& text, int value,
                            const std::function<void(const std::string&)>& done,
                            const std::function<void()>& cancel, int extra);
    void ShowRewardNotify(std::uint8_t kind, std::uint8_t titleKind, std::uint32_t value,
                          std::uint8_t equipKind, std::vector<int>&& items) const;
    void ShowErrorCheckPopup(std::uint32_t code, pf::VariantList&& values);
    void ShowBuyCheckPopup(eBuyCheckType kind, std::uint32_t index, int count,
                           const std::function<void(pf::SceneNode*)>& callback);
    void ShowHeroSelectPopup(std::uint8_t mode);
    void ShowClanIntroducePopup(const std::function<bool(const std::string&)>& callback);
    void ShowNotify(UIPopupNotify::IconMode mode);
    void ShowHistoryPopup(std::uint8_t hero);
    void ShowTownToyBuyPopup(TAG_TOY toy);
    void ShowAlertPopup(const stAlert& alert);
    void ShowTownUserInfo(std::uint32_t userSeq);
    void ShowInteraction(const UserInfor* user);
    void ShowInteraction(const CCharDummy* dummy);
    void ShowCharacterChangePopup(const std::function<void(std::uint8_t)>& callback, bool usableOnly);

    // ---- Pass-through operations ----
    void CreateToyIcon(TownToyObject* toy);
    void SetClanMatchAddTeamState(GuildMatchTeam* team, std::uint8_t state, bool apply);
    ChargeIndex GetCashShopIndex() const;
    void SelectCashShopTab(ChargeIndex tab);
    std::uint32_t GetClanMemberUserSeq() const;
    void RecvMailProcess(std::uint32_t value, MailInfo* mail);
    void MailBoxReceiveItem(const MailInfo& mail);
    void MailBoxRewardRefused(std::uint32_t mailNo);
    void MailBoxSetServerTime(std::int64_t time);
    void ClanInfoMarkNode(pf::SceneNode* node);
    void SetCustomRewardData(const std::string& texture, const pf::Rect2& rect,
                             const std::string& caption) const;
    void SetRewardNotifyCloseFunc(const std::function<void()>& func) const;
    void SetClanJoinWaitRecord(UIPopupClanJoinWaitList::GuildJoinWaitRecord&& record);
    void SetLeagueMatchRegion(const std::vector<LeagueMatch::RegionSelect::RegionData>& regions);

    // One-value events: the value becomes a one-element list routed through the event link.
    template <class E> void Notify(E event, pf::Variant&& value) const
    {
        pf::VariantList values;
        values.push_back(std::move(value));
        UIEvent::Notify<E>(m_pEventLink->pScene, m_pEventLink->pMediator, event, std::move(values));
    }

    // The pictures of the two class packages in "ui9_a8.pvr.ccz".
    static pf::Rect2 GetClassPackageRect(int package);

private:
    std::unique_ptr<UIEventLink> m_pEventLink;
};

// False without a scene or without a child of T's tag; else that child's visibility.
template <class T> bool IsVisibleOldUI(TownScene* scene);
