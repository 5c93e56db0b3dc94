/*
 * Runs the two mail box help pages and the switch between them. InitWith finds the mail box's
 * widgets, hangs numbered markers on them and lists the texts; opening shows, lifts and switches
 * off widgets, and closing undoes this from the saved states. Both pages draw their numbers from
 * one shared counter, so the front page has to be built before the back page. They also switch
 * some of the same widgets, so one page must be closed before the other opens.
 */
#include "UI/Help/MailBoxHelpPopupUI.h"

#include "App/GameSoundMgr.h"
#include "Cloud/MapData.h"
#include "Town/TownScene.h"
#include "UI/Events/UIMailBox.h"
#include "UI/Social/PlayWithUserLayout.h"
#include "UtilFunction/UtilGUI.h"

#include "pf/Stage.h"
#include "pf/Visual2D.h"
#include "pf/Widgets.h"

#include <map>

int MailBoxHelpPopupUIPage::s_nNextNumber = 1;

namespace
{

const pf::Rect2 kArrowRect(645.0f, 330.0f, 40.0f, 40.0f);
const pf::Extent2 kArrowSize(40.0f, 40.0f);
constexpr float kArrowScale = 0.7f;
constexpr float kArrowInset = 20.0f;

template <class T> T* Find(const UIMailBox* box, const char* name)
{
    return box != nullptr ? box->GetIfAny<T>(name) : nullptr;
}

float HalfHeight(const pf::SceneNode* node)
{
    return node != nullptr ? node->getContentSize().height / 2.0f : 0.0f;
}

// A child that has the tag but another type does not count, and a new page is then added under the
// same tag. A new page has not been through InitWith, so it has no markers, texts or arrow; null
// comes back only when create fails.
template <class Page> Page* FindOrMakePage(TownScene* town, int tag)
{
    if (auto* page = dynamic_cast<Page*>(town->getChildByTag(tag)))
        return page;
    Page* page = Page::create();
    if (page != nullptr)
        town->addChild(page, page->getRegistZOrder(), tag);
    return page;
}

} // namespace

void MailBoxHelpPopupUIPage::backButtonCallback()
{
    GameSoundMgr::s_inst.Play2D("button.ogg");
    CommonScene* scene = getScene();
    if (scene == nullptr)
        return;
    // The tag comes from the virtual getRegistTag, so this one handler serves both pages, 66 and
    // 67.
    if (auto* open = dynamic_cast<CommonUI*>(scene->getChildByTag(getRegistTag()));
        open && open->isOpenedFlag())
        open->closeUISelf(scene);
}

int MailBoxHelpPopupUIPage::AddHelpNumber(pf::SceneNode* target, const pf::Float2& position)
{
    // The number is taken before the target is tested. If the front page finds no add button, its
    // markers are 1, 3 and 4, and these still match texts 30133, 30135 and 30157.
    const int number = s_nNextNumber++;
    if (target != nullptr)
        if (pf::ImageNode* marker = AddNumberSprite(target, number, position))
            marker->setVisible(false);
    return number;
}

void MailBoxHelpPopupUIPage::AddArrow(std::function<void()> onClick)
{
    pf::Button* arrow = UtilGUI::GenerateBasicButton();
    if (arrow == nullptr)
        return;
    arrow->setScale9Enabled(true);
    arrow->setClippingEnabled(true);
    arrow->setContentSize(kArrowSize);
    // The size must be set by now, since the place is worked out from the arrow and the page:
    // middle of the right edge, moved 20 inwards.
    arrow->setPosition(UtilGUI::CalcRelativeMovePos(
        arrow, this, pf::Float2(1.0f, 0.5f), pf::Float2(-kArrowInset, 0.0f), pf::Float2(1.0f, 0.5f), true));
    // The listener keeps its own copy of onClick because it runs long after this method has
    // returned. Only Ended counts, so one tap switches the page once.
    arrow->addTouchEventListener(
        [onClick](pf::SceneNode*, pf::Widget::TouchEventType type)
        {
            if (type == pf::Widget::TouchEventType::Ended)
                onClick();
        });
    addChild(arrow);
    if (pf::ImageNode* image = pf::ImageNode::create("ui4_a8.pvr.ccz", kArrowRect))
    {
        // Half of 40 each way puts the picture at the button's middle, and the 0.7 scale draws it
        // 28 wide. Without the picture the arrow still works.
        image->setPosition(pf::Float2(kArrowSize.width / 2.0f, kArrowSize.height / 2.0f));
        image->setScale(kArrowScale);
        arrow->addChild(image);
    }
    m_pArrow = arrow;
}

void MailBoxHelpPopupUIPage::SwitchOff(pf::Widget* widget)
{
    if (widget == nullptr)
        return;
    // The state is saved before touch goes off. A widget may be passed only once per opening: a
    // second entry would save "off", and as entries are restored in order, that later one would
    // win.
    m_vecTouchState.push_back(TouchState{widget, widget->isTouchEnabled()});
    widget->setTouchEnabled(false);
    // Rows of a list have a touch switch of their own, so turning the list off is not enough for
    // them.
    if (auto* list = dynamic_cast<pf::ListView*>(widget))
        for (pf::SceneNode* item : list->getItems())
            if (auto* row = dynamic_cast<PlayWithUserLayout*>(item))
                row->SetTouchEnable(false);
}

