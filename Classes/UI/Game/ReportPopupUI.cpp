/*
 * Keeps a run-wide list of recently met clans and shows it in a popup where one clan's mark can be
 * picked and reported. AddClanHistory fills the static list at any time, and openUI finds or
 * builds the popup. Opening it sets a lock and turns the list into rows; closing it trims the list
 * and lifts the lock. Each row carries its clan number as its tag, which CallbackReport uses to
 * get from the selected row back to the history entry. Touch and controller input end in the same
 * callbacks, and a confirmed report drops the entry, rebuilds the rows and passes the clan number
 * to GuildMgr.
 */
#include "UI/Game/ReportPopupUI.h"

#include "App/CommonScene.h"
#include "Clan/GuildMgr.h"
#include "Common/MyClientData.h"
#include "Reference/ReferenceManager.h"
#include "UI/Foundation/AlertPopupUI.h"
#include "UI/Foundation/AlignNode.h"
#include "UtilFunction/UtilGUI.h"

#include "pf/Sound.h"
#include "pf/Stage.h"
#include "pf/Visual2D.h"
#include "pf/Widgets.h"

#include <algorithm>

namespace
{
constexpr const char* kFont = "fonts/ArchivoBlack-Regular.ttf";
constexpr const char* kAtlas = "ui_a8.pvr.ccz";
constexpr const char* kButtonNormal = "button_w_a8.pvr.ccz";
constexpr const char* kButtonPressed = "button_bg_w_a8.pvr.ccz";
constexpr int kLangTitle = 159;
constexpr int kLangEmpty = 160;
constexpr int kLangQuestion = 20001;
const pf::Rgb8 kLight(236, 228, 207);
const pf::Rgb8 kDark(47, 22, 22);
const pf::Rgba8 kLightText(236, 228, 207, 255);
const pf::Rgba8 kDarkText(47, 22, 22, 255);
// Controller keys the popup listens to: previous row, next row, confirm, cancel.
constexpr int kKeyUp = 1010, kKeyUpAlt = 1024, kKeyDown = 1011, kKeyDownAlt = 1025;

std::string Lang(int id)
{
    // A missing text becomes an empty string, because building a std::string from a null pointer
    // is undefined.
    const char* text = ReferenceManager::Language.GetString(id);
    return text ? text : "";
}

void PlayButton()
{
    if (!Common::GetMyClientData()->bEffectOff)
        pf::AudioRecorder::Get().PlayEffect("button.ogg", false, 1.0f, 0.0f, 1.0f);
}

pf::Label* MakeLabel(const std::string& text, float size, const pf::Rgba8& colour)
{
    pf::Label* label = pf::Label::createWithSystemFont(text, kFont, size);
    label->setTextColor(colour);
    return label;
}

// The sprite comes back through the last argument. It starts as null and callers test the result,
// so a row or question can be shown without a mark.
pf::ImageNode* ClanMark(std::uint32_t clanNo, std::uint8_t version)
{
    pf::ImageNode* image = nullptr;
    GuildMgr::getInstance()->setGuildMarkSprite(clanNo, version, image);
    return image;
}

pf::Button* MakeButton(const pf::Extent2& size)
{
    pf::Button* button = pf::Button::create(kButtonNormal, kButtonPressed, kButtonPressed);
    button->setScale9Enabled(true);
    button->setContentSize(size);
    return button;
}

// The pointer refers into s_listHistory and is good only until that entry is removed. Adding other
// clans does not move it, since std::list nodes stay in place.
const ReportPopupUI::History* FindHistory(std::uint32_t clanNo)
{
    for (const ReportPopupUI::History& entry : ReportPopupUI::s_listHistory)
        if (entry.uClanNo == clanNo)
            return &entry;
    return nullptr;
}
} // namespace

std::list<ReportPopupUI::History> ReportPopupUI::s_listHistory;
bool ReportPopupUI::s_bDeleteLock = false;

