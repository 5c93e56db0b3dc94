/*
 * Lists the league regions with a measured ping and hands the chosen one to the confirmation
 * alert. SetRegions rebuilds the rows and, in the same order, one probe per region with a socket
 * tag of its own. The server's greeting leads to AcceptPingCheckServer, which sends the first
 * check; ReceivePingCheckServer turns the answer into a ping, and Update, run once a second by the
 * list view, sends the next. Row index and probe index must stay equal, because SelectServer and
 * MoveCursor use one to read the other. Hide ends the timer and the sockets.
 */
#include "UI/Ranking/League/LeagueMatchRegionSelectUI.h"

#include "App/CommonScene.h"
#include "App/GameSoundMgr.h"
#include "BuildSettings.h"
#include "Cloud/GameData.h"
#include "Cloud/MapData.h"
#include "Cloud/NetData.h"
#include "Common/MyClientData.h"
#include "Network/SystemPacketSend.h"
#include "Network/TCPSocketManager.h"
#include "Ranking/LeagueMatchUtil.h"
#include "Town/TownScene.h"
#include "UI/Ranking/League/LeagueMatchRegionSelectAlert.h"
#include "UtilFunction/UtilGUI.h"

#include "pf/Actions.h"
#include "pf/Device.h"
#include "pf/Visual2D.h"

#include <algorithm>

