/*
 * Shows the oldest pending clan invitation and turns the player's choice into a server message.
 * set() fills the labels and the mark, Show() lifts the popup and prepares the slide, and
 * Refresh() plays it. The invitation list in GuildMgr is the shared state: both buttons act on its
 * front entry, so the popup has to be filled from that same entry. Accepting leaves the entry in
 * the list and raises the pending flag, while refusing removes it and refills the popup from the
 * next one.
 */
#include "UI/Clan/UIPopupClanInvite.h"

#include "App/CommonFunc.h"
#include "App/GameSoundMgr.h"
#include "Clan/GuildMgr.h"
#include "Cloud/MapData.h"
#include "Network/SystemPacketSend.h"
#include "Town/TownScene.h"
#include "UI/Foundation/UIMediatorTown.h"
#include "UtilFunction/UtilGUI.h"

#include "pf/Visual2D.h"

#include <cstdio>

namespace
{
constexpr int kMaxMembers[] = {15, 20, 25, 30, 35, 40, 45, 50, 60, 70, 80, 90, 100};
constexpr int kLevelCount = static_cast<int>(sizeof kMaxMembers / sizeof kMaxMembers[0]);

// Runs the action only when a touch ends, so the other touch events do nothing. A name missing
// from the layout is skipped without a message.
void OnTouchEnded(IUserInterface& ui, const char* name, std::function<void()> action)
{
    auto* button = ui.IsRegistered(name) ? ui.Get<pf::Button>(name) : nullptr;
    if (!button)
        return;
    button->addTouchEventListener(
        [action = std::move(action)](pf::SceneNode*, pf::Widget::TouchEventType type)
        {
            if (type == pf::Widget::TouchEventType::Ended)
                action();
        });
}

void SetText(IUserInterface& ui, const char* name, const std::string& text)
{
    if (auto* label = ui.IsRegistered(name) ? ui.Get<pf::Label>(name) : nullptr)
        label->setString(text);
}

void Insets(IUserInterface& ui, const char* name, float factor, float scale, bool rescale)
{
    auto* image = ui.IsRegistered(name) ? ui.Get<pf::NineSliceImage>(name) : nullptr;
    if (!image)
        return;
    UtilGUI::SetCapInsetCustom(image, pf::Rect2(30.0f, 30.0f, 20.0f, 20.0f), factor, scale);
    if (rescale)
        UtilGUI::ReScaleChildRecursivly(image, factor);
}
} // namespace

int UIPopupClanInvite::MaxMembers(std::uint8_t level)
{
    // The level is a zero-based index: level 0 gives 15, level 3 gives 30, and levels 12 and 200
    // both give 100.
    return kMaxMembers[level < kLevelCount ? level : kLevelCount - 1];
}

void UIPopupClanInvite::FillDefaultPopupInfo()
{
    m_iSceneKind = SCENE_TOWN;
    m_bCloseByOutsideTouch = false;
    m_bDimBackground = false;
}

bool UIPopupClanInvite::Initialize()
{
    // A second call returns false here, which keeps the touch listeners from being added twice.
    if (m_bInitialized)
        return false;
    Insets(*this, "Background", 1.0f, 1.0f, false);
    Insets(*this, "RefuseButtonSprite", 2.0f, 0.5f, true);
    Insets(*this, "AcceptButtonSprite", 2.0f, 0.5f, true);
    OnTouchEnded(*this, "AcceptButton", [this] { onAcceptButton(); });
    OnTouchEnded(*this, "RefuseButton", [this] { onRefuseButton(); });
    setLocalZOrder(1140);
    m_bInitialized = IUIPopupBase::Initialize();
    return m_bInitialized;
}

void UIPopupClanInvite::set(std::uint32_t clanNo, std::uint8_t markVersion, const std::string& name,
                            const std::string& master, std::uint8_t members, std::uint8_t level)
{
    SetText(*this, "ClanName", name);
    if (auto* mark = IsRegistered("ClanMark") ? Get<pf::ImageNode>("ClanMark") : nullptr)
        GuildMgr::getInstance()->setGuildMarkSprite(clanNo, markVersion, mark);
    SetText(*this, "ClanMasterName", master);
    char text[32];
    // The byte is promoted to int and so prints as a number; the longest result, "255 / 100", fits
    // the buffer.
    std::snprintf(text, sizeof text, "%d / %d", members, MaxMembers(level));
    SetText(*this, "ClanMemberCount", text);
    std::snprintf(text, sizeof text, "LV.%d", level);
    SetText(*this, "ClanLevel", text);
}

void UIPopupClanInvite::Show(bool refresh)
{
    const pf::Float2 place = getPosition();
    setPosition(0.0f, place.y + 86.0f);
    // Created once and kept, so the slide's target height stays the one read at the first showing.
    if (!m_refSlide)
        m_refSlide = pf::Ref<pf::Action>(
            pf::Eased::create(pf::MoveTo::create(0.45f, pf::Float2{0.0f, place.y}), pf::Ease::In, 0.4f));
    IUIPopupBase::Show(refresh);
}

void UIPopupClanInvite::Refresh()
{
    // A slide still running is stopped first, so two moves don't work on the position at once.
    stopAllActions();
    if (m_refSlide)
        runAction(m_refSlide.get());
}

void UIPopupClanInvite::onAcceptButton()
{
    if (!Cloud::MapData::GetTownScene() || !TownScene::mediator || TownScene::mediator->IsMessageOn())
        return;
    GameSoundMgr::s_inst.Play2D("check01.ogg");
    // While the flag is up, another tap plays the sound but sends nothing.
    if (IsAcceptPending())
        return;
    auto& pending = GuildMgr::getInstance()->GetInvitations();
    if (pending.empty())
        return;
    const GuildMgr::sGuildInvateInfo& first = pending.front();
    SystemPacketSend::ClanInviteAccept(first.uGuildNo);
    GuildMgr::getInstance()->SetAcceptedInvitation(first.uGuildNo, first.btMarkVersion);
    SetAcceptPending(true);
}

void UIPopupClanInvite::onRefuseButton()
{
    GameSoundMgr::s_inst.Play2D("cancel01.ogg");
    auto& pending = GuildMgr::getInstance()->GetInvitations();
    if (!pending.empty())
    {
        // Sent before the pop, because the clan number is read from the entry being removed.
        SystemPacketSend::ClanInviteReject(pending.front().uGuildNo);
        pending.pop_front();
    }
    // With invitations A and B waiting, refusing A hides the popup and brings it back filled from
    // B; refusing B then leaves it hidden.
    Hide();
    if (pending.empty())
        return;
    const GuildMgr::sGuildInvateInfo& next = pending.front();
    set(next.uGuildNo, next.btMarkVersion, next.szName, next.szMasterName, next.btMemberCount, next.btLevel);
    Show(true);
}

void UIPopupClanInvite::onBackKeyRelease(CommonScene* /*screen*/)
{
    onRefuseButton();
}
