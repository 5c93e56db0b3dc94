// The two pages of the mail box help, code-built windows of the town (scene children 66 and 67).
// While a page is open the selected friend's frame is hidden, so it does not shine through the
// help; closing the page brings it back. What the pages draw is the help system's.
#pragma once

#include "UI/Foundation/CommonUI.h"

#include <cstdint>

class UIMailBox;

class MailBoxHelpPopupUIPage : public CommonUI
{
public:
    bool createUIByProgramer() override { return true; }
    std::uint8_t getRegistPopupStyle() override { return kStylePopup | kStyleDim; }
    void onOpenUI(CommonScene* scene) override;
    void onCloseUI(CommonScene* scene) override;

    // The window the page is built around.
    void InitWith(UIMailBox* mailBox) { m_pMailBox = mailBox; }
    UIMailBox* GetMailBox() const { return m_pMailBox; }

private:
    UIMailBox* m_pMailBox = nullptr;
};

class MailBoxHelpPopupUIFrontPage : public MailBoxHelpPopupUIPage
{
public:
    static constexpr int kRegistTag = 66;

    static MailBoxHelpPopupUIFrontPage* create();
    int getRegistTag() override { return kRegistTag; }
    int getRegistZOrder() override { return 10610; }
    const char* getUIClassName() override { return "MailBoxHelpPopupUIFrontPage"; }
};

class MailBoxHelpPopupUIBackPage : public MailBoxHelpPopupUIPage
{
public:
    static constexpr int kRegistTag = 67;

    static MailBoxHelpPopupUIBackPage* create();
    int getRegistTag() override { return kRegistTag; }
    int getRegistZOrder() override { return 10620; }
    const char* getUIClassName() override { return "MailBoxHelpPopupUIBackPage"; }
};