void ReportPopupUI::AddClanHistory(std::uint32_t clanNo, std::uint8_t markVersion, const char* name)
{
    // These clans never enter the history, so the popup cannot offer them for a report. The own
    // clan is compared at the time of adding only.
    if (clanNo == 0 || clanNo == 1 || clanNo == Common::GetMyClientData()->stGuild.uGuildNo ||
        markVersion < 20 || GuildMgr::IsBadMarkClan(clanNo))
        return;
    // The clan's old entry goes before the size test, so meeting it again moves it to the front
    // with its newest mark and name and costs no other clan its place. With 20 entries, a known
    // clan brings the list to 19, nothing is popped, and it ends at 20 again.
    s_listHistory.remove_if([clanNo](const History& entry) { return entry.uClanNo == clanNo; });
    // While the popup is open nothing is evicted, so a row on screen does not lose the entry that
    // CallbackReport looks up. The list may then grow past the limit until onCloseUI.
    if (!s_bDeleteLock && s_listHistory.size() >= kHistoryLimit)
        s_listHistory.pop_back();
    History entry;
    entry.uClanNo = clanNo;
    entry.btMarkVersion = markVersion;
    // strnlen stops at 36 bytes, so a name filling its whole buffer needs no terminator. A null
    // name leaves the entry's name empty.
    if (name)
        entry.strName.assign(name, strnlen(name, kNameLimit));
    s_listHistory.push_front(std::move(entry));
}

ReportPopupUI* ReportPopupUI::openUI(CommonScene* scene)
{
    ReportPopupUI* popup = FindOrCreate<ReportPopupUI>(scene, nullptr);
    if (popup)
        popup->openUISelf(scene, 0, kRegistZOrder);
    return popup;
}

ReportPopupUI::ReportPopupUI() : m_sizePanel(400.0f, 410.0f) {}

bool ReportPopupUI::createUIByProgramer()
{
    const pf::Stage& stage = pf::Stage::Get();
    const pf::Extent2 visible = stage.getVisibleSize();
    pf::NineSliceImage* panel = pf::NineSliceImage::create(kAtlas, pf::Rect2(32, 140, 32, 32));
    // Everything else hangs below the panel, so without it the build stops before anything is
    // attached.
    if (!panel)
        return false;
    panel->setContentSize(m_sizePanel);
    panel->setPosition(stage.getVisibleOrigin() + pf::Float2(visible.width * 0.5f, visible.height * 0.5f));
    addChild(panel);

    pf::Button* close = MakeButton(pf::Extent2(58.0f, 58.0f));
    close->setAnchorPoint(pf::Float2{1.0f, 1.0f});
    close->setPosition(m_sizePanel.width - 10.0f, m_sizePanel.height - 10.0f);
    if (pf::ImageNode* icon = pf::ImageNode::create(kAtlas, pf::Rect2(708, 60, 32, 32)))
    {
        icon->setPosition(29.0f, 29.0f);
        close->addChild(icon);
    }
    close->addTouchEventListener(
        [this](pf::SceneNode*, pf::Widget::TouchEventType type)
        {
            if (type == pf::Widget::TouchEventType::Ended)
                CallbackCancel();
        });
    panel->addChild(close);
    m_pCloseButton = close;

    pf::NineSliceImage* frame = pf::NineSliceImage::create(kAtlas, pf::Rect2(0, 70, 114, 35));
    // With the 400 by 410 panel the frame is 380 by 240 and covers heights 100 to 340, leaving
    // room for the report button below and the title above.
    const pf::Extent2 frameSize(m_sizePanel.width - 20.0f, m_sizePanel.height - 170.0f);
    if (frame)
    {
        frame->setContentSize(frameSize);
        frame->setAnchorPoint(pf::Float2{0.0f, 0.0f});
        frame->setPosition(10.0f, 100.0f);
        panel->addChild(frame);
    }

    // Ten units lower than the frame but centred on the same point, so the list covers heights 105
    // to 335 and stays inside the frame's border.
    const pf::Extent2 listSize(m_sizePanel.width - 20.0f, m_sizePanel.height - 180.0f);
    m_pListView = pf::ListView::create();
    m_pListView->setDirection(pf::ListView::Direction::Vertical);
    m_pListView->setGravity(pf::ListView::Gravity::CenterHorizontal);
    m_pListView->setTouchEnabled(true);
    m_pListView->setBounceEnabled(true);
    m_pListView->setContentSize(listSize);
    m_pListView->setAnchorPoint(pf::Float2{0.5f, 0.5f});
    m_pListView->setPosition(10.0f + frameSize.width * 0.5f, 100.0f + frameSize.height * 0.5f);
    m_pListView->setScrollBarPositionFromCorner(pf::Float2{7.0f, 7.0f});
    m_pListView->setItemsMargin(2.0f);
    m_pListView->addEventListener(
        [this](pf::SceneNode*, pf::ListView::EventType type)
        {
            if (type == pf::ListView::EventType::SelectedItemEnd)
                CallbackSelect();
        });
    panel->addChild(m_pListView);

    m_pEmptyLabel = pf::Label::createWithSystemFont(
        Lang(kLangEmpty), kFont, 15.0f, pf::Extent2(listSize.width - 50.0f, listSize.height - 50.0f),
        pf::TextHAlignment::Center, pf::TextVAlignment::Center);
    m_pEmptyLabel->setTextColor(kDarkText);
    m_pEmptyLabel->setPosition(10.0f + frameSize.width * 0.5f, 100.0f + frameSize.height * 0.5f);
    panel->addChild(m_pEmptyLabel);

    pf::Label* title = pf::Label::createWithSystemFont(Lang(kLangTitle), kFont, 18.0f, pf::Extent2::ZERO,
                                                       pf::TextHAlignment::Center);
    title->setTextColor(kDarkText);
    title->setAnchorPoint(pf::Float2{0.0f, 0.0f});
    title->setPosition(20.0f, 100.0f + frameSize.height + 10.0f);
    panel->addChild(title);

    pf::Button* report = MakeButton(pf::Extent2(75.0f, 70.0f));
    report->setAnchorPoint(pf::Float2{0.5f, 0.0f});
    report->setPosition(m_sizePanel.width * 0.5f, 20.0f);
    if (pf::ImageNode* icon = pf::ImageNode::create("ui2_a8.pvr.ccz", pf::Rect2(940, 730, 70, 65)))
    {
        icon->setScale(0.7f);
        icon->setPosition(37.5f, 35.0f);
        report->addChild(icon);
    }
    // Acts on Ended only, so pressing the button down does nothing until the touch is completed on
    // it.
    report->addTouchEventListener(
        [this](pf::SceneNode*, pf::Widget::TouchEventType type)
        {
            if (type == pf::Widget::TouchEventType::Ended)
                CallbackReport();
        });
    panel->addChild(report);
    m_pReportButton = report;
    InitWidgetComposite();
    return true;
}

