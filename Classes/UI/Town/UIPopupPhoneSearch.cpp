/*
 * Lets the player type a number and passes it to whoever opened the popup. Initialize wires the
 * input and both buttons; the opener then chooses a mode and a callback. OK parses the text, runs
 * the callback and closes, while Cancel closes without a result. Hiding resets the mode, so a mode
 * has to be set again for the next opening, or OK does no more than play its sound.
 */
#include "UI/Town/UIPopupPhoneSearch.h"

#include "App/CommonFunc.h"
#include "App/CommonScene.h"
#include "App/GameSoundMgr.h"
#include "Reference/ReferenceManager.h"
#include "Title/LobbyScene.h"
#include "Town/TownScene.h"
#include "UI/Foundation/CommonUI.h"
#include "UI/Foundation/UIMediatorTown.h"

#include "pf/Visual2D.h"

#include <limits>

namespace
{
struct ModeInfo
{
    int text;
    int limit;
};
// By mode 1-4.
constexpr ModeInfo kModes[] = {{130, 7}, {129, 9}, {374, 9}, {375, 9}};

void OnTouchEnded(pf::Button* button, std::function<void()> action)
{
    if (!button)
        return;
    button->addTouchEventListener(
        [action = std::move(action)](pf::SceneNode*, pf::Widget::TouchEventType type)
        {
            if (type == pf::Widget::TouchEventType::Ended)
                action();
        });
}
} // namespace

std::uint32_t UIPopupPhoneSearch::LeadingNumber(const std::string& text)
{
    // 64 bits hold value * 10 + 9 for any value that passed the 32-bit check, so the comparison
    // sees the true number: "12a3" gives 12, "4294967296" gives 4294967295.
    std::uint64_t value = 0;
    for (char c : text)
    {
        if (c < '0' || c > '9')
            break;
        value = value * 10 + static_cast<std::uint64_t>(c - '0');
        // Longer than any input limit: held at the largest number rather than wrapped.
        if (value > std::numeric_limits<std::uint32_t>::max())
            return std::numeric_limits<std::uint32_t>::max();
    }
    return static_cast<std::uint32_t>(value);
}

void UIPopupPhoneSearch::FillDefaultPopupInfo()
{
    m_iSceneKind = SCENE_TOWN;
    m_bCloseByOutsideTouch = false;
    m_bDimBackground = true;
}

bool UIPopupPhoneSearch::Initialize()
{
    if (m_bInitialized)
        return false;
    m_pInput = IsRegistered("SearchEditBox") ? Get<pf::TextInput>("SearchEditBox") : nullptr;
    if (m_pInput)
    {
        m_pInput->setDelegate(this);
        m_pInput->setStringFilter(CommonUI::GetStringFilterImpl());
    }
    OnTouchEnded(IsRegistered("OKButton") ? Get<pf::Button>("OKButton") : nullptr, [this] { onOKButton(); });
    OnTouchEnded(IsRegistered("CancelButton") ? Get<pf::Button>("CancelButton") : nullptr,
                 [this] { onCancelButton(); });
    m_bInitialized = IUIPopupBase::Initialize();
    return m_bInitialized;
}

void UIPopupPhoneSearch::SetMode(Mode mode)
{
    // Stored before the range check, so GetMode reports even a mode without a text. The check
    // guards the table index: MODE_USER_NUMBER (2) reads entry 1, text 129 with limit 9. The limit
    // needs the input that Initialize looks up.
    m_eMode = mode;
    if (mode < MODE_CLAN_SEARCH || mode > MODE_FRIEND_ROOM)
        return;
    const ModeInfo& info = kModes[mode - 1];
    if (auto* desc = IsRegistered("DescLabel") ? Get<pf::Label>("DescLabel") : nullptr)
        desc->setString(ReferenceManager::Language.GetString(info.text));
    if (m_pInput)
        m_pInput->setMaxLength(info.limit);
}

void UIPopupPhoneSearch::Refresh()
{
    if (m_pInput)
        m_pInput->setText("");
}

void UIPopupPhoneSearch::Show(bool refresh)
{
    IUIPopupBase::Show(refresh);
    if (m_pInput)
        m_pInput->openKeyboard();
}

void UIPopupPhoneSearch::Hide()
{
    m_eMode = MODE_NONE;
    IUIPopupBase::Hide();
}

bool UIPopupPhoneSearch::IsMessageShowing()
{
    switch (GetSceneKind())
    {
    case SCENE_LOBBY:
    {
        LobbyScene* title = Common::PeekLobbyScene();
        return title && title->IsMessageOn();
    }
    case SCENE_TOWN:
    case SCENE_CUSTOM_TOWN:
        return TownScene::mediator && TownScene::mediator->IsMessageOn();
    default:
        return false;
    }
}

void UIPopupPhoneSearch::onOKButton()
{
    // A message on the scene blocks OK before its sound; Cancel has no such check.
    if (IsMessageShowing())
        return;
    GameSoundMgr::s_inst.Play2D("check01.ogg");
    if (m_eMode == MODE_NONE)
        return;
    // A missing input, an empty text, a leading non-digit and "0" all give 0, which leaves the
    // popup open and the callback uncalled.
    const std::uint32_t number = LeadingNumber(m_pInput ? m_pInput->getText() : std::string());
    if (number == 0)
        return;
    // A copy: the callback may open the popup again with a callback of its own.
    if (const SearchCallback search = m_funcSearch)
        search(this, number);
    Hide();
}

void UIPopupPhoneSearch::onCancelButton()
{
    GameSoundMgr::s_inst.Play2D("cancel01.ogg", 1.0f, false, 1.0f, 0.0f);
    Hide();
}
