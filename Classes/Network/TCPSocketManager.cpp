/*
 * Turns queued connection requests into sockets and pumps them. Each update first tries every
 * queued request and keeps those that did not open, then polls the listed sockets, passing
 * received bodies and lost connections to the callbacks. Sending runs the other way: a message
 * assembled in the one shared send manager goes to the socket found by its tag and is flushed.
 * Because callbacks may close or remove connections during the poll, entries are only marked there
 * and erased once the walk is over.
 */
#include "Network/TCPSocketManager.h"

#include "Network/ConnectionRole.h"
#include "Network/ProtocolConstants.h"

#include "pf/Device.h"
#include "pf/Net.h"

#include <cstring>

namespace
{
constexpr const char* kLogTag = "TCPSocketManager";
}

TCPSocketManager* TCPSocketManager::mSingleton = nullptr;

TCPSocketManager::TCPSocketManager()
    : m_pSendManager(new CSendManager()), m_receiveBuffer(kReceiveBufferSize, 0)
{
    // The most recently constructed manager becomes the shared instance; the destructor clears the
    // pointer only while it still names this one.
    mSingleton = this;
}

TCPSocketManager::~TCPSocketManager()
{
    // Closed without notices.
    m_sockets.clear();
    m_requests.clear();
    if (mSingleton == this)
        mSingleton = nullptr;
}

// Both createSocket overloads end here, and nothing connects until the next update. Tags are not
// checked for duplicates: two requests with one tag can both open, and FindSocket then returns the
// one listed first.
void TCPSocketManager::Queue(const std::string& host, std::uint64_t address, int port, int tag,
                             float interval, int opcode)
{
    SocketAddress request;
    request.host = host;
    request.address = address;
    request.port = port;
    request.tag = tag;
    // Keep-alive needs both a positive interval and a positive opcode; otherwise the request keeps
    // its default settings.
    if (interval > 0.0f && opcode > 0)
    {
        request.keepAlive.enabled = true;
        request.keepAlive.interval = interval;
        request.keepAlive.opcode = opcode;
    }
    m_requests.push_back(request);
    m_pSendManager->Initialize();
}

void TCPSocketManager::createSocket(const std::string& host, int port, int tag, float keepAliveInterval,
                                    int keepAliveOpcode)
{
    Queue(host, 0, port, tag, keepAliveInterval, keepAliveOpcode);
}

void TCPSocketManager::createSocket(std::uint64_t address, int port, int tag, float keepAliveInterval,
                                    int keepAliveOpcode)
{
    Queue(std::string(), address, port, tag, keepAliveInterval, keepAliveOpcode);
}

// Makes one attempt at a request. Anything but Opened sends the request back to the queue, so a
// pending lookup is simply asked again in the next update. The failure flag mutes only the log.
TCPSocketManager::Attempt TCPSocketManager::connect(SocketAddress& request)
{
    // A non-zero address is used as it stands; the host is looked up only when there is none.
    std::uint64_t address = request.address;
    if (address == 0 && !request.host.empty())
    {
        // A name is looked up off the frame loop; the request waits for the answer.
        const pf::NameLookup::Answer answer = pf::NameLookup::Get().Resolve(request.host);
        if (answer.state == pf::NameLookup::State::Pending)
            return Attempt::Waiting;
        if (answer.state == pf::NameLookup::State::Failed)
        {
            if (!request.failureLogged)
                pf::SysLog::Get().Printf(pf::LogPriority::Warn, kLogTag, "tag %d: host lookup failed",
                                         request.tag);
            request.failureLogged = true;
            if (m_fnConnect)
                m_fnConnect(request.tag, false);
            return Attempt::Failed;
        }
        address = answer.address;
    }
    std::unique_ptr<TCPSocket> socket(new TCPSocket());
    // A request is tried again every frame (an address that cannot be reached fails at once each
    // time): its failure is told once, not once a frame.
    socket->SetQuietFailure(request.failureLogged);
    if (!socket->Create(request.host, address, request.port, request.tag, false))
    {
        request.failureLogged = true;
        if (m_fnConnect)
            m_fnConnect(request.tag, false);
        return Attempt::Failed;
    }
    socket->SetAlivePacketInfo(request.keepAlive);
    // Listed before the callback runs, so that the callback can already find the connection by its
    // tag and send on it.
    m_sockets.push_back(std::move(socket));
    if (m_fnConnect)
        m_fnConnect(request.tag, true);
    return Attempt::Opened;
}

