/*
 * Lets a clan member pick a picture, previews it and sends it as the clan's mark. Refresh() resets
 * the flags and works out the price from the sale and free events. The picker hands its texture to
 * didFinishPickingWithResult(), which creates the preview and sets m_bChanged. onOKButton() then
 * checks the grade, the clan's money and the preview before it renders the mark and sends it.
 * After sending, m_bWait blocks another send until SetWait(false) or Refresh() lowers it.
 */
#include "UI/Clan/UIPopupClanMarkEdit.h"

#include "App/CommonScene.h"
#include "App/GameSoundMgr.h"
#include "Clan/GuildMgr.h"
#include "Cloud/MapData.h"
#include "Common/MyClientData.h"
#include "Events/EventMgr.h"
#include "Network/SystemPacketSend.h"
#include "Town/TownScene.h"
#include "UI/Foundation/UIMediatorTown.h"
#include "UI/Town/UIAlert.h"
#include "UtilFunction/UtilGUI.h"

#include "pf/Actions.h"
#include "pf/Device.h"
#include "pf/Extras.h"
#include "pf/Visual2D.h"

#include <algorithm>
#include <cstdio>

namespace
{
constexpr const char* kLogTag = "UIPopupClanMarkEdit";

template <class T> T* Find(const IUserInterface& ui, const std::string& name)
{
    return ui.IsRegistered(name) ? ui.Get<T>(name) : nullptr;
}

// In the town, the town's message box takes the touches first.
bool MessageBoxUp()
{
    return Cloud::MapData::GetTownScene() && TownScene::mediator && TownScene::mediator->IsMessageOn();
}

void SetLabel(const IUserInterface& ui, const char* name, const std::string& text)
{
    if (auto* label = Find<pf::Label>(ui, name))
        label->setString(text);
}

// Sixteen characters hold any 32-bit int: at most eleven for "-2147483648", plus the terminator.
std::string Number(int value)
{
    char text[16];
    std::snprintf(text, sizeof text, "%d", value);
    return text;
}
} // namespace

UIPopupClanMarkEdit::~UIPopupClanMarkEdit()
{
    // The picker was given this object as its delegate, so it has to drop the pointer before the
    // popup is gone.
    pf::ImagePicker::Get().forget(this);
}

void UIPopupClanMarkEdit::FillDefaultPopupInfo()
{
    m_iSceneKind = SCENE_TOWN;
    m_bCloseByOutsideTouch = false;
    m_bDimBackground = true;
}

bool UIPopupClanMarkEdit::Initialize()
{
    if (m_bInitialized)
        return false;
    SetCapInserts();
    const auto bind = [this](const char* name, std::function<void()> action)
    {
        auto* button = Find<pf::Button>(*this, name);
        if (!button)
            return;
        button->addTouchEventListener(
            [action = std::move(action)](pf::SceneNode*, pf::Widget::TouchEventType type)
            {
                if (type == pf::Widget::TouchEventType::Ended)
                    action();
            });
    };
    bind("OKButton", [this] { onOKButton(); });
    bind("CloseButton", [this] { onCancelButton(); });
    bind("MarkEditButton", [this] { onMarkEditButton(); });
    // Shows the undiscounted price until Refresh() calculates the current one.
    SetLabel(*this, "PriceLabel", Number(kBasePrice));
    // One round takes half a second and three take 1.5 seconds. Each round ends with Show, so the
    // label is visible when the blinking is over.
    pf::TimedAction* blink = pf::Sequence::create(
        {pf::Delay::create(0.25f), pf::Hide::create(), pf::Delay::create(0.25f), pf::Show::create()});
    m_pBlink = pf::Ref<pf::TimedAction>(pf::Repeat::create(blink, 3));
    setLocalZOrder(930);
    m_bInitialized = true;
    return true;
}

void UIPopupClanMarkEdit::SetCapInserts()
{
    if (auto* image = Find<pf::NineSliceImage>(*this, "MarkEditButtonSprite"))
    {
        UtilGUI::SetCapInsetCustom(image, pf::Rect2(30.0f, 30.0f, 20.0f, 20.0f), 2.0f, 0.5f);
        UtilGUI::ReScaleChildRecursivly(image, 2.0f);
    }
    if (auto* image = Find<pf::NineSliceImage>(*this, "OKButtonSprite"))
    {
        UtilGUI::SetCapInsetCustom(image, pf::Rect2(20.0f, 20.0f, 330.0f, 65.0f), 2.0f, 0.5f);
        UtilGUI::ReScaleChildRecursivly(image, 2.0f);
    }
    if (auto* image = Find<pf::NineSliceImage>(*this, "OKButtonPanel"))
        UtilGUI::SetCapInsetCustom(image, pf::Rect2(30.0f, 30.0f, 20.0f, 20.0f), 2.0f, 0.5f);
}

