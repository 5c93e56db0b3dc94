#include "UI/Lobby/UIPopupInputName.h"

#include "App/CommonScene.h"
#include "App/GameSoundMgr.h"
#include "Common/MyClientData.h"
#include "Reference/ReferenceManager.h"
#include "UI/Foundation/CommonUI.h"
#include "UtilFunction/UtilGUI.h"
#include "UtilFunction/UtilString.h"

#include "pf/Visual2D.h"

#include <cstdio>

namespace
{
constexpr int kNicknameDescText = 128;
constexpr int kClanNameDescText = 133;
const pf::Rgba8 kWhite{255, 255, 255, 255};
const pf::Rgba8 kRed{255, 0, 0, 255};
} // namespace

int UIPopupInputName::Utf16Length(const std::string& text)
{
    int units = 0;
    for (unsigned char c : text)
    {
        if ((c & 0xC0) == 0x80)
            continue; // continuation byte
        units += c >= 0xF0 ? 2 : 1;
    }
    return units;
}

std::string UIPopupInputName::StripText(std::string text)
{
    Korvanta::Util::String::RemoveCharacters(text, '\\');
    Korvanta::Util::String::RemoveCharacters(text, '\'');
    return text;
}

void UIPopupInputName::FillDefaultPopupInfo()
{
    m_iSceneKind = SCENE_TOWN;
    m_bCloseByOutsideTouch = false;
    m_bDimBackground = true;
}

void UIPopupInputName::SetInputInfo(InputNameType kind, const std::string& text, int maxLength,
                                    const std::function<void(const std::string&)>& ok,
                                    const std::function<void()>& cancel, int zOrder)
{
    m_eKind = kind;
    m_funcOK = ok;
    m_funcCancel = cancel;
    m_strText = text;
    m_iMaxLength = maxLength;
    setLocalZOrder(zOrder);
}

bool UIPopupInputName::Initialize()
{
    if (m_bInitialized)
        return false;
    m_pEditBox = Get<pf::TextInput>("EditBox");
    if (m_pEditBox)
    {
        m_pEditBox->setDelegate(this);
        m_pEditBox->setStringFilter(CommonUI::GetStringFilterImpl());
    }
    if (auto* node = Get<pf::SceneNode>("EditNode"))
        m_editNodePos = node->getPosition();
    if (auto* effect = Get<pf::SceneNode>("BackEffect"))
        m_backEffectPos = effect->getPosition();
    if (auto* close = Get<pf::Button>("CloseButton"))
        close->addTouchEventListener(
            [this](pf::SceneNode*, pf::Widget::TouchEventType type)
            {
                if (type == pf::Widget::TouchEventType::Ended)
                    ClickCancel();
            });
    if (auto* buy = Get<pf::Button>("BuyButton"))
        buy->addTouchEventListener(
            [this](pf::SceneNode*, pf::Widget::TouchEventType type)
            {
                if (type == pf::Widget::TouchEventType::Ended)
                    ClickOK();
            });
    m_bInitialized = IUIPopupBase::Initialize();
    return m_bInitialized;
}

void UIPopupInputName::Show(bool refresh)
{
    IUIPopupBase::Show(refresh);
    if (m_pEditBox)
        m_pEditBox->openKeyboard();
}

