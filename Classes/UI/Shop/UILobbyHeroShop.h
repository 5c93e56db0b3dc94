// The hero shop (town tag 5): the hero list, the shown hero's stats and record, buying heroes for
// gold and picking the hero to play with its colour.
#pragma once

#include "UI/Foundation/IUserInterface.h"
#include "UI/Shop/ShopHeroPreview.h"

#include "pf/Math.h"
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
    static constexpr float kPreviewScale = 11.0f;
    // The communication motions: item type of their records and the character state they play in.
    static constexpr std::uint8_t kMotionItemType = 102;
    static constexpr std::uint8_t kMotionState = 25;
    // The 3D clips' cross-fade while the shop shows (holds a pose) and after it.
    static constexpr float kShownTransitionTime = 1000.0f;
    static constexpr float kHiddenTransitionTime = 0.1f;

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
    std::uint8_t GetColour() const { return m_preview.GetColor(); }
    pf::Button* GetHeroCell(int hero) const;

    // ---- 3D preview ----
    PreviewCharacter* GetPreview() const { return m_preview.GetModel(); }
    pf::OffscreenCanvas* GetPreviewTexture() const { return m_preview.GetCanvas(); }
    // The transparent button over "CharLayout" that turns the model.
    pf::Button* GetRotateArea() const { return m_preview.GetDragArea(); }
    // The motion the latest touch of a hero played; 0 for none.
    std::uint8_t GetLastMotion() const { return m_byLastMotion; }

private:
    void Init3DChar();
    void Refresh3DChar();
    void RefreshCharMotion();
    void RefreshCharName();
    void PlaceStatButtons();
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
    pf::Button* m_apCells[kListedHeroes + 1] = {};
    std::uint8_t m_byLastMotion = 0;
    // The model in the colour shown, turned by a drag over "CharLayout".
    ShopHeroPreview m_preview;
    // The full frames of the experience and hero-count bars, cut to their fractions.
    pf::Rect2 m_rcExpFrame;
    pf::Rect2 m_rcCountFrame;
};
