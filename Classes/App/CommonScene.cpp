/*
 * Runs what screens have in common, above all a stack of popups whose front entry is the one
 * opened last. openPopup puts an entry in front, pauses input below it and places the single dim
 * layer; both closePopup forms go through dropEntry to onPopupClose, which sets input and dimming
 * for the new front. moveCommonUIAll carries shared children, their callbacks and their stack
 * entries to another screen. The rest handles the back key and the per-frame update, whose booster
 * timer is shared by the screens and changes the account record.
 */
#include "App/CommonScene.h"

#include "Cloud/GameData.h"
#include "Cloud/ScreenNodes.h"
#include "Common/MyClientData.h"
#include "Common/UserInfoManager.h"
#include "Common/UserInfor.h"
#include "UI/Foundation/CommonUI.h"
#include "UI/Foundation/IUIPopupBase.h"

#include "pf/Input.h"
#include "pf/Stage.h"
#include "pf/Visual2D.h"

#include <cstring>
#include <iterator>

namespace
{
// One minute of frame time shared by every screen: switching screens does not restart it.
float s_fBoosterSeconds = 0.0f;

// Days, hours and minutes of a booster, one minute less (never below zero).
void CountDownBooster(unsigned short (&time)[3])
{
    // Worked in total minutes so that borrowing comes by itself: 1 day, 0 hours, 0 minutes is
    // 1440, less one is 1439, which splits into 0 days, 23 hours and 59 minutes.
    unsigned int t = time[0] * 1440u + time[1] * 60u + time[2];
    if (t == 0)
        return;
    --t;
    const unsigned int days = t / 1440u;
    const unsigned int hours = t / 60u - 24u * days;
    const unsigned int minutes = t - 60u * hours - 1440u * days;
    time[0] = static_cast<unsigned short>(days);
    time[1] = static_cast<unsigned short>(hours);
    time[2] = static_cast<unsigned short>(minutes);
}
} // namespace

CommonScene::CommonScene() = default;

CommonScene::~CommonScene()
{
    // The screen's nodes go with it: nothing stored may point at them afterwards.
    Cloud::ForgetNodesOf(this);
    CloseLoadingPopup();
    m_fnInputOk = nullptr;
    m_fnInputReturn = nullptr;
    // The entries hold references to their windows, which are released here while the screen's
    // other members still exist.
    m_PopupList.clear();
}

// ---- Network handlers ----

void CommonScene::OnError(std::uint64_t /*code*/, int /*opcode*/) {}
void CommonScene::OnConnect(int /*tag*/, bool /*success*/) {}
void CommonScene::OnDisconnect(int /*tag*/) {}
void CommonScene::OnError(int /*tag*/, int /*code*/, const char* /*text*/) {}

bool CommonScene::OnReceive(int /*tag*/, const char* /*data*/, int /*length*/)
{
    return true;
}

bool CommonScene::onRecvPacket(int /*tag*/, const char* /*data*/, int /*length*/, std::uint8_t /*opcode*/,
                               int /*position*/)
{
    return false;
}

void CommonScene::editBoxEditingDidBegin(pf::TextInput* /*input*/) {}
void CommonScene::editBoxEditingDidEnd(pf::TextInput* /*input*/) {}
void CommonScene::editBoxTextChanged(pf::TextInput* /*input*/, const std::string& /*text*/) {}

bool CommonScene::SearchNearMapObject(const pf::Ray3& /*ray*/, float* /*distance*/, pf::Float3* /*hitPoint*/,
                                      bool /*flag*/)
{
    return true;
}

bool CommonScene::init()
{
    InitLogUI();
    return true;
}

void CommonScene::onEnterTransitionDidFinish()
{
    pf::LayerNode::onEnterTransitionDidFinish();
    // Nothing is closed here: onPopupClose sets the input block and the dim layer again for the
    // popup in front.
    if (isPopupOpened())
        onPopupClose();
}

// ---- Popup stack ----

