// The two pages of the mail box help, code-built windows of the town (scene children 66 and 67):
// the front page explains the friend side (numbers 1-4), the back page the message side (5-7); an
// arrow on each page switches to the other. While a page is open it lifts some of the mail box's
// widgets above the dim layer, shows some hidden ones and switches the touch of the others off;
// closing gives back what it found. A page made on demand, without the mail box, is empty.
#pragma once

#include "UI/Foundation/HelpPopupBaseUI.h"

#include <cstdint>
#include <functional>
#include <map>
#include <vector>

class TownScene;
class UIMailBox;

namespace pf
{
class ListView;
class NineSliceImage;
class Widget;
} // namespace pf

class MailBoxHelpPopupUIPage : public HelpPopupBaseUI
{
public:
    // The number the next marker of either page takes; the front page's building restarts it at 1.
    static int s_nNextNumber;

    bool createUIByProgramer() override { return true; }
    std::uint8_t getRegistPopupStyle() override { return kStylePopup | kStyleDim; }
    // Click sound, then closes the page on the scene it opened on.
    void backButtonCallback() override;

    // Builds the page on the mail box's widgets.
    virtual void InitWith(UIMailBox* mailBox) = 0;
    UIMailBox* GetMailBox() const { return m_pMailBox; }
    pf::Button* GetArrow() const { return m_pArrow; }

    // Click sound; closes the page of fromTag when open and opens the page of toTag, made empty on
    // demand when the town has none.
    static void SwitchPage(int fromTag, int toTag);
    // Opens the town's page of the tag, made empty on demand when there is none; nothing when the
    // page is open.
    static void OpenPage(TownScene* town, int tag);

protected:
    // A marker numbered from the shared counter on a target (hidden at once); the counter grows
    // also for an absent target, so the numbers keep matching the texts.
    int AddHelpNumber(pf::SceneNode* target, const pf::Float2& position);
    // The arrow at the page's right edge; its click runs onClick.
    void AddArrow(std::function<void()> onClick);
    // Touch off for a widget (and the rows of a list), remembering what it was.
    void SwitchOff(pf::Widget* widget);
    // Every widget switched off by SwitchOff takes touches again only if it did before.
    void RestoreTouches();
    // Shows a widget, returning whether it was visible; absent widgets count as visible.
    static bool ForceShown(pf::SceneNode* node);

    UIMailBox* m_pMailBox = nullptr;
    pf::Button* m_pArrow = nullptr;

private:
    struct TouchState
    {
        pf::Widget* pWidget;
        bool bWasEnabled;
    };
    std::vector<TouchState> m_vecTouchState;
};

class MailBoxHelpPopupUIFrontPage : public MailBoxHelpPopupUIPage
{
public:
    static constexpr int kRegistTag = 66;
    static constexpr int kRegistZOrder = 10610;

    static MailBoxHelpPopupUIFrontPage* create();
    int getRegistTag() override { return kRegistTag; }
    int getRegistZOrder() override { return kRegistZOrder; }
    const char* getUIClassName() override { return "MailBoxHelpPopupUIFrontPage"; }

    void InitWith(UIMailBox* mailBox) override;
    // Hides the selected friend's frame, shows the delete and expand buttons, lifts the friend
    // panel and its add and delete buttons, switches the rest of the box off.
    void onOpenHelpPopupUI(CommonScene* scene) override;
    void onCloseHelpPopupUI(CommonScene* scene) override;

private:
    bool m_bSavedVisible1 = true; // "FriendDelButton"
    bool m_bSavedVisible2 = true; // "FriendExpandButton"
    pf::NineSliceImage* m_pFriendBase = nullptr;
    pf::Button* m_pFriendAdd = nullptr;
    pf::Button* m_pFriendDel = nullptr;
    pf::ListView* m_pFriendList = nullptr;
    pf::ListView* m_pMessageList = nullptr;
    pf::Button* m_pMessageSend = nullptr;
    pf::Button* m_pFriendExpand = nullptr;
};

class MailBoxHelpPopupUIBackPage : public MailBoxHelpPopupUIPage
{
public:
    static constexpr int kRegistTag = 67;
    static constexpr int kRegistZOrder = 10620;

    static MailBoxHelpPopupUIBackPage* create();
    int getRegistTag() override { return kRegistTag; }
    int getRegistZOrder() override { return kRegistZOrder; }
    const char* getUIClassName() override { return "MailBoxHelpPopupUIBackPage"; }

    // No back button: the page is left by its arrow or the back key.
    void InitWith(UIMailBox* mailBox) override;
    // Shows the top bar and the send button, lifts them with the message panel, switches the
    // friend side off.
    void onOpenHelpPopupUI(CommonScene* scene) override;
    void onCloseHelpPopupUI(CommonScene* scene) override;

private:
    bool m_bSavedVisible1 = true; // "TopBar"
    bool m_bSavedVisible2 = true; // "MessageSendButton"
    pf::NineSliceImage* m_pMessageBase = nullptr;
    pf::SceneNode* m_pTopBar = nullptr;
    pf::Button* m_pMessageSend = nullptr;
    pf::ListView* m_pFriendList = nullptr;
    pf::ListView* m_pMessageList = nullptr;
    pf::Button* m_pFriendAdd = nullptr;
    pf::Button* m_pFriendDel = nullptr;
    pf::Button* m_pFriendExpand = nullptr;
};
