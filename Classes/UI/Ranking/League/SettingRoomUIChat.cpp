// The setting room's team chat: panel and emblem, button, input and the lines.
#include "UI/Ranking/League/SettingRoomUI.h"

#include "Network/SystemPacketSend.h"
#include "Social/CMobileStringFilter.h"
#include "UI/Ranking/League/SettingRoomData.h"
#include "UtilFunction/UtilGUI.h"

#include "pf/Stage.h"
#include "pf/Visual2D.h"

#include <cstring>

namespace LeagueMatch
{
namespace SettingRoom
{

// Builds the room's chat panel, input box and button, and carries a typed line from the keyboard
// to the list. A click on the button opens the keyboard; the delegate shows the box while the
// player types and, on return, passes the text through g_chatBuffer to UpdateChatting. That method
// sends the player's own typed lines and appends a row for a line from the player or a mate. The
// panel and its emblem are found again by tag, so the tags given here must match those
// RefreshChattingLayer looks up.
ChattingDelegate g_ChattingDelegate;

namespace
{
constexpr const char* kUiAtlas = "ui_a8.pvr.ccz";
constexpr const char* kUi4Atlas = "ui4_a8.pvr.ccz";

// Takes the node's anchor before the parent's, while CalcRelativeMovePos wants parent anchor,
// offset, then node anchor; the call below reorders them.
pf::Float2 Placed(const pf::SceneNode* node, const pf::SceneNode* parent, const pf::Float2& nodeAnchor,
                  const pf::Float2& parentAnchor, const pf::Float2& offset)
{
    return UtilGUI::CalcRelativeMovePos(node, parent, parentAnchor, offset, nodeAnchor, true);
}

// Reads at most width bytes, so a fixed-size field filled to its end without a terminator is not
// overrun. Null gives an empty string.
std::string Cut(const char* text, std::size_t width)
{
    return text != nullptr ? std::string(text, strnlen(text, width)) : std::string();
}
} // namespace

pf::ListView* CreateChattingListView(pf::SceneNode* roomLayer)
{
    pf::NineSliceImage* panel = pf::NineSliceImage::create(kUiAtlas, pf::Rect2(0, 35, 114, 35));
    // An empty panel stands in when the picture cannot be made, because the emblem and the list
    // still need a parent.
    if (panel == nullptr)
        panel = pf::NineSliceImage::create();
    panel->setContentSize(pf::Extent2(300.0f, 250.0f));
    panel->setOpacity(128);
    roomLayer->addChild(panel, 0, UI::kTagChatting);
    panel->setPosition(Placed(panel, roomLayer, {0.0f, 1.0f}, {0.0f, 1.0f}, {8.0f, -35.0f}));

    // Only starting pictures: RefreshChattingLayer sets both rectangles again from the player's
    // team.
    pf::ImageNode* emblem = pf::ImageNode::create(kUi4Atlas, pf::Rect2(920, 0, 50, 50));
    if (emblem == nullptr)
        emblem = pf::ImageNode::create();
    panel->addChild(emblem, 1, UI::kTagTeamEmblem);
    emblem->setPosition(Placed(emblem, panel, {0.5f, 0.5f}, {0.5f, 1.0f}, pf::Float2::ZERO));
    pf::ImageNode* inner = pf::ImageNode::create(kUi4Atlas, pf::Rect2(150, 0, 40, 40));
    if (inner == nullptr)
        inner = pf::ImageNode::create();
    // The inner picture can share the emblem's tag because each is looked up from its own parent,
    // first the panel, then the emblem.
    emblem->addChild(inner, 0, UI::kTagTeamEmblem);
    inner->setPosition(Placed(inner, emblem, {0.5f, 0.5f}, {0.5f, 0.5f}, pf::Float2::ZERO));

    pf::ListView* list = pf::ListView::create();
    list->setDirection(pf::ListView::Direction::Vertical);
    list->setContentSize(panel->getContentSize());
    list->setPosition(8.0f, 0.0f);
    list->setTouchEnabled(false);
    list->setScrollBarOpacity(0);
    list->setItemsMargin(2.0f);
    panel->addChild(list);
    return list;
}

pf::LayerNode* CreateChattingLayer(pf::SceneNode* roomLayer)
{
    pf::LayerNode* layer = pf::LayerNode::create();
    layer->setContentSize(pf::Stage::Get().getVisibleSize());
    layer->setPosition(pf::Float2::ZERO);
    roomLayer->addChild(layer, 5);
    return layer;
}

pf::TextInput* CreateChattingEditBox(pf::SceneNode* chatInputLayer)
{
    pf::NineSliceImage* background = pf::NineSliceImage::create(kUiAtlas, pf::Rect2(0, 140, 32, 32));
    pf::TextInput* box = pf::TextInput::create(pf::Extent2(800.0f, 49.0f), background);
    if (box == nullptr)
        return nullptr;
    box->setFont("Arial", 36.0f);
    box->setPlaceholderFont("Arial", 36.0f);
    box->setFontColor(pf::Rgba8(pf::Color3B::SARN));
    box->setPlaceholderFontColor(pf::Rgba8(pf::Color3B::SARN));
    box->setMaxLength(UI::kChatInputMaxLength);
    box->setReturnType(pf::TextInput::ReturnKind::Send);
    box->setInputMode(pf::TextInput::InputMode::SingleLine);
    box->setStringFilter(CommonUI::GetStringFilterImpl());
    // Stays hidden until editing begins; editBoxEditingDidBegin shows it and editBoxReturn hides
    // it again after an empty or a delivered line.
    box->setVisible(false);
    chatInputLayer->addChild(box);
    box->setPosition(Placed(box, chatInputLayer, {0.5f, 1.0f}, {0.5f, 0.0f}, {0.0f, 450.0f}));
    return box;
}

pf::Button* CreateChattingButton(pf::SceneNode* memberBar, const pf::Float2& position)
{
    pf::Button* button =
        pf::Button::create("button_w_a8.pvr.ccz", "button_bg_w_a8.pvr.ccz", "button_g_a8.pvr.ccz");
    button->setScale9Enabled(true);
    button->setContentSize(pf::Extent2(49.0f, 49.0f));
    memberBar->addChild(button, 1);
    button->setPosition(Placed(button, memberBar, {0.0f, 0.0f}, {0.0f, 0.0f}, position));
    if (pf::ImageNode* icon = pf::ImageNode::create(kUiAtlas, pf::Rect2(441, 105, 47, 35)))
    {
        icon->setScale(0.8f);
        button->addChild(icon);
        icon->setPosition(Placed(icon, button, {0.5f, 0.5f}, {0.5f, 0.5f}, pf::Float2::ZERO));
    }
    return button;
}

// Needs g_team to be set first, as the emblem's two rectangles follow it. It also drops the lines
// shown so far, so a call in the middle of a chat empties the list.
void UI::RefreshChattingLayer()
{
    pf::SceneNode* panel = RoomChild(kTagChatting);
    auto* emblem =
        panel != nullptr ? dynamic_cast<pf::ImageNode*>(panel->getChildByTag(kTagTeamEmblem)) : nullptr;
    if (emblem != nullptr)
    {
        const bool sarn = g_team == 0;
        emblem->setTextureRect(sarn ? pf::Rect2(970, 0, 50, 50) : pf::Rect2(920, 0, 50, 50));
        if (auto* inner = dynamic_cast<pf::ImageNode*>(emblem->getChildByTag(kTagTeamEmblem)))
            inner->setTextureRect(sarn ? pf::Rect2(150, 0, 40, 40) : pf::Rect2(150, 90, 40, 40));
    }
    if (m_pChattingListView != nullptr)
        m_pChattingListView->removeAllItems();
}

void UI::UpdateChatting(std::uint32_t sequence, const char* text, bool typedHere)
{
    const TeamInfo& mine = MyTeam();
    int member = 0;
    pf::Rgb8 colour = pf::Color3B::SHALLOW_GREEN;
    // The player is member 0 of the own team, so member keeps its start value here. With typedHere
    // false the line is shown but not sent, which keeps a line that came from elsewhere from going
    // out again.
    if (sequence == MySequence())
    {
        if (typedHere)
            SystemPacketSend::LeagueMatchSettingRoomChatting(g_index, g_team, sequence, text);
    }
    else
    {
        member = FindMateBySequence(sequence);
        // A sender who is not a mate has no name to show, so the line is dropped.
        if (member < 0)
            return;
        colour = pf::Color3B::SARN;
    }
    // Checked after the send, so a typed line still goes out when there is no list to show it in.
    if (m_pChattingListView == nullptr)
        return;

    // Name and text are filtered separately, each with its own kind of filter, and only for
    // display: the packet above carries the text as it was given.
    const CMobileStringFilter* filter = CMobileStringFilter::GetInstance();
    std::string name;
    std::string line;
    filter->ExecuteFilter(Cut(mine.szName[member], kNameBytes), name, CMobileStringFilter::FILTER_NAME);
    filter->ExecuteFilter(Cut(text, kChatBytes), line, CMobileStringFilter::FILTER_CHAT);

    // Makes room before adding, so the list never ends above 16 rows. At 12 high with a margin of
    // 2, 16 rows take 16 * 12 + 15 * 2 = 222 of the panel's 250, which matters because the list
    // takes no touches to scroll.
    while (m_pChattingListView->getItemCount() >= kMaxChatLines)
        m_pChattingListView->removeItem(0);
    pf::Panel* row = pf::Panel::create();
    row->setContentSize(pf::Extent2(m_pChattingListView->getContentSize().width - 10.0f, 12.0f));
    pf::Label* label = pf::Label::createWithSystemFont(name + " : " + line, "Arial", 12.0f);
    label->setStringFilter(CommonUI::GetStringFilterImpl());
    // Anchored at its left middle, the label sits at half the row's height of 12.
    label->setAnchorPoint({0.0f, 0.5f});
    label->setPosition(0.0f, 6.0f);
    label->setTextColor(pf::Rgba8(colour));
    label->enableOutline(pf::Rgba8::BLACK, 2);
    row->addChild(label);
    m_pChattingListView->pushBackCustomItem(row);
}

void UI::OnClickChatting(pf::SceneNode* /*sender*/)
{
    if (m_pChattingEditBox != nullptr)
        m_pChattingEditBox->openKeyboard();
}

void ChattingDelegate::editBoxEditingDidBegin(pf::TextInput* box)
{
    if (box != nullptr)
        box->setVisible(true);
}

void ChattingDelegate::editBoxReturn(pf::TextInput* box)
{
    if (box == nullptr)
        return;
    const std::string text = box->getText();
    if (text.empty())
    {
        box->setVisible(false);
        return;
    }
    // GetOrOpen below would open a room that is closed; this check stops a late keyboard return
    // from doing so.
    if (UI::FindOpened() == nullptr)
    {
        box->setText("");
        return;
    }
    SetChatText(text.c_str());
    box->setText("");
    box->setVisible(false);
    // The own sequence together with typedHere set is the one combination that makes
    // UpdateChatting send the line as well as show it.
    if (UI* room = UI::GetOrOpen())
        room->UpdateChatting(MySequence(), g_chatBuffer, true);
}

} // namespace SettingRoom
} // namespace LeagueMatch