void CommonScene::blockInputBelow(pf::SceneNode* popup)
{
    // Everything is paused first and then selectively resumed, so the order matters. Ancestors are
    // resumed without their children, or the siblings below would wake too. Of the screen's own
    // children, those at the popup's z-order or above stay usable: with a popup at 100, a child at
    // 150 gets input and one at 50 does not.
    pf::EventRouter& router = pf::EventRouter::Get();
    router.pauseListenersForTarget(this, true);
    for (pf::SceneNode* n = popup->getParent(); n != nullptr; n = n->getParent())
        router.resumeListenersForTarget(n, false);
    router.resumeListenersForTarget(popup, true);
    const int z = popup->getLocalZOrder();
    for (pf::SceneNode* child : getChildren())
    {
        if (child->getTag() != popup->getTag() && child->getLocalZOrder() >= z)
            router.resumeListenersForTarget(child, true);
    }
}

void CommonScene::placeDimLayerUnder(pf::SceneNode* popup)
{
    pf::Ref<pf::SceneNode> dim(dimLayer());
    if (!dim)
        return;
    // Keeps the popup alive between its removal from the screen and its return.
    pf::Ref<pf::SceneNode> hold(popup);
    // Both share one z-order; the popup, added later, is drawn and touched in front.
    const bool ownChild = popup->getParent() == this;
    const int z = popup->getLocalZOrder();
    removeChild(dim.get(), false);
    if (ownChild)
        removeChild(popup, false);
    addChild(dim.get(), z, kTagDimLayer);
    if (ownChild)
        addChild(popup, z, popup->getTag());
    dim->setVisible(true);
}

void CommonScene::openPopup(pf::SceneNode* popup, bool closeByOutsideTouch, bool dimBackground)
{
    if (popup == nullptr)
        return;
    // A popup opened again loses its old entry below, and with it a reference; this one keeps it
    // alive until the new entry exists.
    pf::Ref<pf::SceneNode> hold(popup);
    blockInputBelow(popup);

    // A window is on the stack at most once.
    for (auto it = m_PopupList.begin(); it != m_PopupList.end(); ++it)
    {
        if (it->m_pPopup == popup)
        {
            m_PopupList.erase(it);
            break;
        }
    }
    m_PopupList.push_front(
        PopupEntry{popup, closeByOutsideTouch, dimBackground, pf::Ref<pf::SceneNode>(popup)});

    if (dimLayer() == nullptr)
    {
        const pf::Extent2 visible = pf::Stage::Get().getVisibleSize();
        auto* dim = pf::ColorLayer::create(pf::Rgba8(0, 0, 0, pf::ColorLayer::kDimOpacity), visible.width,
                                           visible.height);
        dim->setPosition(pf::Stage::Get().getVisibleOrigin());
        dim->setVisible(false);
        addChild(dim, 0, kTagDimLayer);
    }
    // Without dimming the layer stays where it is, so a dimmed popup further down the stack keeps
    // its dark background.
    if (dimBackground)
        placeDimLayerUnder(popup);
    popup->setVisible(true);
}

void CommonScene::onPopupClose()
{
    if (pf::SceneNode* dim = dimLayer())
        dim->setVisible(false);
    if (m_PopupList.empty())
    {
        pf::EventRouter::Get().resumeListenersForTarget(this, true);
        return;
    }
    blockInputBelow(m_PopupList.front().m_pPopup);
    if (dimLayer() != nullptr)
        resetPopupBG();
}

void CommonScene::resetPopupBG()
{
    pf::SceneNode* dim = dimLayer();
    if (dim == nullptr)
        return;
    dim->setVisible(false);
    // Searched from the front, so the topmost popup that asks for dimming gets the layer. With an
    // undimmed popup in front of a dimmed one, it goes under the dimmed one.
    for (const PopupEntry& entry : m_PopupList)
    {
        if (entry.m_bDimBackground)
        {
            placeDimLayerUnder(entry.m_pPopup);
            return;
        }
    }
}

void CommonScene::dropEntry(std::list<PopupEntry>::iterator it)
{
    // The entry erased below may hold the last reference to the node.
    pf::Ref<pf::SceneNode> node(it->m_pPopup);
    node->setVisible(false);
    m_PopupList.erase(it);
    onPopupClose();
}

void CommonScene::closePopup(int tag)
{
    for (auto it = m_PopupList.begin(); it != m_PopupList.end(); ++it)
    {
        if (it->m_pPopup->getTag() == tag)
        {
            dropEntry(it);
            // Has to leave the loop, because dropEntry has erased the element the iterator points
            // at.
            return;
        }
    }
}

void CommonScene::closePopup(pf::SceneNode* popup)
{
    for (auto it = m_PopupList.begin(); it != m_PopupList.end(); ++it)
    {
        if (it->m_pPopup == popup)
        {
            dropEntry(it);
            return;
        }
    }
}

