/*
 * Shows the title scene's server list and starts the connection to the chosen server. Refresh
 * copies the list from ServerListMgr, numbers the channels per region and builds a row for each
 * server that is not closed; m_vecRowServer ties rows back to server indices. Picking a row moves
 * the check icon and stores the server index in Cloud::NetData, but does not connect. That happens
 * in OnClickedSelectButton, which reads the stored index back.
 */
#include "UI/Lobby/UIPopupChannelList.h"

#include "App/CommonFunc.h"
#include "App/GameSoundMgr.h"
#include "BuildSettings.h"
#include "Cloud/GameData.h"
#include "Cloud/NetData.h"
#include "Map/LayoutConstants.h"
#include "Network/ServerListMgr.h"
#include "Reference/ReferenceManager.h"
#include "Title/LobbyScene.h"
#include "UI/Foundation/UIFactory.h"
#include "UtilFunction/UtilGUI.h"

#include "pf/Device.h"
#include "pf/Visual2D.h"

#include <cstdio>

namespace
{
// Kinds other than these two still get a row, with the waiting text in place of a load, but
// OnClickedSelectButton does not connect to them.
constexpr std::uint8_t kStateOpen = 3;
constexpr std::uint8_t kStateClosed = 0;
constexpr int kWaitingText = 53;
constexpr int kJapanese = 9;
constexpr std::uint8_t kButtonChildOpacity = 191;
constexpr float kLoadFontSize = 20.0f;
const pf::Rect2& kBarRect = LayoutConstants::ChannelList::kBar;
const pf::Rect2& kCheckIconRect = LayoutConstants::ChannelList::kCheckIcon;

// Asks IsRegistered first, so a layout without the widget gives null, which the callers test for.
template <class T> T* Named(const IUserInterface& ui, const std::string& name)
{
    return ui.IsRegistered(name) ? ui.Get<T>(name) : nullptr;
}

void SetInsets(const IUserInterface& ui, const std::string& name, const pf::Rect2& insets)
{
    if (auto* image = Named<pf::NineSliceImage>(ui, name))
    {
        // The node keeps the size it had before its insets.
        const pf::Extent2 size = image->getContentSize();
        image->setCapInsets(insets);
        image->setContentSize(size);
    }
}

void DimFirstChild(pf::SceneNode* button)
{
    if (button != nullptr)
        if (pf::SceneNode* child = button->getChildByTag(0))
            child->setOpacity(kButtonChildOpacity);
}
} // namespace

// ---- UIChannelListItem ----

bool UIChannelListItem::Initialize()
{
    if (m_bInitialized)
        return false;
    setTouchEnabled(true);
    if (auto* back = Named<pf::Button>(*this, "ItemBackButton"))
        back->setZoomScale(0.95f);
    auto* background = Named<pf::NineSliceImage>(*this, "Background");
    if (background != nullptr)
    {
        // The row takes the background's size and sits with its centre at half that size.
        // ItemBackButton is centred from getContentSize further down, so the size must be set
        // before that.
        const pf::Extent2 size = background->getContentSize();
        setContentSize(size);
        setAnchorPoint(pf::Float2{0.5f, 0.5f});
        setPosition(size.width / 2.0f, size.height / 2.0f);
    }
    SetUICapInsets();

    // Falls back to an empty image so that the calls below have a node to work on. As the
    // background's child, the icon moves with the row.
    m_pCheckIcon = pf::NineSliceImage::create("ui6_a8.pvr.ccz", kCheckIconRect);
    if (m_pCheckIcon == nullptr)
        m_pCheckIcon = pf::NineSliceImage::create();
    m_pCheckIcon->setScale(0.5f);
    m_pCheckIcon->setVisible(false);
    if (background != nullptr)
    {
        m_pCheckIcon->setPosition(10.0f, background->getContentSize().height / 2.0f);
        background->addChild(m_pCheckIcon);
    }
    else
        addChild(m_pCheckIcon);

    if (auto* back = Named<pf::Button>(*this, "ItemBackButton"))
        back->setPosition(getContentSize().width / 2.0f, getContentSize().height / 2.0f);
    m_pNameLabel = Named<pf::Label>(*this, "ServerNameLabel");
    m_pBarFront = Named<pf::NineSliceImage>(*this, "BarIconFront");
    m_pBarLayout = Get<pf::SceneNode>("BarLayout");
    m_bInitialized = true;
    return true;
}