namespace LeagueMatch
{
namespace RegionSelect
{

namespace
{
const pf::Extent2 kRowSize(410.0f, 45.0f);
// The rows' resting background: a shade between the Sarn colour and its own-row variant.
constexpr pf::Rgb8 kSarnMiddle{215, 207, 197};
// Tag of the list view's repeating probe step.
constexpr int kUpdateActionTag = 39001;

pf::Rgba8 Opaque(const pf::Rgb8& c)
{
    return pf::Rgba8(c.r, c.g, c.b, 255);
}

// Grey marks a ping that has not been measured: the label starts out grey and UpdatePingLabel
// recolours it. Alpha is not compared.
bool IsGrey(const pf::Label* label)
{
    const pf::Rgba8& c = label->getTextColor();
    return c.r == pf::Rgb8::GRAY.r && c.g == pf::Rgb8::GRAY.g && c.b == pf::Rgb8::GRAY.b;
}

void PaintRow(pf::SceneNode* row, const pf::Rgb8& colour)
{
    if (auto* panel = dynamic_cast<pf::Panel*>(row))
        panel->setBackGroundColor(colour);
}

TownScene* Town()
{
    return Cloud::MapData::GetTownScene();
}
} // namespace

void UI::FillDefaultPopupInfo()
{
    m_iSceneKind = SCENE_TOWN;
    m_bCloseByOutsideTouch = false;
    m_bDimBackground = true;
}

bool UI::Initialize()
{
    // A second call must not add the click listeners twice.
    if (m_bInitialized)
        return false;
    if (auto* background = IsRegistered("BackGround") ? Get<pf::Widget>("BackGround") : nullptr)
    {
        background->setTouchEnabled(true);
        background->addClickEventListener([this](pf::SceneNode*) { Hide(); });
    }
    if (auto* confirm = IsRegistered("ConfirmButton") ? Get<pf::Button>("ConfirmButton") : nullptr)
        confirm->addClickEventListener([this](pf::SceneNode* sender) { OnConfirmButton(sender); });
    m_bInitialized = IUIPopupBase::Initialize();
    return m_bInitialized;
}

pf::ListView* UI::ServerList() const
{
    return IsRegistered("ServerListView") ? Get<pf::ListView>("ServerListView") : nullptr;
}

void UI::SetRegions(const std::vector<RegionData>& regions)
{
    RefreshRegionListView(regions);
    // The old selection holds pointers to labels and a button of the rows just removed, so both
    // are reset before MoveCursor selects again; SelectServer would otherwise repaint the parent
    // of the old button.
    m_selected = CheckServerData();
    m_selected.btRegion = 0;
    m_iSelectedIndex = 0;
    m_pSelectedButton = nullptr;
    MoveCursor(0);
}

void UI::RefreshRegionListView(const std::vector<RegionData>& regions)
{
    m_vecProbes.clear();
    pf::ListView* list = ServerList();
    if (list)
        list->removeAllItems();
    TCPSocketManager* sockets = Cloud::NetData::GetTCPSocketManager();
    const std::string devHost = BuildSettings::kDevHost;
    const pf::Rgba8 grey = Opaque(pf::Rgb8::GRAY);

    for (std::size_t i = 0; i < regions.size(); ++i)
    {
        const RegionData& region = regions[i];
        const int tag = kFirstProbeTag + static_cast<int>(i);

        pf::Panel* row = pf::Panel::create();
        row->setContentSize(kRowSize);
        row->setAnchorPoint(pf::Float2(0.5f, 0.0f));
        row->setBackGroundColorType(pf::Panel::BackgroundColorType::Solid);
        row->setBackGroundColor(kSarnMiddle);
        // Row and button both carry the region as tag: a click reads it from the button, and
        // MoveCursor uses the row's tag to find the button.
        row->setTag(region.btRegion);
        if (list)
            list->pushBackCustomItem(row);

        pf::Button* button = pf::Button::create();
        button->setScale9Enabled(true);
        button->setTag(region.btRegion);
        button->setContentSize(pf::Extent2(kRowSize.width * 0.96f, kRowSize.height * 0.92f));
        button->setAnchorPoint(pf::Float2(0.5f, 0.5f));
        button->setPosition(pf::Float2(kRowSize.width * 0.5f, kRowSize.height * 0.5f));
        button->addClickEventListener([this](pf::SceneNode* sender) { OnSelectServer(sender); });
        row->addChild(button);

        const std::string name = LeagueMatchUtil::RegionToLanguage(region.btRegion);
        pf::Label* nameLabel = pf::Label::createWithTTF(name, BuildSettings::kDefaultTtf, 16.0f);
        if (!nameLabel)
            nameLabel = pf::Label::createWithSystemFont(name, pf::Label::kDefaultSystemFont, 16.0f);
        nameLabel->setTextColor(Opaque(pf::Rgb8::WHITE));
        nameLabel->enableShadow(pf::Rgba8::BLACK, pf::Extent2(1.0f, -1.0f));
        nameLabel->setPosition(UtilGUI::CalcRelativeMovePos(nameLabel, button, pf::Float2(0.0f, 0.5f),
                                                            pf::Float2(20.0f, 2.0f), pf::Float2(0.0f, 0.5f),
                                                            true));
        button->addChild(nameLabel);

        pf::Label* pingLabel = pf::Label::createWithTTF("Ping = ...", kPingFont, 16.0f);
        if (!pingLabel)
            pingLabel = pf::Label::createWithSystemFont("Ping = ...", pf::Label::kDefaultSystemFont, 16.0f);
        pingLabel->setTextColor(grey);
        pingLabel->setPosition(UtilGUI::CalcRelativeMovePos(pingLabel, button, pf::Float2(0.5f, 0.5f),
                                                            pf::Float2(50.0f, 2.0f), pf::Float2(0.0f, 0.5f),
                                                            true));
        button->addChild(pingLabel);

        CheckServerData probe;
        probe.btRegion = region.btRegion;
        probe.iTag = tag;
        probe.pNameLabel = nameLabel;
        probe.pPingLabel = pingLabel;
        // Waiting from the start, so that Update sends nothing before the greeting has been
        // accepted.
        probe.bWaiting = true;
        probe.llSentTime = pf::Clock::Get().SteadyNanos();
        probe.uPing = 0;
        m_vecProbes.push_back(probe);

        // The probe server greets first; no keep-alive on a probe.
        if (!sockets)
            continue;
        // In test mode with a development host set, that host is probed whatever the region, on
        // the region's own port.
        if (Cloud::GameData::GetIsTest() && !devHost.empty())
            sockets->createSocket(devHost, region.usPort, tag, 0.0f, 0);
        else
            sockets->createSocket(region.uAddress, region.usPort, tag, 0.0f, 0);
    }

    if (list)
    {
        // A refresh while the step is still running would otherwise leave two of them side by
        // side.
        list->stopActionByTag(kUpdateActionTag);
        pf::Action* step = pf::RepeatForever::create(
            pf::Sequence::create({pf::Delay::create(1.0f), pf::Call::create([this] { Update(); })}));
        step->setTag(kUpdateActionTag);
        list->runAction(step);
    }
}

void UI::SendPingCheck(CheckServerData& probe)
{
    probe.bWaiting = true;
    probe.llSentTime = pf::Clock::Get().SteadyNanos();
    SystemPacketSend::LeagueMatchRegionPingCheck(probe.iTag);
}

// The pointer leads into m_vecProbes and lasts until the vector is next cleared or refilled.
CheckServerData* UI::FindProbeByTag(int tag)
{
    for (CheckServerData& probe : m_vecProbes)
        if (probe.iTag == tag)
            return &probe;
    return nullptr;
}

const CheckServerData* UI::FindProbeByRegion(std::uint8_t region) const
{
    for (const CheckServerData& probe : m_vecProbes)
        if (probe.btRegion == region)
            return &probe;
    return nullptr;
}

bool UI::AcceptPingCheckServer(int tag)
{
    CheckServerData* probe = FindProbeByTag(tag);
    if (!probe)
        return false;
    SendPingCheck(*probe);
    return true;
}

void UI::Update()
{
    const std::int64_t now = pf::Clock::Get().SteadyNanos();
    // llSentTime holds the time of the last answer once one has come, so the interval runs from
    // that answer to the next check. As this runs once a second, the real gap is rounded up to the
    // next step.
    for (CheckServerData& probe : m_vecProbes)
        if (!probe.bWaiting && now - probe.llSentTime >= kPingIntervalNanos)
            SendPingCheck(probe);
}

bool UI::ReceivePingCheckServer(int tag)
{
    CheckServerData* probe = FindProbeByTag(tag);
    if (!probe)
        return false;
    const std::int64_t now = pf::Clock::Get().SteadyNanos();
    // Nanoseconds become whole milliseconds, cut off: 48,900,000 gives 48. A negative time counts
    // as 0 and a huge one is capped at the type's limit.
    const std::int64_t elapsed = std::max<std::int64_t>(0, now - probe->llSentTime);
    const auto sample = static_cast<std::uint32_t>(std::min<std::int64_t>(elapsed / 1000000, UINT32_MAX));
    // 0 means no ping yet, so the first sample is taken as it is; later ones are averaged with the
    // running value. 48 then 81 gives 64.5, stored as 64; a 60 after that gives 62. Working in
    // double keeps the sum from overflowing.
    if (probe->uPing == 0)
        probe->uPing = sample;
    else
        probe->uPing = static_cast<std::uint32_t>((static_cast<double>(probe->uPing) + sample) * 0.5);
    probe->llSentTime = now;
    probe->bWaiting = false;
    UpdatePingLabel(*probe);
    return true;
}

void UI::UpdatePingLabel(const CheckServerData& probe)
{
    const CheckServerData* row = FindProbeByRegion(probe.btRegion);
    if (!row || !row->pPingLabel)
        return;
    row->pPingLabel->setString("Ping = " + std::to_string(probe.uPing));
    row->pPingLabel->setTextColor(Opaque(UtilGUI::GetPingTextColor(probe.uPing)));
}

void UI::OnSelectServer(pf::SceneNode* sender)
{
    if (!sender)
        return;
    const CheckServerData* probe = FindProbeByRegion(static_cast<std::uint8_t>(sender->getTag()));
    if (!probe)
        return;
    GameSoundMgr::s_inst.Play2D("button.ogg");
    SelectServer(*probe);
}

void UI::SelectServer(const CheckServerData& probe)
{
    // A copy, so its uPing stands still, but its label pointers still lead to the row's labels,
    // where ShowAlertPopup reads the newest text.
    m_selected = probe;
    // The old row goes back to its resting colour before the new one is painted; the other way
    // round, choosing the same row again would lose its highlight.
    if (m_pSelectedButton)
        PaintRow(m_pSelectedButton->getParent(), kSarnMiddle);
    m_pSelectedButton = nullptr;
    pf::ListView* list = ServerList();
    if (!list)
        return;
    // The row comes from the list's own selection and not from the probe, so the list must have
    // its index set before this runs, as MoveCursor does.
    m_iSelectedIndex = list->getCurSelectedIndex();
    pf::SceneNode* row = list->getItem(m_iSelectedIndex);
    if (!row || m_iSelectedIndex < 0 || m_iSelectedIndex >= static_cast<int>(m_vecProbes.size()))
        return;
    PaintRow(row, pf::Rgb8::TORMO);
    m_pSelectedButton = dynamic_cast<pf::Button*>(row->getChildByTag(m_vecProbes[m_iSelectedIndex].btRegion));
}

void UI::MoveCursor(int index)
{
    const int count = static_cast<int>(m_vecProbes.size());
    // std::clamp needs a lower bound no greater than the upper one, and with no rows the upper
    // would be -1. With three rows, 5 becomes 2 and -1 becomes 0.
    index = count == 0 ? 0 : std::clamp(index, 0, count - 1);
    pf::ListView* list = ServerList();
    if (!list)
        return;
    for (pf::SceneNode* row : list->getItems())
        if (auto* button = row ? dynamic_cast<pf::Button*>(row->getChildByTag(row->getTag())) : nullptr)
            button->setSelected(false);
    list->setCurSelectedIndex(index);
    pf::SceneNode* row = list->getItem(index);
    if (!row || index >= count)
        return;
    // The row's button carries its region, whatever order the regions came in.
    OnSelectServer(row->getChildByTag(m_vecProbes[index].btRegion));
}

void UI::OnConfirmButton(pf::SceneNode*)
{
    // Region 0 means nothing is chosen, as SetRegions leaves it before the first row is selected.
    // A grey ping also holds the player back until a measurement has come in.
    if (m_selected.btRegion == 0 || !m_selected.pPingLabel || IsGrey(m_selected.pPingLabel))
        return;
    GameSoundMgr::s_inst.Play2D("button.ogg");
    // The alert copies its texts out of the row's labels, so it is opened before this popup goes
    // away.
    ShowAlertPopup();
    Hide();
}

void UI::ShowAlertPopup()
{
    TownScene* town = Town();
    if (!town || !m_selected.pNameLabel || !m_selected.pPingLabel)
        return;
    LeagueMatchRegionSelectAlert::ConfirmParam param;
    param.strRegion = m_selected.pNameLabel->getString();
    param.strPing = m_selected.pPingLabel->getString();
    param.pingColor = m_selected.pPingLabel->getTextColor();
    // Captured by value and without this, so the callback does not depend on this popup, which
    // hides as soon as the alert is up.
    const std::uint8_t region = m_selected.btRegion;
    param.funcConfirm = [region]
    {
        // The region the player already has is not asked for again.
        if (region == 0 || region == Common::GetMyClientData()->btStarRegion)
            return;
        SystemPacketSend::LeagueMatchRegionSelect(region);
        if (TownScene* scene = Town())
            scene->ShowLoadingPopup();
    };
    param.funcCancel = []
    {
        // This popup is hidden by then, so refusing asks the server for the region list again.
        SystemPacketSend::RequestLeagueMatchRegionList();
        if (TownScene* scene = Town())
            scene->ShowLoadingPopup();
    };
    LeagueMatchRegionSelectAlert::openUI(town, param);
}

void UI::Hide()
{
    if (pf::ListView* list = ServerList())
        list->stopActionByTag(kUpdateActionTag);
    // The tags are needed to close the sockets, so the probes are cleared after this. An answer
    // that still arrives finds no probe and is refused.
    if (TCPSocketManager* sockets = Cloud::NetData::GetTCPSocketManager())
        for (const CheckServerData& probe : m_vecProbes)
            sockets->removeSocket(probe.iTag);
    m_vecProbes.clear();
    IUIPopupBase::Hide();
}

} // namespace RegionSelect
} // namespace LeagueMatch
