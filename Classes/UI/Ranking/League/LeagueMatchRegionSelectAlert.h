// The confirmation of a chosen league region (town scene child 60): the region's name, its ping and
// the confirm and cancel buttons.
#pragma once

#include "UI/Foundation/CommonUI.h"

#include "pf/Math.h"
#include "pf/Widgets.h"

#include <functional>
#include <string>

namespace pf
{
class Label;
class NineSliceImage;
} // namespace pf

namespace LeagueMatch
{

class LeagueMatchRegionSelectAlert : public CommonUI
{
public:
    static constexpr int kRegistTag = 60;
    static constexpr std::uint8_t kRegistStyle = 3;
    static constexpr int kRegistZOrder = 1301;

    // What the region popup hands over.
    struct ConfirmParam
    {
        std::string strRegion;
        std::string strPing;
        pf::Rgba8 pingColor;
        std::function<void()> funcConfirm;
        std::function<void()> funcCancel;
    };

    // The scene's alert (made and added on first use), opened at its z-order and filled; none
    // without a scene or when it cannot be built.
    static LeagueMatchRegionSelectAlert* openUI(CommonScene* scene, const ConfirmParam& param);

    bool createUIByProgramer() override;
    int getRegistTag() override { return kRegistTag; }
    std::uint8_t getRegistPopupStyle() override { return kRegistStyle; }
    int getRegistZOrder() override { return kRegistZOrder; }
    const char* getUIClassName() override { return "LeagueMatchRegionSelectAlert"; }
    void onOpenUI(CommonScene*) override {}
    void onCloseUI(CommonScene* scene) override;
    // The same as cancel.
    void onBackKeyRelease(CommonScene* scene) override;

    void Initialize(const ConfirmParam& param);
    void onConfirmButton();
    void onCancelButton();

    pf::Label* GetRegionLabel() const { return m_pRegionLabel; }
    pf::Label* GetPingLabel() const { return m_pPingLabel; }
    pf::Label* GetTitleLabel() const { return m_pTitleLabel; }
    pf::Button* GetConfirmButton() const { return m_pConfirmButton; }
    pf::Button* GetCancelButton() const { return m_pCancelButton; }

private:
    pf::Button* MakeButton(const pf::Rect2& iconRect, const pf::Float2& corner, const pf::Float2& anchor);
    // Runs the action (a copy: closing forgets it) and closes the alert.
    void RunAndClose(const std::function<void()>& action);

    std::function<void()> m_funcConfirm;
    std::function<void()> m_funcCancel;
    pf::NineSliceImage* m_pPanel = nullptr;
    pf::Label* m_pTitleLabel = nullptr;
    pf::Label* m_pRegionLabel = nullptr;
    pf::Label* m_pPingLabel = nullptr;
    pf::Button* m_pConfirmButton = nullptr;
    pf::Button* m_pCancelButton = nullptr;
};

} // namespace LeagueMatch