void UIChannelListItem::SetVisibleCheckIcon(bool visible)
{
    if (m_pCheckIcon != nullptr)
        m_pCheckIcon->setVisible(visible);
}

void UIChannelListItem::SetUICapInsets()
{
    SetInsets(*this, "Background", pf::Rect2(30.0f, 30.0f, 20.0f, 20.0f));
    SetInsets(*this, "BarIconFront", pf::Rect2(13.0f, 0.0f, 277.0f, 35.0f));
    SetInsets(*this, "BarIconBack", pf::Rect2(13.0f, 0.0f, 277.0f, 35.0f));
}

// ---- UIPopupChannelList ----

int UIPopupChannelList::RegionTextId(std::uint8_t region)
{
    // Regions 2 to 16 map straight on: 5 gives 50005. After that 17 to 19 share one text, so the
    // later ids lag behind the region: 20 gives 50018 and 21 gives 50019. 0, 1 and unlisted
    // regions get 50001.
    if (region >= 2 && region <= 16)
        return 50000 + region;
    switch (region)
    {
    case 17:
    case 18:
    case 19:
        return 50017;
    case 20:
        return 50018;
    case 21:
        return 50019;
    case 99:
        return 50020;
    default:
        return 50001;
    }
}

bool UIPopupChannelList::Initialize()
{
    if (m_bInitialized)
        return false;
    m_pListView = Named<pf::ListView>(*this, "ChannelListView");
    if (m_pListView != nullptr)
    {
        m_pListView->addEventListener([this](pf::SceneNode* sender, pf::ListView::EventType type)
                                      { OnSelectedChannel(sender, type); });
        m_pListView->setScrollBarOpacity(0);
    }
    if (auto* version = Named<pf::Label>(*this, "VersionLabel"))
    {
        char text[32];
        std::snprintf(text, sizeof text, "Ver %d.%d.%d", 1, 52, 2);
        version->setString(text);
    }
    if (auto* notice = Named<pf::Label>(*this, "NoticeLabel"))
        notice->setString(Cloud::NetData::GetNoticeString());
    // CreateChannel uses this font for the load text, so it has to be set before the first
    // Refresh.
    m_strFontName = BuildSettings::kDefaultTtf;

    if (auto* select = Named<pf::Button>(*this, "SelectButton"))
    {
        select->addClickEventListener([this](pf::SceneNode* sender) { OnClickedSelectButton(sender); });
        if (pf::DeviceInfo::Get().Language() == kJapanese)
            if (auto* label = Named<pf::SceneNode>(*this, "GameStartLabel"))
                label->setScale(label->getScaleX() * 0.7f, label->getScaleY() * 0.7f);
    }
    if (auto* exit = Named<pf::Button>(*this, "ExitButton"))
    {
        DimFirstChild(exit);
        exit->addClickEventListener(
            [](pf::SceneNode*)
            {
                LobbyScene::mailMapReleaseFree = true;
                if (LobbyScene* title = Common::GetLobbyScene())
                    title->QuitGame();
            });
    }
    if (auto* training = Named<pf::Button>(*this, "TrainingButton"))
    {
        DimFirstChild(training);
        training->addClickEventListener(
            [](pf::SceneNode*)
            {
                GameSoundMgr::s_inst.Play2D("check01.ogg");
                if (LobbyScene* title = Common::GetLobbyScene())
                    title->StartGame_Offline();
            });
    }
    SetUICapInsets();
    // The base class has the last word: if its Initialize fails, m_bInitialized stays false.
    m_bInitialized = IUIPopupBase::Initialize();
    return m_bInitialized;
}

void UIPopupChannelList::FillDefaultPopupInfo()
{
    m_iSceneKind = SCENE_LOBBY;
    m_bCloseByOutsideTouch = false;
    m_bDimBackground = true;
}

