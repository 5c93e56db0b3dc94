/*
 * Lets a clan be renamed for clan gold. Refresh clears the earlier state, shows the present name
 * and has setUIPopupClanNameEdit work out the price from the sale and free events. When text entry
 * ends, editBoxReturn keeps the typed text as TakeName cleans it, and onOKButton checks that name,
 * the player's grade and the clan's money before sending. A pending flag then holds back further
 * requests until SetRequestPending or Refresh clears it.
 */
#include "UI/Clan/UIPopupClanNameEdit.h"

#include "App/GameSoundMgr.h"
#include "Clan/GuildMgr.h"
#include "Cloud/MapData.h"
#include "Common/MyClientData.h"
#include "Events/EventMgr.h"
#include "Network/SystemPacketSend.h"
#include "Reference/ReferenceManager.h"
#include "Social/CMobileStringFilter.h"
#include "Town/TownScene.h"
#include "UI/Foundation/AlertPopupUI.h"
#include "UI/Foundation/CommonUI.h"
#include "UI/Foundation/UIMediatorTown.h"
#include "UI/Town/UIAlert.h"
#include "UtilFunction/UtilGUI.h"
#include "UtilFunction/UtilString.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace
{
constexpr int kFreeRenameEvent = 5;
constexpr int kRenameSaleEvent = 6;
// Prices are counted in hundredths of a gold piece: the base is 5000 gold, and each percent of
// sale takes off 50, one hundredth of it.
constexpr std::uint32_t kBasePriceHundredths = 500000;
constexpr std::uint32_t kPercentHundredths = 5000;
constexpr int kToastZOrder = 20200;

// A widget missing from the layout is passed over without error. The action is moved into the
// listener and lives as long as it does, so whatever it captures must last that long too.
void OnTouchEnded(IUserInterface& ui, const char* name, std::function<void()> action)
{
    if (auto* button = ui.GetIfAny<pf::Widget>(name))
        button->addTouchEventListener(
            [action = std::move(action)](pf::SceneNode*, pf::Widget::TouchEventType type)
            {
                if (type == pf::Widget::TouchEventType::Ended)
                    action();
            });
}

// Both button handlers ask this first, so presses are ignored while the mediator has a message up.
// Without a town scene or mediator it is false and the buttons work.
bool MessageOn()
{
    return Cloud::MapData::GetTownScene() && TownScene::mediator && TownScene::mediator->IsMessageOn();
}

// Null when the player's clan number has no record, so callers must check. It is not const because
// onOKButton writes the new name into the record.
GuildRecord* OwnClan()
{
    return GuildMgr::getInstance()->findGuildRecord(Common::GetMyClientData()->stGuild.uGuildNo);
}

std::string Lang(int id)
{
    return ReferenceManager::Language.GetString(id);
}

void WarningAlert(int text)
{
    if (TownScene::mediator)
        TownScene::mediator->ShowAlertPopup(
            stAlert(UtilGUI::GetWarningSprite(), nullptr, Lang(text), 1, {}, "OK"));
}
} // namespace

std::string UIPopupClanNameEdit::TakeName(const std::string& text)
{
    // A cut inside a character would send a broken name.
    const std::string cut = Korvanta::Util::String::CutUtf8(text, kNameBytes);
    // Dropping after the cut can only shorten the name, so it still fits. Both characters are
    // single bytes that never occur inside a longer UTF-8 character, so going byte by byte is
    // enough: "Wolf's" becomes "Wolfs".
    std::string name;
    for (char c : cut)
        if (c != '\'' && c != '\\')
            name += c;
    return name;
}

void UIPopupClanNameEdit::FillDefaultPopupInfo()
{
    m_iSceneKind = SCENE_TOWN;
    m_bCloseByOutsideTouch = false;
    m_bDimBackground = true;
}