void MailBoxHelpPopupUIPage::RestoreTouches()
{
    for (const TouchState& state : m_vecTouchState)
    {
        state.pWidget->setTouchEnabled(state.bWasEnabled);
        if (auto* list = dynamic_cast<pf::ListView*>(state.pWidget))
            for (pf::SceneNode* item : list->getItems())
                if (auto* row = dynamic_cast<PlayWithUserLayout*>(item))
                    row->SetTouchEnable(true);
    }
    // Emptied so that the next opening starts with fresh states and a second call restores
    // nothing.
    m_vecTouchState.clear();
}

bool MailBoxHelpPopupUIPage::ForceShown(pf::SceneNode* node)
{
    if (node == nullptr)
        return true;
    // Read before the node is shown, or the caller would always get true and a hidden widget would
    // stay visible after closing.
    const bool was = node->isVisible();
    node->setVisible(true);
    return was;
}

void MailBoxHelpPopupUIPage::SwitchPage(int fromTag, int toTag)
{
    GameSoundMgr::s_inst.Play2D("button.ogg");
    TownScene* town = Cloud::MapData::GetTownScene();
    if (town == nullptr)
        return;
    // Closing comes first because both pages switch the friend and message lists off. Opened too
    // early, the new page would save the old page's "off" as the state to return to, and the lists
    // would stay dead after the help.
    if (auto* current = dynamic_cast<CommonUI*>(town->getChildByTag(fromTag));
        current && current->isOpenedFlag())
        current->closeUISelf(town);
    OpenPage(town, toTag);
}

void MailBoxHelpPopupUIPage::OpenPage(TownScene* town, int tag)
{
    // Only tag 67 gives the back page; any other tag gets the front page's class. The casts give
    // both branches the one type that the conditional needs.
    MailBoxHelpPopupUIPage* page =
        tag == MailBoxHelpPopupUIBackPage::kRegistTag
            ? static_cast<MailBoxHelpPopupUIPage*>(FindOrMakePage<MailBoxHelpPopupUIBackPage>(town, tag))
            : static_cast<MailBoxHelpPopupUIPage*>(FindOrMakePage<MailBoxHelpPopupUIFrontPage>(town, tag));
    // Opening an open page does nothing.
    if (page != nullptr && !page->isOpenedFlag())
        page->openUISelf(town, 0, page->getRegistZOrder());
}

// ---- Front page ----

MailBoxHelpPopupUIFrontPage* MailBoxHelpPopupUIFrontPage::create()
{
    return static_cast<MailBoxHelpPopupUIFrontPage*>(
        Construct([] { return new MailBoxHelpPopupUIFrontPage(); }, nullptr));
}

void MailBoxHelpPopupUIFrontPage::InitWith(UIMailBox* mailBox)
{
    AddBackButton(this);
    m_pMailBox = mailBox;
    const pf::Extent2 visible = VisibleSize();
    m_pFriendBase = Find<pf::NineSliceImage>(mailBox, "FriendBase");
    m_pFriendAdd = Find<pf::Button>(mailBox, "FriendAddButton");
    m_pFriendDel = Find<pf::Button>(mailBox, "FriendDelButton");
    // Restarted before the first marker, so this page takes 1 to 4 and leaves the counter at 5 for
    // the back page.
    s_nNextNumber = 1;
    std::map<int, int> texts;
    texts[AddHelpNumber(m_pFriendBase, pf::Float2(8.0f, HalfHeight(m_pFriendBase) + 27.0f))] = 30133;
    texts[AddHelpNumber(m_pFriendAdd, pf::Float2(8.0f, HalfHeight(m_pFriendAdd) + 27.0f))] = 30134;
    texts[AddHelpNumber(m_pFriendDel, pf::Float2(8.0f, HalfHeight(m_pFriendDel) + 27.0f))] = 30135;
    m_pFriendExpand = Find<pf::Button>(mailBox, "FriendExpandButton");
    texts[AddHelpNumber(m_pFriendExpand, pf::Float2(-15.0f, HalfHeight(m_pFriendExpand) + 15.0f))] = 30157;

    // Texts start 50 to the right of the friend panel, reckoned from its middle: a panel at x 200
    // that is 300 wide gives 200 + 150 + 50 = 400. Without the panel they start at x 50.
    const float x = m_pFriendBase != nullptr
                        ? m_pFriendBase->getPositionX() + m_pFriendBase->getContentSize().width / 2.0f + 50.0f
                        : 50.0f;
    pf::Float2 start(x, visible.height - 120.0f);
    AddLanguageLabel(texts, this, start, 10.0f, 20.0f, pf::Extent2(400.0f, 50.0f), 0, 0.0f);
    AddArrow([] { SwitchPage(kRegistTag, MailBoxHelpPopupUIBackPage::kRegistTag); });
    m_pFriendList = Find<pf::ListView>(mailBox, "FriendListView");
    m_pMessageList = Find<pf::ListView>(mailBox, "MessageListView");
    m_pMessageSend = Find<pf::Button>(mailBox, "MessageSendButton");
}

