#include "UI/Help/MailBoxHelpPopupUI.h"

#include "UI/Events/UIMailBox.h"

void MailBoxHelpPopupUIPage::onOpenUI(CommonScene*)
{
    if (m_pMailBox)
        m_pMailBox->SetFriendListFocusing(false);
}

void MailBoxHelpPopupUIPage::onCloseUI(CommonScene*)
{
    if (m_pMailBox)
        m_pMailBox->SetFriendListFocusing(true);
}

MailBoxHelpPopupUIFrontPage* MailBoxHelpPopupUIFrontPage::create()
{
    return static_cast<MailBoxHelpPopupUIFrontPage*>(
        Construct([] { return new MailBoxHelpPopupUIFrontPage(); }, nullptr));
}

MailBoxHelpPopupUIBackPage* MailBoxHelpPopupUIBackPage::create()
{
    return static_cast<MailBoxHelpPopupUIBackPage*>(
        Construct([] { return new MailBoxHelpPopupUIBackPage(); }, nullptr));
}
