// The small windows of the title road: the update demand, the guest-login notice and the
// server-ended notice over the battle.
#pragma once

#include "UI/Foundation/CommonUI.h"
#include "UI/Foundation/IUIPopupBase.h"

#include "pf/Widgets.h"

namespace pf
{
class Label;
class NineSliceImage;
} // namespace pf

// The client build is too old: the only button opens the game's store page and the popup stays.
class UpdatePopupUI : public IUIPopupBase
{
public:
    std::string GetJsonFileName() const override { return "ui_json/UIUpdate.json"; }
    bool Initialize() override;
    void Refresh() override {}
    void FillDefaultPopupInfo() override;
    void UpdateCallback(pf::SceneNode* sender, pf::Widget::TouchEventType type);
};

class GuestLoginPopupUI : public CommonUI
{
public:
    static constexpr int kRegistTag = 17;
    bool createUIByProgramer() override;
    int getRegistTag() override { return kRegistTag; }
    std::uint8_t getRegistPopupStyle() override { return 3; }
    int getRegistZOrder() override { return 10020; }
    const char* getUIClassName() override { return "GuestLoginPopupUI"; }

    void GuestLoginCallBack(pf::SceneNode* sender, pf::Widget::TouchEventType type);
    void CloseCallBack(pf::SceneNode* sender, pf::Widget::TouchEventType type);

    pf::Button* GetGuestLoginButton() const { return m_pGuestLoginButton; }
    pf::Button* GetCloseButton() const { return m_pCloseButton; }

private:
    void CloseAfterButton(pf::Widget::TouchEventType type);

    pf::Button* m_pGuestLoginButton = nullptr;
    pf::Button* m_pCloseButton = nullptr;
};

// The server is ending: shown over the battle, back to the intro 5 s after it opens.
class LobbyEndGameUI : public CommonUI
{
public:
    static constexpr int kRegistTag = 22;
    static constexpr int kTagPanel = 26;
    static constexpr float kSecondsToIntro = 5.0f;

    bool createUIByProgramer() override;
    int getRegistTag() override { return kRegistTag; }
    std::uint8_t getRegistPopupStyle() override { return 3; }
    int getRegistZOrder() override { return 21100; }
    const char* getUIClassName() override { return "LobbyEndGameUI"; }
    void InitWidgetComposite() override {}
    void onOpenUI(CommonScene* scene) override;
    void onCloseUI(CommonScene* /*scene*/) override {}

    // Language text 11 when dropped, else 53.
    void SetDrop(bool drop);
    pf::Label* GetTextLabel() const { return m_pText; }

private:
    pf::NineSliceImage* m_pPanel = nullptr;
    pf::Label* m_pText = nullptr;
};