void MailBoxHelpPopupUIFrontPage::onOpenHelpPopupUI(CommonScene*)
{
    if (m_pMailBox != nullptr)
        m_pMailBox->SetFriendListFocusing(false);
    // The delete and expand buttons may be hidden at this moment, and a marker on a hidden button
    // could not be seen.
    m_bSavedVisible1 = ForceShown(m_pFriendDel);
    m_bSavedVisible2 = ForceShown(m_pFriendExpand);
    ChangeParent(static_cast<pf::SceneNode*>(m_pFriendBase), true);
    ChangeParent(m_pFriendAdd, true);
    ChangeParent(m_pFriendDel, true);
    for (pf::Widget* widget :
         {static_cast<pf::Widget*>(m_pFriendList), static_cast<pf::Widget*>(m_pMessageList),
          static_cast<pf::Widget*>(m_pMessageSend), static_cast<pf::Widget*>(m_pFriendExpand)})
        SwitchOff(widget);
}

void MailBoxHelpPopupUIFrontPage::onCloseHelpPopupUI(CommonScene*)
{
    if (m_pMailBox != nullptr)
        m_pMailBox->SetFriendListFocusing(true);
    if (m_pFriendDel != nullptr)
        m_pFriendDel->setVisible(m_bSavedVisible1);
    if (m_pFriendExpand != nullptr)
        m_pFriendExpand->setVisible(m_bSavedVisible2);
    // Touch comes back from the list that SwitchOff filled, so widgets absent at opening need no
    // test here.
    RestoreTouches();
}

// ---- Back page ----

MailBoxHelpPopupUIBackPage* MailBoxHelpPopupUIBackPage::create()
{
    return static_cast<MailBoxHelpPopupUIBackPage*>(
        Construct([] { return new MailBoxHelpPopupUIBackPage(); }, nullptr));
}

void MailBoxHelpPopupUIBackPage::InitWith(UIMailBox* mailBox)
{
    m_pMailBox = mailBox;
    const pf::Extent2 visible = VisibleSize();
    m_pMessageBase = Find<pf::NineSliceImage>(mailBox, "MessageBase");
    m_pTopBar = Find<pf::SceneNode>(mailBox, "TopBar");
    m_pMessageSend = Find<pf::Button>(mailBox, "MessageSendButton");
    std::map<int, int> texts;
    // The counter is not restarted here: built after the front page, these markers become 5, 6 and
    // 7. The text ids skip 30138, so they do not simply follow the numbers.
    texts[AddHelpNumber(m_pMessageBase, pf::Float2(8.0f, HalfHeight(m_pMessageBase) + 27.0f))] = 30136;
    texts[AddHelpNumber(m_pTopBar, pf::Float2(8.0f, HalfHeight(m_pTopBar) + 27.0f))] = 30137;
    texts[AddHelpNumber(m_pMessageSend, pf::Float2(8.0f, HalfHeight(m_pMessageSend) + 27.0f))] = 30139;
    pf::Float2 start(30.0f, visible.height - 120.0f);
    AddLanguageLabel(texts, this, start, 10.0f, 20.0f, pf::Extent2(360.0f, 70.0f), 0, 0.0f);
    AddArrow([] { SwitchPage(kRegistTag, MailBoxHelpPopupUIFrontPage::kRegistTag); });
    m_pFriendList = Find<pf::ListView>(mailBox, "FriendListView");
    m_pMessageList = Find<pf::ListView>(mailBox, "MessageListView");
    m_pFriendAdd = Find<pf::Button>(mailBox, "FriendAddButton");
    m_pFriendDel = Find<pf::Button>(mailBox, "FriendDelButton");
    m_pFriendExpand = Find<pf::Button>(mailBox, "FriendExpandButton");
}

void MailBoxHelpPopupUIBackPage::onOpenHelpPopupUI(CommonScene*)
{
    m_bSavedVisible1 = ForceShown(m_pTopBar);
    m_bSavedVisible2 = ForceShown(m_pMessageSend);
    ChangeParent(static_cast<pf::SceneNode*>(m_pMessageBase), true);
    ChangeParent(m_pMessageSend, true);
    ChangeParent(m_pTopBar, true);
    // The send button is explained on this page and is left out of this list, whereas the front
    // page switches it off.
    for (pf::Widget* widget :
         {static_cast<pf::Widget*>(m_pFriendList), static_cast<pf::Widget*>(m_pMessageList),
          static_cast<pf::Widget*>(m_pFriendAdd), static_cast<pf::Widget*>(m_pFriendDel),
          static_cast<pf::Widget*>(m_pFriendExpand)})
        SwitchOff(widget);
}

void MailBoxHelpPopupUIBackPage::onCloseHelpPopupUI(CommonScene*)
{
    if (m_pTopBar != nullptr)
        m_pTopBar->setVisible(m_bSavedVisible1);
    if (m_pMessageSend != nullptr)
        m_pMessageSend->setVisible(m_bSavedVisible2);
    RestoreTouches();
}