bool UIPopupClanNameEdit::Initialize()
{
    if (m_bInitialized)
        return false;
    if (auto* sprite = GetIfAny<pf::NineSliceImage>("OKButtonSprite"))
    {
        UtilGUI::SetCapInsetCustom(sprite, pf::Rect2(20, 20, 330, 65), 2.0f, 0.5f);
        UtilGUI::ReScaleChildRecursivly(sprite, 2.0f);
    }
    if (auto* panel = GetIfAny<pf::NineSliceImage>("OKButtonPanel"))
        UtilGUI::SetCapInsetCustom(panel, pf::Rect2(30, 30, 20, 20), 2.0f, 0.5f);
    OnTouchEnded(*this, "OKButton", [this] { onOKButton(); });
    OnTouchEnded(*this, "CloseButton", [this] { onCancelButton(); });
    m_pInput = GetIfAny<pf::TextInput>("ClanNameEditBox");
    if (m_pInput)
    {
        m_pInput->setStringFilter(CommonUI::GetStringFilterImpl());
        // Makes editBoxReturn run on this popup. Without it m_strName would stay empty and OK
        // would refuse every name.
        m_pInput->setDelegate(this);
    }
    m_bInitialized = IUIPopupBase::Initialize();
    return m_bInitialized;
}

void UIPopupClanNameEdit::Show(bool refresh)
{
    IUIPopupBase::Show(refresh);
    if (m_pInput)
        m_pInput->openKeyboard();
}

void UIPopupClanNameEdit::Refresh()
{
    // The box shows the present name but m_strName starts empty, so pressing OK without editing is
    // refused as an empty name.
    m_strName.clear();
    m_strNameBefore.clear();
    m_bRequestPending = false;
    if (const GuildRecord* own = OwnClan())
    {
        m_strNameBefore = own->szName;
        if (m_pInput)
            m_pInput->setText(own->szName);
    }
    else if (m_pInput)
        m_pInput->setText("");
    setUIPopupClanNameEdit();
}

void UIPopupClanNameEdit::setUIPopupClanNameEdit()
{
    const EventMgr* events = EventMgr::getInstance();
    const bool sale = events->IsOpen(static_cast<eEVENT_NAME>(kRenameSaleEvent));
    const bool free = events->IsOpen(static_cast<eEVENT_NAME>(kFreeRenameEvent));
    std::uint32_t percent = 0;
    // The percentage counts only while the sale is open; a record for a closed event leaves it at
    // 0.
    if (const EventInfor* info = events->GetEventInfor(static_cast<eEVENT_NAME>(kRenameSaleEvent));
        sale && info)
        // A server percentage past 100 would wrap the unsigned price into the millions.
        percent = info->iParam[0] < 0 ? 0 : info->iParam[0] > 100 ? 100 : std::uint32_t(info->iParam[0]);
    // At a 20 percent sale this is 500000 - 100000 = 400000 hundredths, or 4000 gold. With percent
    // at most 100 the subtraction cannot go below zero.
    const std::uint32_t base =
        static_cast<std::uint32_t>(float(kBasePriceHundredths - percent * kPercentHundredths) * 0.01f);
    m_uPrice = base;
    if (free)
    {
        const EventInfor* info = events->GetEventInfor(static_cast<eEVENT_NAME>(kFreeRenameEvent));
        const PlayerEventInfor* mine = events->GetPlayerEventInfo(static_cast<eEVENT_NAME>(kFreeRenameEvent));
        // The free rename needs a grade above 1 and a use left: with a limit of 1, a count of 0
        // passes and a count of 1 does not. Otherwise the price worked out above stands.
        if (info && mine && Common::GetMyClientData()->stGuild.btGrade > 1 &&
            mine->uUseCount < info->uUseLimit)
        {
            m_uPrice = 0;
            percent = 100;
        }
    }
    char text[32];
    // "FREE" only for a player the event covers: another one is charged the base price.
    if (m_uPrice == 0)
        std::snprintf(text, sizeof text, "FREE");
    else
        std::snprintf(text, sizeof text, "%d", static_cast<int>(m_uPrice));
    if (auto* price = GetIfAny<pf::Label>("PriceLabel"))
        price->setString(text);
    std::snprintf(text, sizeof text, "%d%%", static_cast<int>(percent));
    if (auto* label = GetIfAny<pf::Label>("SaleLabel"))
        label->setString(text);
    if (auto* icon = GetIfAny<pf::SceneNode>("SaleIcon"))
        icon->setVisible(sale);
    if (auto* icon = GetIfAny<pf::SceneNode>("FreeIcon"))
        icon->setVisible(free);
    if (free)
        return;
    const GuildRecord* own = OwnClan();
    // Without a clan record the button stays enabled; onOKButton then returns before sending
    // anything.
    const bool enough = !own || own->uMoney >= m_uPrice;
    if (auto* ok = GetIfAny<pf::Widget>("OKButton"))
        ok->setEnabled(enough);
    if (auto* cover = GetIfAny<pf::SceneNode>("OKButtonPanel"))
        cover->setVisible(!enough);
}

