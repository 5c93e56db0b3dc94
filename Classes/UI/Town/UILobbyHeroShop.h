// The hero shop (town tag 5): the hero list, the shown hero's stats and record, buying heroes for
// gold and picking the hero to play with its colour.
#pragma once

#include "UI/Foundation/IUserInterface.h"

#include "pf/Widgets.h"

#include <cstdint>
#include <string>

class UILobbyHeroShop : public IUserInterface
{
public:
    using TouchType = pf::Widget::TouchEventType;
    static constexpr int kListedHeroes = 27;
    static constexpr int kTagLockCover = 1004;
    static constexpr int kTagMarkBase = 1005;
    static constexpr int kTagPackageLock = 1006;

    bool Initialize() override;
    void Refresh() override;
    void Show(bool refresh) override;
    void Hide() override;
    std::string GetJsonFileName() const override { return "ui_json/HeroShop.json"; }

    virtual void RefreshUserWallet();
    virtual void RefreshKDA(std::uint8_t hero);
    virtual void OnPurchasedHero(std::uint8_t hero, bool currency);
    virtual void ChangeCharacterFromOtherSide(std::uint8_t hero);

    void OnTouchedCharButton(std::uint8_t hero);
    void OnTouchedPurchaseButton();
    void OnTouchedButton(const std::string& name);

    // Shared by every hero shop object.
    static std::uint8_t GetShownHero();
    bool IsReservationPending() const { return m_bReservePending; }
    std::uint8_t GetColour() const { return m_byColour; }
    pf::Button* GetHeroCell(int hero) const;

private:
    void InitHeroListLayout();
    void InitHeroStatusLayout();
    void RefreshCurrentHeroStatus();
    void RefreshCharButton(std::uint8_t hero, bool mark);
    void RefreshHeroList();
    void RefreshBuyButton();
    void RefreshHeroCount();
    void RefreshRecord();
    void RefreshPackageButtonRedDot();

    bool m_bReservePending = false;
    std::uint8_t m_byColour = 0;
    pf::Button* m_apCells[kListedHeroes + 1] = {};
};
