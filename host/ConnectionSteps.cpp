/*
 * Puts a reporting wrapper around each of the connection manager's three callbacks, so that a step
 * is named to the sink and the call then goes on to the game's own callback. A socket's creation
 * does not yet mean a connection, so the connect wrapper notes the tag in a set shared with the
 * poller, which probes those sockets later and reports how they ended. Wrappers and poller also
 * share one sink, which the destructor empties.
 */
#include "ConnectionSteps.h"

#include "Cloud/MapData.h"
#include "Cloud/NetData.h"
#include "Network/ServerListMgr.h"
#include "Network/SystemPacketReceive.h"
#include "Network/TCPSocketManager.h"

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <poll.h>
#include <string>
#include <sys/socket.h>

namespace headless
{

namespace
{
constexpr unsigned char kOpVersionAnswer = 1;
constexpr unsigned char kOpLoginResult = 2;
constexpr unsigned char kOpStartGame = 8;
constexpr unsigned char kOpEnterTown = 13;
constexpr unsigned char kOpEnterCustomTown = 14;
constexpr unsigned char kOpReturnTown = 65;
constexpr unsigned char kOpReturnCustomTown = 66;
constexpr unsigned char kOpKeyOffer = 90;
constexpr std::int8_t kLoginSucceeded = 1;

std::string ConnectionName(int tag)
{
    switch (tag)
    {
    case SystemPacketReceive::kVersionServerTag:
        return "version server";
    case SystemPacketReceive::kGameServerTag:
        return "game server";
    default:
        return "connection " + std::to_string(tag);
    }
}

using SinkPtr = std::shared_ptr<ConnectionSteps::Sink>;

// Both checks count: the pointer may be null, and the function it points to is emptied when the
// owner is destroyed.
void Report(const SinkPtr& sink, const std::string& step)
{
    if (sink && *sink)
        (*sink)(step);
}

// Needs at least one byte, since the opcode is read unchecked; the receive wrapper calls it only
// for a non-empty message.
void ReportReceived(const SinkPtr& sink, int tag, const char* body, int length)
{
    switch (static_cast<unsigned char>(body[0]))
    {
    case kOpVersionAnswer:
        Report(sink, "version answer");
        break;
    case kOpKeyOffer:
        // The same opcode from another connection is passed over in silence.
        if (tag == SystemPacketReceive::kGameServerTag)
            Report(sink, "key offer");
        break;
    case kOpLoginResult:
        // The result code is the second byte and is read as signed: 1 is accepted, while a byte of
        // 0xFF is reported as "code -1".
        if (length < 2)
            Report(sink, "login result cut short");
        else if (static_cast<std::int8_t>(body[1]) == kLoginSucceeded)
            Report(sink, "login accepted");
        else
            Report(sink, "login refused: code " + std::to_string(static_cast<std::int8_t>(body[1])));
        break;
    case kOpEnterTown:
    case kOpEnterCustomTown:
    case kOpReturnTown:
    case kOpReturnCustomTown:
        Report(sink, "town entry");
        break;
    case kOpStartGame:
        Report(sink, "match start");
        break;
    default:
        break;
    }
}

// The wrappers around the game's callbacks; their types tell a tapped binding from a fresh one.
// Each copies what it needs before calling the game, which may delete the manager holding it.
struct ConnectTap
{
    TCPSocketManager::ConnectCallback game;
    SinkPtr sink;
    // Shared, so the set outlives the poller for as long as a wrapper still holds it.
    std::shared_ptr<std::set<int>> opening;
    void operator()(int tag, bool ok) const
    {
        // A socket made is a connection under way; it counts as connected once the peer took it.
        Report(sink, ConnectionName(tag) + (ok ? " connecting" : " connection failed"));
        if (ok)
            opening->insert(tag);
        const auto call = game;
        if (call)
            call(tag, ok);
    }
};
struct DisconnectTap
{
    TCPSocketManager::DisconnectCallback game;
    SinkPtr sink;
    void operator()(int tag) const
    {
        Report(sink, ConnectionName(tag) + " disconnected");
        const auto call = game;
        if (call)
            call(tag);
    }
};
struct ReceiveTap
{
    TCPSocketManager::ReceiveCallback game;
    SinkPtr sink;
    void operator()(int tag, const char* body, int length) const
    {
        // The sink is needed again after the game's call, when this wrapper may already be
        // destroyed.
        const SinkPtr keep = sink;
        const auto call = game;
        // Taken before the game's call, so the body is not read afterwards. An empty message gives
        // -1, which matches no opcode, yet still reaches the game.
        const int opcode = length > 0 ? static_cast<unsigned char>(body[0]) : -1;
        if (opcode >= 0)
            ReportReceived(keep, tag, body, length);
        if (call)
            call(tag, body, length);
        // Counted only after the game has handled the answer, so the number includes what its
        // handler did with the list.
        if (opcode == kOpVersionAnswer)
            Report(keep, "server list: " + std::to_string(ServerListMgr::GetServerCount()) + " servers");
    }
};
} // namespace

ConnectionSteps::ConnectionSteps(Sink sink) : m_sink(std::make_shared<Sink>(std::move(sink))) {}

// Empties the shared function, not the pointer, because the wrappers hold their own copies of the
// pointer.
ConnectionSteps::~ConnectionSteps()
{
    *m_sink = nullptr;
}

void ConnectionSteps::ReportEstablished(TCPSocketManager& manager)
{
    for (auto it = m_opening->begin(); it != m_opening->end();)
    {
        const int tag = *it;
        TCPSocket* socket = manager.FindSocket(tag);
        if (socket == nullptr || !socket->IsOpen())
        {
            it = m_opening->erase(it); // lost before it was established: its loss is reported
            continue;
        }
        pollfd probe{socket->GetDescriptor(), POLLOUT, 0};
        // A zero timeout never holds up the frame. A connecting socket turns writable once the
        // attempt ends, well or badly; until then the tag stays for the next look.
        if (::poll(&probe, 1, 0) <= 0)
        {
            ++it;
            continue;
        }
        int error = 0;
        socklen_t size = sizeof error;
        // If the query itself fails, its errno stands in as the reason.
        if (::getsockopt(probe.fd, SOL_SOCKET, SO_ERROR, &error, &size) != 0)
            error = errno;
        if (error == 0)
            Report(m_sink, ConnectionName(tag) + " connected");
        else
            Report(m_sink, ConnectionName(tag) + " connection refused: " + std::strerror(error));
        // Dropped on success and failure alike, so one attempt gives one outcome.
        it = m_opening->erase(it);
    }
}

void ConnectionSteps::Poll()
{
    if (TCPSocketManager* manager = Cloud::NetData::GetTCPSocketManager())
    {
        // An empty callback stays empty, and one already wrapped is not wrapped twice, which would
        // report each step double. A callback the game binds anew has another type and is wrapped
        // at the next call.
        if (manager->m_fnConnect && manager->m_fnConnect.target<ConnectTap>() == nullptr)
            manager->m_fnConnect = ConnectTap{std::move(manager->m_fnConnect), m_sink, m_opening};
        ReportEstablished(*manager);
        if (manager->m_fnDisconnect && manager->m_fnDisconnect.target<DisconnectTap>() == nullptr)
            manager->m_fnDisconnect = DisconnectTap{std::move(manager->m_fnDisconnect), m_sink};
        if (manager->m_fnReceive && manager->m_fnReceive.target<ReceiveTap>() == nullptr)
            manager->m_fnReceive = ReceiveTap{std::move(manager->m_fnReceive), m_sink};
    }
    // Once for each town and each battle: a match pops the town, and leaving it builds a new one.
    const bool town = Cloud::MapData::GetTownScene() != nullptr;
    if (town && !m_townReported)
        Report(m_sink, "town screen running");
    // Stored even when no town stands, which rearms the report: present, present, gone, present
    // reports at the first and fourth look.
    m_townReported = town;
    const bool battle = Cloud::MapData::GetGameScene() != nullptr;
    if (battle && !m_battleReported)
        Report(m_sink, "battle screen running");
    m_battleReported = battle;
}

} // namespace headless