// Only removes the entry: the node stays visible and input stays as it was, so the caller has to
// run onPopupClose afterwards, as moveCommonUIAll does.
void CommonScene::forgetPopup(pf::SceneNode* popup)
{
    for (auto it = m_PopupList.begin(); it != m_PopupList.end();)
        it = it->m_pPopup == popup ? m_PopupList.erase(it) : std::next(it);
}

void CommonScene::closePopupFront()
{
    if (m_PopupList.empty())
        return;
    // The window's own close may remove its entry and its parent. The reference keeps the node
    // valid for the final closePopup, which then finds nothing to do.
    pf::Ref<pf::SceneNode> node(m_PopupList.front().m_pPopup);
    if (auto* window = dynamic_cast<CommonUI*>(node.get()))
        window->closeUISelf(this);
    else if (auto* popup = dynamic_cast<IUIPopupBase*>(node.get()))
    {
        popup->Hide();
        // A popup that refuses to close yet (it closes itself later) keeps its place.
        if (popup->IsDisplayed())
            return;
    }
    // A window whose own close left its entry (or any other node) is closed here, so that the
    // screen never stays blocked behind it.
    closePopup(node.get());
}

bool CommonScene::checkTouchPopupOutSide(const std::vector<pf::Touch*>& touches) const
{
    // Only the front popup counts, and a single touch outside it is enough, even if others lie
    // inside.
    if (m_PopupList.empty() || !m_PopupList.front().m_bCloseByOutsideTouch)
        return false;
    const pf::Rect2 area = m_PopupList.front().m_pPopup->getWorldContentRect();
    for (const pf::Touch* touch : touches)
    {
        if (touch != nullptr && !area.containsPoint(touch->getLocation()))
            return true;
    }
    return false;
}

void CommonScene::onTouchPopupOutSide()
{
    closePopupFront();
}

// ---- Shared windows and the back key ----

void CommonScene::moveCommonUIAll(CommonScene* from, CommonScene* to)
{
    if (from == nullptr || to == nullptr || from == to)
        return;
    // Popups that go along stay open on the new screen, in the order they were opened.
    const std::list<PopupEntry> opened = from->m_PopupList;
    for (int tag = kFirstSharedTag; tag <= kLastSharedTag; ++tag)
    {
        pf::SceneNode* child = from->getChildByTag(tag);
        if (child == nullptr)
            continue;
        // One dim layer and one loading overlay per screen: the stack only ever moves and hides
        // the first dim layer, and a screen closes only the overlay it knows.
        if (tag == kTagDimLayer && to->dimLayer() != nullptr)
            continue;
        if (child == from->m_pLoadingPopup && to->m_pLoadingPopup != nullptr)
            continue;
        pf::Ref<pf::SceneNode> hold(child);
        if (auto* window = dynamic_cast<CommonUI*>(child))
        {
            // Closed while it still belongs to the old screen, and only then handed over.
            window->closeUISelf(from);
            window->setScene(to);
        }
        // The old screen's stack must not keep an entry for a node that now lives elsewhere.
        from->forgetPopup(child);
        if (auto* popup = dynamic_cast<IUIPopupBase*>(child))
        {
            popup->ReAttachTo(*to);
        }
        else
        {
            const int z = child->getLocalZOrder();
            from->removeChild(child, false);
            to->addChild(child, z, tag);
        }
        // The pointer moves with the overlay; otherwise the old screen would later try to close a
        // node that lives on the new one.
        if (child == from->m_pLoadingPopup)
        {
            to->m_pLoadingPopup = child;
            from->m_pLoadingPopup = nullptr;
        }
        // Callbacks and text delegate go with the input popup, or its events would still reach the
        // old screen.
        if (tag == kTagInputPopup)
        {
            to->m_fnInputOk = std::move(from->m_fnInputOk);
            to->m_fnInputReturn = std::move(from->m_fnInputReturn);
            from->m_fnInputOk = nullptr;
            from->m_fnInputReturn = nullptr;
            if (pf::TextInput* input = to->inputPopupText())
                input->setDelegate(to);
        }
    }
    from->onPopupClose();
    // The list runs from newest to oldest and openPopup adds in front, so it is walked backwards:
    // a copy holding C, B, A opens A, B, C and ends with C in front again.
    for (auto it = opened.rbegin(); it != opened.rend(); ++it)
    {
        pf::SceneNode* node = it->m_pPopup;
        // Only nodes that really moved and are still showing are reopened. CommonUI windows were
        // closed above and stay closed.
        if (node->getParent() == to && node->isVisible() && dynamic_cast<CommonUI*>(node) == nullptr)
            to->openPopup(node, it->m_bCloseByOutsideTouch, it->m_bDimBackground);
    }
    // The dim layer may have arrived still visible; it is shown only if a popup on the new stack
    // asks for it.
    to->resetPopupBG();
}