void ReportPopupUI::InitWidgetComposite()
{
    // OnControllerKeyDown refuses keys that are not listed here. A key added here also needs its
    // own branch there, or it would count as a move down.
    m_vecEnabledKeys = {
        kKeyUpAlt, kKeyUp, kKeyDownAlt, kKeyDown, UtilGUI::GetConfirmKeyCode(), UtilGUI::GetCancelKeyCode()};
}

bool ReportPopupUI::OnControllerKeyDown(void*, int keyCode, void*)
{
    // False leaves the key unhandled; a closed popup therefore takes no keys.
    if (!isOpenedFlag() ||
        std::find(m_vecEnabledKeys.begin(), m_vecEnabledKeys.end(), keyCode) == m_vecEnabledKeys.end())
        return false;
    if (keyCode == UtilGUI::GetConfirmKeyCode())
    {
        CallbackReport();
        return true;
    }
    if (keyCode == UtilGUI::GetCancelKeyCode())
    {
        CallbackCancel();
        return true;
    }
    if (!m_pListView)
        return false;
    const int count = static_cast<int>(m_pListView->getItemCount());
    // At either end the new index becomes -1 and the selection stays put. With 3 rows and index 2,
    // down gives 3 < 3, which fails, so -1; with index 1 it gives 2. An empty list yields -1 both
    // ways.
    int index = m_pListView->getCurSelectedIndex();
    if (keyCode == kKeyUp || keyCode == kKeyUpAlt)
        index = index > 0 ? index - 1 : -1;
    else
        index = index + 1 < count ? index + 1 : -1;
    // The key still counts as handled at the ends of the list.
    if (index < 0)
        return true;
    // A key moves the selection without recolouring the rows.
    const auto listener = [this](pf::SceneNode*, pf::ListView::EventType type)
    {
        if (type == pf::ListView::EventType::SelectedItemEnd)
            CallbackSelect();
    };
    // The listener is detached around the index change so that an event raised by it cannot reach
    // CallbackSelect. It must be attached again afterwards, or later touches would no longer
    // recolour the rows.
    m_pListView->addEventListener({});
    m_pListView->setCurSelectedIndex(index);
    m_pListView->addEventListener(listener);
    m_pListView->scrollToItem(index, pf::ListView::ItemEdge::Top);
    return true;
}

void ReportPopupUI::onOpenUI(CommonScene*)
{
    s_bDeleteLock = true;
    ResetClanList();
}

void ReportPopupUI::onCloseUI(CommonScene*)
{
    // Drops the oldest entries gathered while the lock was set: 23 entries lose the last three.
    while (s_listHistory.size() > kHistoryLimit)
        s_listHistory.pop_back();
    s_bDeleteLock = false;
}