void UIPopupChannelList::SetUICapInsets()
{
    SetInsets(*this, "Background", pf::Rect2(30.0f, 30.0f, 14.0f, 14.0f));
    SetInsets(*this, "ListBackground", pf::Rect2(30.0f, 30.0f, 12.0f, 12.0f));
    SetInsets(*this, "ButtonBack", pf::Rect2(30.0f, 30.0f, 20.0f, 20.0f));
    SetInsets(*this, "ServerIcon", pf::Rect2(63.0f, 0.0f, 4.0f, 60.0f));
}

// Rows and server indices drift apart as soon as one server is closed. With kinds 3, 0, 1 the rows
// hold servers 0 and 2, so row 1 gives 2. A row outside the list gives -1.
int UIPopupChannelList::ServerIndexOfRow(int row) const
{
    if (row < 0 || static_cast<std::size_t>(row) >= m_vecRowServer.size())
        return -1;
    return m_vecRowServer[static_cast<std::size_t>(row)];
}

// The reverse search. -1 means the server has no row, for example because it is closed, and
// Refresh then selects nothing.
int UIPopupChannelList::RowOfServerIndex(int server) const
{
    for (std::size_t row = 0; row < m_vecRowServer.size(); ++row)
        if (m_vecRowServer[row] == server)
            return static_cast<int>(row);
    return -1;
}

void UIPopupChannelList::Refresh()
{
    if (m_pListView == nullptr)
        return;
    // Rows, counters and row table are cleared together: a leftover counter would carry on last
    // time's channel numbers, and a leftover table would tie rows to the wrong servers.
    m_pListView->removeAllItems();
    m_mapRegionCounter.clear();
    m_vecRowServer.clear();

    std::vector<ServerInfo> servers;
    ServerListMgr::CopyServerList(servers);
    for (std::size_t i = 0; i < servers.size(); ++i)
    {
        ServerInfo& server = servers[i];
        if (server.btKind == kStateClosed)
            continue;
        // A region's counter starts at 0 when first used, so its first listed server becomes 1:
        // regions 5, 5, 7 give channels 1, 2, 1. Closed servers were skipped above and use up no
        // number. CreateChannel prints this counter, so it must be raised before that call.
        const std::uint8_t channel = ++m_mapRegionCounter[server.btRegion];
        server.btChannel = channel;
        ServerListMgr::SetChannelNumber(static_cast<int>(i), channel);
        // The list and m_vecRowServer grow together, so a position in one is the same position in
        // the other. A row that could not be created enters neither.
        if (UIChannelListItem* row = CreateChannel(server))
        {
            m_pListView->pushBackCustomItem(row);
            m_vecRowServer.push_back(static_cast<int>(i));
        }
    }

    const int row = RowOfServerIndex(Cloud::NetData::GetSelectServerIndex());
    if (row < 0)
        return;
    // The list sends its selection events for a selection made in code too: the initial row gets
    // its check icon, without the sound of a player's choice.
    m_bSelectingInCode = true;
    m_pListView->setCurSelectedIndex(row);
    m_bSelectingInCode = false;
    m_pListView->jumpToItem(row, pf::Float2{0.5f, 0.5f}, pf::Float2{0.5f, 0.5f});
}