void UIPopupClanMarkEdit::Refresh()
{
    // Lowering both flags allows a new send, but only after another picture has been picked.
    m_bWait = false;
    m_bChanged = false;
    setGuildMarkEditUI();
    if (auto* image = Find<pf::NineSliceImage>(*this, "MarkEditButtonSprite"))
        image->setOpacity(255);
}

void UIPopupClanMarkEdit::setGuildMarkEditUI()
{
    // Calculates m_iPrice first and then brings the labels, icons and OK button in line with it. A
    // free change takes precedence over a sale, and onOKButton() later tests the clan's money
    // against the same m_iPrice.
    EventMgr& events = *EventMgr::getInstance();
    const bool saleOpen = events.IsOpen(EVENT_CLAN_MARK_SALE);
    const bool freeOpen = events.IsOpen(EVENT_CLAN_MARK_FREE);
    int discount = 0;
    if (saleOpen)
    {
        discount = events.GetEventInfor(EVENT_CLAN_MARK_SALE)->iParam[0];
        // A percentage: outside 0-100 the price would leave its range.
        if (discount < 0 || discount > 100)
        {
            pf::SysLog::Get().Printf(pf::LogPriority::Warn, kLogTag, "clan mark discount %d taken as %d",
                                     discount, std::clamp(discount, 0, 100));
            discount = std::clamp(discount, 0, 100);
        }
    }
    // A discount of 30 leaves 700000, which times 0.01 is 7000; 0 gives the full 10000 and 100
    // gives 0. The subtraction is unsigned, so it relies on the clamp above: a discount over 100
    // would wrap to a huge price.
    const auto discounted = static_cast<unsigned int>(
        static_cast<float>(1000000u - static_cast<unsigned int>(discount) * 10000u) * 0.01f);
    m_iPrice = static_cast<int>(discounted);
    if (freeOpen)
    {
        const EventInfor* schedule = events.GetEventInfor(EVENT_CLAN_MARK_FREE);
        const PlayerEventInfor* mine = events.GetPlayerEventInfo(EVENT_CLAN_MARK_FREE);
        // The free change needs a grade above 1 and uses left: with a limit of 1, a use count of 0
        // qualifies and 1 does not.
        if (schedule && mine && Common::GetMyClientData()->stGuild.btGrade > 1 &&
            mine->uUseCount < schedule->uUseLimit)
        {
            discount = 100;
            m_iPrice = 0;
        }
        // "FREE" only for a player the free change covers; the others see what they pay.
        SetLabel(*this, "PriceLabel", m_iPrice == 0 ? std::string("FREE") : Number(m_iPrice));
    }
    else
        SetLabel(*this, "PriceLabel", Number(m_iPrice));
    char sale[16];
    // The doubled percent sign prints a single one, so a discount of 30 reads "30%".
    std::snprintf(sale, sizeof sale, "%d%%", discount);
    SetLabel(*this, "SaleLabel", sale);
    if (auto* icon = Find<pf::SceneNode>(*this, "SaleIcon"))
        icon->setVisible(saleOpen);
    if (auto* icon = Find<pf::SceneNode>(*this, "FreeIcon"))
        icon->setVisible(freeOpen);
    if (freeOpen)
        return;
    auto* ok = Find<pf::Button>(*this, "OKButton");
    auto* panel = Find<pf::SceneNode>(*this, "OKButtonPanel");
    const GuildRecord* current = GuildMgr::getInstance()->GetCurrentGuild();
    // Without a current clan the price counts as affordable. The price lies between 0 and 10000,
    // so the cast to unsigned loses nothing.
    const bool affordable = !current || current->uMoney >= static_cast<std::uint32_t>(m_iPrice);
    if (ok)
        ok->setEnabled(affordable);
    // The panel is the counterpart of the button: it is visible exactly when the button is
    // disabled for lack of money.
    if (panel)
        panel->setVisible(!affordable);
}

void UIPopupClanMarkEdit::Hide()
{
    DropPreview();
    IUIPopupBase::Hide();
}

void UIPopupClanMarkEdit::DropPreview()
{
    if (!m_pPreview)
        return;
    // The pointer is cleared together with the removal because the popup doesn't own the node. A
    // null pointer therefore means that there is no preview.
    m_pPreview->removeFromParent();
    m_pPreview = nullptr;
}

void UIPopupClanMarkEdit::NeedMoreGuildMoney()
{
    if (!TownScene::mediator)
        return;
    pf::NineSliceImage* icon =
        pf::NineSliceImage::create("ui13_a8.pvr.ccz", pf::Rect2(720.0f, 0.0f, 80.0f, 80.0f));
    if (icon)
        icon->setScale(0.4f);
    TownScene::mediator->ShowAlertPopup(stAlert(icon, nullptr, "Need More Clan Coin!", 1, {}, "OK"));
}

