/*
 * Takes a typed amount of clan coins and sends it as a donation. Show opens the keyboard, and when
 * editing ends the text is parsed by ReadAmount and compared with the coins the player has. An
 * accepted number becomes m_iAmount and is shown in the price label; a refused one is replaced in
 * the box by the last accepted amount. OK sends m_iAmount and does not read the box again.
 */
#include "UI/Clan/UIPopupClanDonation.h"

#include "App/CommonFunc.h"
#include "App/CommonScene.h"
#include "App/GameSoundMgr.h"
#include "Clan/GuildMgr.h"
#include "Cloud/MapData.h"
#include "Common/MyClientData.h"
#include "Network/SystemPacketSend.h"
#include "Town/TownScene.h"
#include "UI/Foundation/UIMediatorTown.h"

#include <cctype>
#include <cstdio>
#include <limits>

namespace
{
// The scene's shared text-input popup.
constexpr int kSharedInputTag = 2;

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

std::string Decimal(std::int32_t value)
{
    // The longest value, -2147483648, takes 11 characters and a terminator, so 16 are enough.
    char text[16];
    std::snprintf(text, sizeof text, "%d", value);
    return text;
}
} // namespace

// Parsing stops at the first character that is no digit: " -12ab" gives -12, and a text without
// leading digits gives 0 and still returns true. On false, value is left untouched.
bool UIPopupClanDonation::ReadAmount(const std::string& text, std::int32_t& value)
{
    std::size_t i = 0;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i])))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        negative = text[i++] == '-';
    std::int64_t magnitude = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
    {
        magnitude = magnitude * 10 + (text[i] - '0');
        // The limit is one above the 32-bit maximum, so that 2147483648 can still become
        // -2147483648; without a minus sign the test after the loop refuses it. Testing after each
        // digit also keeps the 64-bit magnitude from overflowing on long input.
        if (magnitude > std::int64_t(std::numeric_limits<std::int32_t>::max()) + 1)
            return false;
    }
    const std::int64_t signedValue = negative ? -magnitude : magnitude;
    if (signedValue > std::numeric_limits<std::int32_t>::max())
        return false;
    value = static_cast<std::int32_t>(signedValue);
    return true;
}

void UIPopupClanDonation::FillDefaultPopupInfo()
{
    m_iSceneKind = SCENE_TOWN;
    m_bCloseByOutsideTouch = false;
    m_bDimBackground = true;
}

bool UIPopupClanDonation::Initialize()
{
    if (m_bInitialized)
        return false;
    OnTouchEnded(*this, "OKButton", [this] { onOKButton(); });
    OnTouchEnded(*this, "CloseButton", [this] { onCloseButton(); });
    m_pInput = IsRegistered("EditBox") ? Get<pf::TextInput>("EditBox") : nullptr;
    if (m_pInput)
        m_pInput->setDelegate(this);
    setLocalZOrder(930);
    m_bInitialized = IUIPopupBase::Initialize();
    return m_bInitialized;
}

void UIPopupClanDonation::ShowAmount(std::int32_t amount)
{
    if (auto* price = IsRegistered("PriceLabel") ? Get<pf::Label>("PriceLabel") : nullptr)
        price->setString(Decimal(amount));
}

void UIPopupClanDonation::Refresh()
{
    m_iAmount = 0;
    ShowAmount(0);
    // The stored amount and the label are reset in any case, the box just when the player has a
    // clan.
    if (GuildMgr::getInstance()->GetCurrentGuild() && m_pInput)
        m_pInput->setText("0");
}

void UIPopupClanDonation::Show(bool refresh)
{
    IUIPopupBase::Show(refresh);
    if (m_pInput)
        m_pInput->openKeyboard();
}

void UIPopupClanDonation::Hide()
{
    // An input popup still open on the scene is closed through its own Hide when it is an
    // IUserInterface, and otherwise just made invisible.
    if (CommonScene* scene = GetAttachedScene())
        if (pf::SceneNode* input = scene->getChildByTag(kSharedInputTag); input && input->isVisible())
        {
            if (auto* window = dynamic_cast<IUserInterface*>(input))
                window->Hide();
            else
                input->setVisible(false);
        }
    IUIPopupBase::Hide();
}

void UIPopupClanDonation::editBoxEditingDidEnd(pf::TextInput* input)
{
    if (!input)
        return;
    std::int32_t value = 0;
    // A number past 32 bits is more than anyone's coins.
    const bool readable = ReadAmount(input->getText(), value);
    // With 500 coins, "0300" is accepted and rewritten as "300", while "800" is refused and the
    // earlier amount comes back.
    if (readable && GuildMgr::getInstance()->GetCurrentGuild() &&
        value <= Common::GetMyClientData()->iGuildMoney)
    {
        m_iAmount = value;
        input->setText(Decimal(value));
        ShowAmount(value);
        return;
    }
    input->setText(Decimal(m_iAmount));
}

void UIPopupClanDonation::onOKButton()
{
    GameSoundMgr::s_inst.Play2D("button.ogg");
    // Zero and negative amounts send nothing; the parser and the coin test both let a negative
    // number through.
    if (m_iAmount > 0)
        SystemPacketSend::ClanGoldDomination(Common::GetMyClientData()->stGuild.uGuildNo, m_iAmount);
}

void UIPopupClanDonation::onCloseButton()
{
    // Close is ignored while a town message is on, but a missing scene or mediator does not block
    // it.
    if (Cloud::MapData::GetTownScene() && TownScene::mediator && TownScene::mediator->IsMessageOn())
        return;
    GameSoundMgr::s_inst.Play2D("cancel01.ogg");
    Hide();
}