bool CommonScene::processBackKeyRelease()
{
    int best = -10000;
    pf::SceneNode* candidate = nullptr;
    CommonUI* window = nullptr;
    // The front-most child that can take the key; later children win ties.
    for (pf::SceneNode* child : getChildren())
    {
        if (auto* ui = dynamic_cast<CommonUI*>(child))
        {
            if (!ui->isBackkeyDisable() && ui->isOpened() && child->getLocalZOrder() >= best)
            {
                best = child->getLocalZOrder();
                candidate = child;
                window = ui;
            }
        }
        else if (child->isVisible() && child->getLocalZOrder() >= best)
        {
            // A visible ordinary child in front takes the place of a window behind it. With a
            // window at 10 and such a child at 20, the window does not get the key and the result
            // is false, unless the child is the input popup.
            best = child->getLocalZOrder();
            candidate = child;
            window = nullptr;
        }
    }
    if (window != nullptr)
    {
        window->onBackKeyRelease(this);
        return true;
    }
    if (candidate != nullptr && candidate->getTag() == kTagInputPopup)
    {
        menuInputPopupCancelCallback(candidate, pf::Widget::TouchEventType::Ended);
        return true;
    }
    return false;
}

// ---- Per-frame work ----

void CommonScene::CommonSceneUpdate(float dt)
{
    s_fBoosterSeconds += dt;
    // However long the frame, one minute is taken off and the excess is dropped. Time passes for
    // the boosters only while a screen calls this method.
    if (s_fBoosterSeconds > kBoosterMinute)
    {
        MyClientData* data = Common::GetMyClientData();
        CountDownBooster(data->usExpBooster);
        CountDownBooster(data->usGoldBooster);
        s_fBoosterSeconds = 0.0f;
    }
    ShowSelectedNetTag();
}

float CommonScene::GetBoosterAccumulator()
{
    return s_fBoosterSeconds;
}

void CommonScene::SetBoosterAccumulator(float seconds)
{
    s_fBoosterSeconds = seconds;
}

bool CommonScene::MustBeFilteredChat(const char* senderNickname) const
{
    const UserInfor* me = UserInfoManager::MyClient;
    if (senderNickname == nullptr || me == nullptr)
        return false;
    // Only the value 1 filters. The player's own lines are always let through, by an exact,
    // case-sensitive match of the nickname.
    if (Common::GetMyClientData()->iChatFilter != 1)
        return false;
    return std::strcmp(senderNickname, me->szNickname) != 0;
}

void CommonScene::SetMyClientDataForPlatform(bool flag)
{
    MyClientData* data = Common::GetMyClientData();
    data->btPlatform[0] = flag ? 3 : 1;
    data->btPlatform[1] = 2;
}

void CommonScene::DEBUGLOG(const std::string& text, bool append)
{
    if (!Cloud::GameData::GetIsDebugFlag())
        return;
    // InitLogUI in this class adds no label, so text appears only where one was put under
    // kTagLogLabel. Appending to an empty label starts with a line break.
    auto* label = dynamic_cast<pf::Label*>(getChildByTag(kTagLogLabel));
    if (label == nullptr)
        return;
    label->setString(append ? label->getString() + "\n" + text : text);
}

void CommonScene::QuitGame()
{
    pf::Stage::Get().end();
}

void CommonScene::OnOpenedCommonUI(CommonUI* /*ui*/) {}
void CommonScene::OnClosedCommonUI(CommonUI* /*ui*/) {}
// CommonSceneUpdate calls this on each update, so work placed here runs at that rate.
void CommonScene::ShowSelectedNetTag() {}
void CommonScene::InitLogUI() {}
void CommonScene::Log(const std::string& /*text*/) {}
void CommonScene::ToggleShowLog() {}
void CommonScene::ClearLog() {}
