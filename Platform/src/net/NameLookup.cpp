/*
 * Turns host names into IPv4 addresses without making the caller wait. Resolve() is meant to be
 * polled: it hands a name to a single worker thread, returns an empty Answer meanwhile, and gives
 * the result on a later call. One mutex guards the single request slot and its answer; m_busy
 * covers the time from queueing to the result, and m_host does not change during it.
 */
#include "pf/Net.h"
#include "pf/Runtime.h"

#include <arpa/inet.h>
#include <cstring>
#include <netinet/in.h>

namespace pf
{

NameLookup& NameLookup::Get()
{
    return Runtime::Service<NameLookup>();
}

NameLookup::~NameLookup()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_stop = true;
    }
    m_wake.notify_all();
    // A lookup under way is waited for: the process leaves no thread behind.
    if (m_thread.joinable())
        m_thread.join();
}

NameLookup::Answer NameLookup::Resolve(const std::string& host)
{
    SockApi& api = SockApi::Get();
    in_addr numeric{};
    if (api.inet_pton(AF_INET, host.c_str(), &numeric) == 1)
        return Answer{State::Found, ntohl(numeric.s_addr)};

    std::unique_lock<std::mutex> lock(m_mutex);
    if (m_answered)
    {
        m_answered = false;
        if (m_host == host)
            return m_answer;
        // An answer for a name nobody asks about any more.
    }
    // There is one slot, so a different name asked for now is not queued; its caller has to ask
    // again.
    if (m_busy)
        return Answer{};
    m_host = host;
    m_queued = true;
    m_busy = true;
    m_getaddrinfo = api.getaddrinfo;
    m_freeaddrinfo = api.freeaddrinfo;
    if (!m_thread.joinable())
        m_thread = std::thread([this] { Work(); });
    lock.unlock();
    m_wake.notify_one();
    return Answer{};
}

void NameLookup::WaitUntilIdle()
{
    std::unique_lock<std::mutex> lock(m_mutex);
    m_idle.wait(lock, [this] { return !m_busy; });
}

void NameLookup::Work()
{
    std::unique_lock<std::mutex> lock(m_mutex);
    for (;;)
    {
        m_wake.wait(lock, [this] { return m_stop || m_queued; });
        if (m_stop)
            break;
        m_queued = false;
        const std::string host = m_host;
        const auto lookup = m_getaddrinfo;
        const auto release = m_freeaddrinfo;
        // The lookup can block for long, so it runs unlocked on the copies taken above.
        lock.unlock();

        Answer answer{State::Failed, 0};
        addrinfo hints;
        std::memset(&hints, 0, sizeof hints);
        hints.ai_family = AF_INET;
        // Without a socket type, getaddrinfo may list the same address once per type.
        hints.ai_socktype = SOCK_STREAM;
        addrinfo* found = nullptr;
        if (lookup(host.c_str(), nullptr, &hints, &found) == 0 && found != nullptr)
        {
            for (addrinfo* ai = found; ai != nullptr; ai = ai->ai_next)
            {
                if (ai->ai_family == AF_INET && ai->ai_addr != nullptr)
                {
                    answer =
                        Answer{State::Found,
                               ntohl(reinterpret_cast<const sockaddr_in*>(ai->ai_addr)->sin_addr.s_addr)};
                    break;
                }
            }
        }
        if (found != nullptr)
            release(found);

        lock.lock();
        m_answer = answer;
        m_answered = true;
        m_busy = false;
        m_idle.notify_all();
    }
    // Whoever waits for the lookup that will now never run is let go.
    m_busy = false;
    m_idle.notify_all();
}

} // namespace pf