void UIPopupClanMarkEdit::onMarkEditButton()
{
    if (MessageBoxUp())
        return;
    GameSoundMgr::s_inst.Play2D("check01.ogg");
    // The server keeps the connection while the device's picker has the foreground.
    SystemPacketSend::SetSkipAliveFlag(true);
    pf::ImagePicker::Get().open(this);
}

void UIPopupClanMarkEdit::onCancelButton()
{
    if (MessageBoxUp())
        return;
    GameSoundMgr::s_inst.Play2D("cancel01.ogg");
    Hide();
}

void UIPopupClanMarkEdit::didFinishPickingWithResult(pf::Texture* texture)
{
    // Lowered before the texture is tested, so a pick that ends without a picture also takes back
    // the flag raised in onMarkEditButton().
    SystemPacketSend::SetSkipAliveFlag(false);
    if (!texture)
        return;
    auto* background = Find<pf::SceneNode>(*this, "MarkBackGround");
    auto* holder = Find<pf::SceneNode>(*this, "MarkEditButtonSprite");
    if (!background || !holder)
        return;
    pf::ImageNode* preview = pf::ImageNode::createWithTexture(texture);
    if (!preview)
        return;
    // A second pick replaces the first preview instead of stacking on it.
    DropPreview();
    // With the anchor in the middle, the position set below is the preview's centre. The content
    // size is already that of the mark, 32 by 32, and the scale of 4 enlarges it to 128 by 128 on
    // screen.
    preview->setAnchorPoint(pf::Float2{0.5f, 0.5f});
    preview->setContentSize(pf::Extent2(static_cast<float>(kMarkSide), static_cast<float>(kMarkSide)));
    preview->setScale(kPreviewScale);
    const pf::Rect2 box = background->getBoundingBox();
    preview->setPosition(box.minX() + box.size.width / 2.0f, box.minY() + box.size.height / 2.0f);
    holder->addChild(preview);
    m_pPreview = preview;
    m_bChanged = true;
}

// Needs a preview at scale 1, which onOKButton() sees to. It moves the preview to the middle of
// the canvas, at 16, 16, and doesn't put it back. If the canvas can't be created the result is
// empty, which the caller's size check catches.
std::vector<char> UIPopupClanMarkEdit::RenderMark()
{
    // Always 32-bit: the server and every client read a mark as 4096 bytes of RGBA, whatever format
    // the picked picture came in.
    pf::Ref<pf::OffscreenCanvas> target(
        pf::OffscreenCanvas::create(kMarkSide, kMarkSide, pf::PixelFormat::RGBA8888));
    if (!target)
        return {};
    // Starts from full transparency, so parts the picture doesn't cover keep an alpha of 0.
    target->beginWithClear(pf::RgbaF(0.0f, 0.0f, 0.0f, 0.0f));
    m_pPreview->setPosition(kMarkSide / 2.0f, kMarkSide / 2.0f);
    target->drawNode(m_pPreview);
    target->end();
    const pf::OffscreenCanvas::ReadBack image = target->readBack();
    return std::vector<char>(image.data.begin(), image.data.end());
}

void UIPopupClanMarkEdit::onOKButton()
{
    if (MessageBoxUp())
        return;
    GameSoundMgr::s_inst.Play2D("reward01.ogg");
    const MyClientData& me = *Common::GetMyClientData();
    // Stops while an earlier mark is still being waited for, and for a player whose clan grade is
    // 0.
    if (m_bWait || me.stGuild.btGrade == 0)
        return;
    const GuildRecord* current = GuildMgr::getInstance()->GetCurrentGuild();
    if (current && current->uMoney < static_cast<std::uint32_t>(m_iPrice))
    {
        if (auto* price = Find<pf::Label>(*this, "PriceLabel"))
        {
            // An earlier blink may be stopped while the label is hidden; the new one ends with
            // Show and so makes it visible again. A clone is run, which leaves the stored action
            // as a template for the next time.
            price->stopAllActions();
            price->runAction(m_pBlink->clone());
        }
        return;
    }
    if (!m_pPreview)
        return;
    // Back from the display scale of 4 to the mark's real size; otherwise the preview would cover
    // 128 by 128 and the canvas would catch only its middle.
    m_pPreview->setScale(1.0f);
    if (!m_bChanged)
        return;
    std::vector<char> mark = RenderMark();
    // Only a complete mark goes out: 32 x 32 x 4 is 4096 bytes. With any other size the error is
    // logged and m_bWait stays down, so another try is possible.
    if (mark.size() == kMarkBytes)
    {
        SystemPacketSend::ClanChangeMark(me.stGuild.uGuildNo, std::move(mark));
        m_bWait = true;
    }
    else
        pf::SysLog::Get().Printf(pf::LogPriority::Error, kLogTag,
                                 "clan mark of %zu bytes not sent (%zu expected)", mark.size(), kMarkBytes);
    // Hidden only after the rendering has used it. The node stays attached until DropPreview()
    // removes it, on closing or on the next pick.
    m_pPreview->setVisible(false);
}