void TCPSocketManager::update(float dt)
{
    if (!m_requests.empty())
    {
        // A callback may queue further requests; those wait for the next frame.
        std::vector<SocketAddress> pending;
        // The swap also keeps the loop's references valid: callbacks append to the emptied
        // m_requests, not to the vector being walked.
        pending.swap(m_requests);
        std::vector<SocketAddress> failed;
        for (SocketAddress& request : pending)
        {
            if (connect(request) != Attempt::Opened)
                failed.push_back(request);
        }
        // Retries go ahead of requests queued by callbacks. If A opens, B fails and a callback
        // queues C, the new queue is B, C.
        failed.insert(failed.end(), m_requests.begin(), m_requests.end());
        m_requests.swap(failed);
    }
    // Live connections are polled even while a request keeps failing.
    Poll(dt);
}

void TCPSocketManager::NoticeDisconnect(int tag)
{
    if (m_fnDisconnect)
        m_fnDisconnect(tag);
}

// Callbacks made from here must not call update: a nested poll would erase entries under this
// loop, clear m_bPolling and overwrite the shared receive buffer.
void TCPSocketManager::Poll(float dt)
{
    m_bPolling = true;
    std::uint8_t* buffer = m_receiveBuffer.data();
    // The index and the raw pointer stay valid across callbacks, since createSocket only queues
    // and removeSocket only marks while m_bPolling is set.
    for (std::size_t i = 0; i < m_sockets.size(); ++i)
    {
        TCPSocket* socket = m_sockets[i].get();
        if (socket->m_bRemoveSilently)
            continue;
        if (!socket->Check())
        {
            // A connection already reported by disconnect gets no second notice. Both flags are
            // set before the callback, so a FindSocket for the tag inside it no longer returns
            // this entry.
            const bool notify = !socket->m_bNoticeGiven;
            socket->m_bNoticeGiven = true;
            socket->m_bRemoveSilently = true;
            if (notify)
                NoticeDisconnect(socket->GetTag());
            continue;
        }
        socket->Update(dt);
        // Drains every whole frame held. The conditions are tested again on each pass because the
        // receive callback may have closed or removed this very connection.
        while (socket->IsOpen() && !socket->m_bRemoveSilently)
        {
            std::memset(buffer, 0, kReceiveBufferSize);
            // ReceiveMsg overwrites this with the wire size, so the capacity has to be set anew
            // for each frame.
            int size = kReceiveBufferSize;
            const int length = socket->ReceiveMsg(buffer, size);
            if (length <= 0)
                break;
            std::uint8_t* body = socket->GetCodec().GetHeader(buffer);
            if (body == nullptr)
                continue; // rejected frames are dropped without notice
            // The body lies in the shared buffer, which the next pass clears; a receiver that
            // needs it later must copy it.
            if (m_fnReceive)
                m_fnReceive(socket->GetTag(), reinterpret_cast<const char*>(body),
                            length - ProtocolConstants::kHeaderSize);
        }
    }
    m_bPolling = false;
    // After an erase the next entry moves into slot i, so the index advances only when nothing was
    // removed.
    for (std::size_t i = 0; i < m_sockets.size();)
    {
        if (m_sockets[i]->m_bRemoveSilently)
            m_sockets.erase(m_sockets.begin() + static_cast<std::ptrdiff_t>(i));
        else
            ++i;
    }
}