UIChannelListItem* UIPopupChannelList::CreateChannel(const ServerInfo& server)
{
    UIChannelListItem* row = UIFactory::CreateUI<UIChannelListItem>();
    if (row == nullptr)
        return nullptr;

    if (pf::Label* name = row->GetNameLabel())
    {
        char text[128];
        std::snprintf(text, sizeof text, "%s #%d",
                      ReferenceManager::Language.GetString(RegionTextId(server.btRegion)),
                      m_mapRegionCounter[server.btRegion]);
        name->setString(text);
    }

    // A load of 40 on an open server becomes "40%" and a bar fraction of 0.4. Any other kind gets
    // the waiting text and an empty bar.
    const bool open = server.btKind == kStateOpen;
    const std::string text =
        open ? std::to_string(server.wLoad) + "%" : ReferenceManager::Language.GetString(kWaitingText);
    const float fraction = open ? static_cast<float>(server.wLoad) * 0.01f : 0.0f;
    pf::Label* load = open ? pf::Label::createWithTTF(text, m_strFontName, kLoadFontSize, pf::Extent2::ZERO,
                                                      pf::TextHAlignment::Center, pf::TextVAlignment::Center)
                           : pf::Label::createWithTTF(text, m_strFontName, kLoadFontSize, pf::Extent2::ZERO,
                                                      pf::TextHAlignment::Left, pf::TextVAlignment::Top);
    // The system font stands in when the TTF label cannot be made, because load is used below
    // without another check.
    if (load == nullptr)
        load = pf::Label::createWithSystemFont(text, "Arial", kLoadFontSize);
    load->setScale(1.5f);
    load->setTextColor(pf::Rgba8::WHITE);
    load->enableOutline(pf::Rgba8::BLACK, 1);
    load->setAnchorPoint(pf::Float2{0.0f, 0.5f});
    if (pf::SceneNode* bar = row->GetBarLayout())
    {
        load->setPosition(UtilGUI::CalcRelativeMovePos(load, bar, pf::Float2{0.5f, 0.5f},
                                                       pf::Float2{0.0f, 2.0f}, pf::Float2{0.5f, 0.5f}, true));
        bar->addChild(load, 2);
    }

    if (pf::NineSliceImage* front = row->GetBarFront())
    {
        // The picture is cut, not squeezed: at 0.4 the texture rectangle keeps its left edge and
        // 40 % of kBarRect's width.
        pf::Rect2 rect = kBarRect;
        rect.size.width *= fraction;
        // An empty rectangle would stand for the whole picture: an empty bar is only cut to nothing.
        if (rect.size.width <= 0.0f || !front->setTexture(front->getFile(), rect))
            front->setContentSize(pf::Extent2(rect.size.width, front->getContentSize().height));
    }
    // The factory makes every window hidden; a row is shown with its list, never opened by itself.
    row->Show(false);
    return row;
}

// The earlier icon goes off before the new one goes on, so choosing the same row again leaves it
// checked. The earlier row is worked out from the stored server index, which is why
// SetSelectServerIndex comes last.
void UIPopupChannelList::OnSelectedChannel(pf::SceneNode*, pf::ListView::EventType type)
{
    if (type != pf::ListView::EventType::SelectedItemEnd || m_pListView == nullptr)
        return;
    const int previousRow = RowOfServerIndex(Cloud::NetData::GetSelectServerIndex());
    if (auto* previous = dynamic_cast<UIChannelListItem*>(m_pListView->getItem(previousRow)))
        previous->SetVisibleCheckIcon(false);
    const int row = m_pListView->getCurSelectedIndex();
    if (auto* selected = dynamic_cast<UIChannelListItem*>(m_pListView->getItem(row)))
        selected->SetVisibleCheckIcon(true);
    if (!m_bSelectingInCode)
        GameSoundMgr::s_inst.Play2D("check01.ogg");
    const int server = ServerIndexOfRow(row);
    if (server >= 0)
        Cloud::NetData::SetSelectServerIndex(server);
}

void UIPopupChannelList::OnClickedSelectButton(pf::SceneNode*)
{
    // The count is tested first, so an empty list is not asked for a server. The kind is read
    // again from ServerListMgr, not from the row, and anything but kStateOpen ends the click
    // without a sound.
    if (ServerListMgr::GetServerCount() == 0 ||
        ServerListMgr::GetServerInfo(Cloud::NetData::GetSelectServerIndex()).btKind != kStateOpen)
        return;
    LobbyScene* title = Common::GetLobbyScene();
    if (title == nullptr || UtilGUI::IsVisibleReconnectUI(title))
        return;
    GameSoundMgr::s_inst.Play2D("check01.ogg");
    // Set before ConnectToGameServer, so the connection starts with single mode off and the first
    // byte of btCustomTown at 0.
    Cloud::GameData::SetIsSingle(false);
    Common::GetMyClientData()->btCustomTown[0] = 0;
    title->ShowLoadingPopup();
    LobbyScene::ConnectToGameServer();
    Hide();
}

// The back key quits through the title scene instead of hiding this popup.
void UIPopupChannelList::onBackKeyRelease(CommonScene*)
{
    if (LobbyScene* title = Common::GetLobbyScene())
        title->QuitGame();
}
