// The maintenance popup of the title screen: leave the application or play offline in training
// mode. Its notice is part of the frame picture.
#pragma once

#include "UI/Foundation/CommonUI.h"

#include "pf/Widgets.h"

class ServerInspectPopupUI : public CommonUI
{
public:
    static constexpr int kRegistTag = 10;

    // The screen's one maintenance popup, made on first use, opened.
    static ServerInspectPopupUI* openUI(CommonScene* scene, int previousWindowTag, int zOrder,
                                        const char* fileName = nullptr);

    bool createUIByProgramer() override;
    int getRegistTag() override { return kRegistTag; }
    // On the popup stack over the dim layer; an outside touch does not close it.
    std::uint8_t getRegistPopupStyle() override { return kStylePopup | kStyleDim; }
    int getRegistZOrder() override { return 20; }
    const char* getUIClassName() override { return "ServerInspectPopupUI"; }

    void menuSelectChannelExitCallback(pf::SceneNode* sender, pf::Widget::TouchEventType type);
    void menuEnterTrainingModeCallback(pf::SceneNode* sender, pf::Widget::TouchEventType type);

    pf::Button* GetExitButton() const { return m_pExitButton; }
    pf::Button* GetTrainingButton() const { return m_pTrainingButton; }

private:
    pf::Button* m_pExitButton = nullptr;
    pf::Button* m_pTrainingButton = nullptr;
};