TCPSocket* TCPSocketManager::FindSocket(int tag)
{
    for (auto& socket : m_sockets)
        if (socket->GetTag() == tag && !socket->m_bRemoveSilently)
            return socket.get();
    return nullptr;
}

// Sends what was assembled in GetSendManager(). Each way out resets that buffer, so a failed
// message cannot run into the next one, whatever its tag. True means both queued and flushed.
bool TCPSocketManager::SendPacket(int tag)
{
    CSendManager& buffer = *m_pSendManager;
    TCPSocket* socket = FindSocket(tag);
    if (socket == nullptr)
    {
        buffer.ResetBuffer();
        return false;
    }
    if (buffer.IsOverflowed())
    {
        const int opcode = buffer.GetLength() > 0 ? buffer.GetData()[0] : -1;
        pf::SysLog::Get().Printf(pf::LogPriority::Error, kLogTag,
                                 "%s: message %d did not fit the send buffer; not sent",
                                 ConnectionRole::Label(tag).c_str(), opcode);
        buffer.ResetBuffer();
        return false;
    }
    const bool queued = socket->SendMsg(buffer.GetData(), static_cast<int>(buffer.GetLength()));
    // The length test guards the read of the first byte, which is logged as the message number; a
    // failed empty message is not logged.
    if (!queued && buffer.GetLength() > 0)
        pf::SysLog::Get().Printf(pf::LogPriority::Warn, kLogTag, "%s: message %d not sent (code %d)",
                                 ConnectionRole::Label(tag).c_str(), buffer.GetData()[0],
                                 socket->GetLastError());
    buffer.ResetBuffer();
    // Runs even when this message was refused, so that frames queued earlier still get their
    // chance to go out.
    const bool flushed = socket->Flush();
    return queued && flushed;
}

// Closes the connection but leaves it in the list for a later poll to drop. The socket pointer
// must not be used after the notice, as the callback may call removeSocket and destroy it.
void TCPSocketManager::disconnect(int tag)
{
    TCPSocket* socket = FindSocket(tag);
    if (socket == nullptr || !socket->IsOpen())
        return;
    socket->Destroy();
    socket->m_bNoticeGiven = true;
    NoticeDisconnect(tag);
}

// Queued requests are left alone and may still open in a later update.
void TCPSocketManager::disconnectAll()
{
    for (std::size_t i = 0; i < m_sockets.size(); ++i)
    {
        TCPSocket* socket = m_sockets[i].get();
        if (!socket->IsOpen() || socket->m_bRemoveSilently)
            continue;
        socket->Destroy();
        socket->m_bNoticeGiven = true;
        NoticeDisconnect(socket->GetTag());
    }
}

// Takes out the first unmarked connection with the tag, open or closed, without a disconnect
// notice.
bool TCPSocketManager::removeSocket(int tag)
{
    for (std::size_t i = 0; i < m_sockets.size(); ++i)
    {
        TCPSocket* socket = m_sockets[i].get();
        if (socket->GetTag() != tag || socket->m_bRemoveSilently)
            continue;
        socket->Destroy();
        if (m_bPolling)
            socket->m_bRemoveSilently = true; // the poll is walking the list; it drops it afterwards
        else
            m_sockets.erase(m_sockets.begin() + static_cast<std::ptrdiff_t>(i));
        return true;
    }
    return false;
}

bool TCPSocketManager::setCodeKey(int tag, std::string& outPublic, std::uint64_t generator,
                                  const std::string& modulus, const std::string& serverPublic)
{
    TCPSocket* socket = FindSocket(tag);
    if (socket == nullptr)
        return false;
    return socket->SetEncodeKey(outPublic, generator, modulus, serverPublic);
}

void TCPSocketManager::SetAlwaysEncode(int tag, bool encode)
{
    TCPSocket* socket = FindSocket(tag);
    if (socket != nullptr)
        socket->GetCodec().SetAlwaysEncode(encode);
}