void ReportPopupUI::ResetClanList()
{
    // createUIByProgramer makes the list view and the empty label together, so this one test
    // covers both.
    if (!m_pListView)
        return;
    m_pListView->removeAllItems();
    if (s_listHistory.empty())
    {
        m_pEmptyLabel->setVisible(true);
        return;
    }
    m_pEmptyLabel->setVisible(false);
    for (const History& entry : s_listHistory)
        if (pf::Panel* item = CreateItem(entry))
            m_pListView->pushBackCustomItem(item);
    // Selects the most recently met clan, so a report has a row to work on before the player
    // touches one.
    m_pListView->setCurSelectedIndex(0);
}

pf::Panel* ReportPopupUI::CreateItem(const History& entry)
{
    pf::Panel* item = pf::Panel::create();
    item->setTouchEnabled(true);
    item->setBackGroundColorType(pf::Panel::BackgroundColorType::Solid);
    item->setBackGroundColor(kDark);
    item->setContentSize(pf::Extent2(m_sizePanel.width - 30.0f, 38.0f));
    // The tag is the link back to the history. CallbackReport casts it back to unsigned, so the
    // number must be stored unchanged.
    item->setTag(static_cast<int>(entry.uClanNo));
    pf::ImageNode* mark = ClanMark(entry.uClanNo, entry.btMarkVersion);
    float nameX = 10.0f;
    if (mark)
    {
        mark->setAnchorPoint(pf::Float2{0.0f, 0.5f});
        mark->setPosition(10.0f, 19.0f);
        item->addChild(mark);
        // The name follows the mark with a gap of 10: a mark 30 wide puts it at 50, while without
        // a mark it starts at 10.
        nameX = 10.0f + mark->getBoundingBox().size.width + 10.0f;
    }
    pf::Label* name = MakeLabel(entry.strName, 18.0f, kLightText);
    name->setAnchorPoint(pf::Float2{0.0f, 0.5f});
    name->setPosition(nameX, 19.0f);
    item->addChild(name, 0, kNameTag);
    return item;
}

void ReportPopupUI::CallbackSelect()
{
    if (!m_pListView)
        return;
    const int selected = m_pListView->getCurSelectedIndex();
    const std::vector<pf::SceneNode*>& items = m_pListView->getItems();
    // Every row is repainted, not just the picked one, which also returns the previously selected
    // row to its dark colours.
    for (std::size_t i = 0; i < items.size(); ++i)
    {
        auto* item = dynamic_cast<pf::Panel*>(items[i]);
        auto* label = item ? dynamic_cast<pf::Label*>(item->getChildByTag(kNameTag)) : nullptr;
        if (!label)
            continue;
        const bool on = static_cast<int>(i) == selected;
        item->setBackGroundColor(on ? kLight : kDark);
        label->setTextColor(on ? kDarkText : kLightText);
    }
}

void ReportPopupUI::CallbackCancel()
{
    PlayButton();
    closeUISelf(getScene());
}

void ReportPopupUI::CallbackReport()
{
    PlayButton();
    if (!m_pListView)
        return;
    pf::SceneNode* item = m_pListView->getItem(m_pListView->getCurSelectedIndex());
    if (!item)
        return;
    const auto clanNo = static_cast<std::uint32_t>(item->getTag());
    // The entry is looked up afresh from the row's tag; if it has left the history, no question is
    // opened.
    const History* entry = FindHistory(clanNo);
    if (!entry)
        return;
    AlignNode* content = AlignNode::create(AlignNode::HORIZONTAL, AlignNode::ALIGN_DEFAULT, 10.0f);
    if (pf::ImageNode* mark = ClanMark(entry->uClanNo, entry->btMarkVersion))
        content->addChild(mark);
    content->addChild(MakeLabel(entry->strName, 18.0f, kDarkText));
    AlertPopupUI::Confirm_param param;
    param.text = Lang(kLangQuestion);
    param.image = content;
    // Captures the clan number by value, since the callback runs later and itself erases the entry
    // that the local pointer refers to. The rows are rebuilt right after the removal so that the
    // reported clan leaves the screen too.
    param.okCallback = [this, clanNo](pf::RefCounted*)
    {
        s_listHistory.remove_if([clanNo](const History& e) { return e.uClanNo == clanNo; });
        ResetClanList();
        GuildMgr::getInstance()->ReportBadClanMark(clanNo);
    };
    // Declining changes nothing: the entry and its row stay.
    param.cancelCallback = [](pf::RefCounted*) {};
    AlertPopupUI::openUI(getScene(), param, 0, AlertPopupUI::kRegistZOrder);
}