void UIPopupInputName::Refresh()
{
    const bool clan = m_eKind == INPUT_CLAN_NAME;
    m_strText.clear();
    if (auto* counter = Get<pf::Label>("NameLengthLabel"))
    {
        char text[32];
        std::snprintf(text, sizeof text, "%d/%d", 0, kNameLimit);
        counter->setString(text);
        counter->setTextColor(kWhite);
    }
    if (auto* price = Get<pf::SceneNode>("PriceLabel"))
        price->setVisible(m_eKind == INPUT_NICKNAME);
    if (auto* dia = Get<pf::SceneNode>("DiaIcon"))
        dia->setVisible(m_eKind == INPUT_NICKNAME);
    if (auto* check = Get<pf::SceneNode>("CheckIcon"))
        check->setVisible(clan);
    if (auto* change = Get<pf::Label>("ChangeLabel"))
        change->setString(clan ? "CLAN NAME" : "CHANGE NAME");
    if (auto* effect = Get<pf::SceneNode>("BackEffect"))
        effect->setVisible(!clan);
    if (auto* node = Get<pf::SceneNode>("EditNode"))
        node->setPosition(clan ? m_backEffectPos : m_editNodePos);
    if (IsRegistered("DescLabel"))
        if (auto* desc = Get<pf::Label>("DescLabel"))
            desc->setString(
                ReferenceManager::Language.GetString(clan ? kClanNameDescText : kNicknameDescText));
    if (m_pEditBox)
    {
        m_pEditBox->setText(m_strText);
        m_pEditBox->setMaxLength(m_iMaxLength + 1);
    }
    if (!clan)
        RefreshPrice();
}

void UIPopupInputName::RefreshPrice()
{
    auto* price = Get<pf::Label>("PriceLabel");
    auto* dia = Get<pf::SceneNode>("DiaIcon");
    auto* buy = Get<pf::SceneNode>("BuyButton");
    if (!price)
        return;
    if (Common::GetMyClientData()->btFreeNicknameChange == 0)
    {
        price->setString("1 FREE!!");
        if (dia)
            dia->setVisible(false);
        if (buy)
        {
            price->setAnchorPoint({0.5f, 0.5f});
            price->setPosition(
                UtilGUI::CalcRelativeMovePos(price, buy, {0.5f, 0.5f}, {5.0f, 3.0f}, {0.5f, 0.5f}, true));
        }
        return;
    }
    price->setString("19");
    if (!dia)
        return;
    dia->setVisible(true);
    price->setAnchorPoint({0.0f, 0.5f});
    price->setPosition(
        UtilGUI::CalcRelativeMovePos(price, dia, {1.0f, 0.5f}, {10.0f, 3.0f}, {0.0f, 0.5f}, false));
}

bool UIPopupInputName::CheckStringLength(const std::string& text)
{
    const int n = Utf16Length(text);
    const bool valid = n >= 1 && n <= kNameLimit;
    if (auto* counter = Get<pf::Label>("NameLengthLabel"))
    {
        char buffer[32];
        std::snprintf(buffer, sizeof buffer, "%d/%d", n, kNameLimit);
        counter->setString(buffer);
        counter->setTextColor(valid ? kWhite : kRed);
    }
    return valid;
}

void UIPopupInputName::editBoxEditingDidEnd(pf::TextInput* input)
{
    if (input)
        input->setText(StripText(input->getText()));
}

void UIPopupInputName::editBoxReturn(pf::TextInput* input)
{
    if (!input)
        return;
    const std::string text = StripText(input->getText());
    const bool valid = CheckStringLength(text);
    const bool accepted = !text.empty() && text != m_strText && valid;
    if (accepted)
        input->setText(text);
    if (auto* buy = Get<pf::Button>("BuyButton"))
        buy->setTouchEnabled(accepted);
}

void UIPopupInputName::ClickOK()
{
    if (!m_pEditBox)
        return;
    const std::string text = m_pEditBox->getText();
    const bool valid = CheckStringLength(text);
    if (text.empty() || text == m_strText || !valid)
        return;
    GameSoundMgr::s_inst.Play2D("check01.ogg");
    Hide();
    if (m_funcOK)
        m_funcOK(text);
}

void UIPopupInputName::ClickCancel()
{
    GameSoundMgr::s_inst.Play2D("cancel01.ogg");
    Hide();
    if (m_funcCancel)
        m_funcCancel();
}

void UIPopupInputName::onBackKeyRelease(CommonScene*)
{
    ClickCancel();
}