void UIPopupClanNameEdit::editBoxReturn(pf::TextInput* input)
{
    // Takes text only from the popup's own box, should the delegate be called for another input or
    // for null.
    if (!input || input != m_pInput)
        return;
    m_strName = TakeName(input->getText());
}

void UIPopupClanNameEdit::onCancelButton()
{
    if (MessageOn())
        return;
    GameSoundMgr::s_inst.Play2D("cancel01.ogg");
    Hide();
}

void UIPopupClanNameEdit::onOKButton()
{
    if (MessageOn())
        return;
    GameSoundMgr::s_inst.Play2D("check01.ogg");
    // Comes after the sound, so a press during the wait is heard but sends no second request.
    if (m_bRequestPending)
        return;
    std::string filtered;
    // The filtered text serves only to detect the alert marker; the name stored and sent is
    // m_strName as typed and cleaned.
    CMobileStringFilter::GetInstance()->ExecuteFilter(m_strName, filtered,
                                                      CMobileStringFilter::FILTER_CLAN_NAME);
    if (filtered == CMobileStringFilter::kAlertMarker)
    {
        AlertPopupUI::Toast_param toast;
        toast.image = pf::ImageNode::create("ui_a8.pvr.ccz", pf::Rect2(0, 0, 64, 64));
        toast.duration = 2.5f;
        CommonScene* scene = Cloud::MapData::GetTownScene();
        if (scene && AlertPopupUI::openUI(scene, toast, 0, kToastZOrder))
            WarningAlert(90055);
        return;
    }
    if (m_strName.empty() || m_strName == m_strNameBefore || isHaveSpaceFrontEnd(m_strName))
    {
        if (Cloud::MapData::GetTownScene())
            WarningAlert(41);
        return;
    }
    const MyClientData* me = Common::GetMyClientData();
    GuildRecord* own = OwnClan();
    if (me->stGuild.btGrade == 0 || !own)
        return;
    // Repeats the check behind the button's state, because that state is not updated while the
    // free event is open and the clan's money may have changed since.
    if (own->uMoney < m_uPrice)
    {
        NeedMoreGuildMoney();
        return;
    }
    // Zeroing the field and copying at most its size less one keeps it terminated. The name waits
    // in szNewName; szName is left unchanged here.
    std::memset(own->szNewName, 0, sizeof own->szNewName);
    std::memcpy(own->szNewName, m_strName.data(), std::min(m_strName.size(), sizeof own->szNewName - 1));
    SystemPacketSend::ClanChangeName(me->stGuild.uGuildNo, m_strName);
    m_bRequestPending = true;
}

void UIPopupClanNameEdit::NeedMoreGuildMoney()
{
    if (!TownScene::mediator)
        return;
    pf::NineSliceImage* icon = pf::NineSliceImage::create("ui13_a8.pvr.ccz", pf::Rect2(720, 0, 80, 80));
    if (icon)
        icon->setScale(0.4f);
    TownScene::mediator->ShowAlertPopup(stAlert(icon, nullptr, nullptr, Lang(90053), 1, {}, "OK"));
}
