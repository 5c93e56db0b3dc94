/*
 * Stands in for the network: opened addresses and requests are only recorded, and replies come
 * from answers scripted per address. Send() queues a request, and its callback runs in a later
 * Pump() once an answer for that exact address exists.
 */
#include "pf/Device.h"
#include "pf/Runtime.h"

namespace pf
{

Web& Web::Get()
{
    return Runtime::Service<Web>();
}

bool Web::OpenUrl(const std::string& url)
{
    m_opened.push_back(url);
    return true;
}

std::uint32_t Web::Send(const std::string& method, const std::string& url, std::vector<std::uint8_t> body,
                        HttpCallback callback)
{
    const std::uint32_t id = m_nextId++;
    m_requests.push_back(HttpRequest{id, method, url, std::move(body), false});
    m_pending.push_back(Pending{id, url, std::move(callback)});
    return id;
}

void Web::ScriptAnswer(const std::string& url, int status, std::vector<std::uint8_t> body,
                       std::string errorBuffer)
{
    // An answer is not used up; it serves every later request to the address until another
    // replaces it.
    m_answers[url] = HttpResponse{0, status, std::move(body), std::move(errorBuffer)};
}

int Web::Pump()
{
    // Take the ready ones out first: a callback may send again or script more answers.
    std::vector<std::pair<Pending, HttpResponse>> ready;
    for (auto it = m_pending.begin(); it != m_pending.end();)
    {
        auto ans = m_answers.find(it->url);
        if (ans == m_answers.end())
        {
            ++it;
            continue;
        }
        // Copied, since the scripted answer stays in place and only this copy gets the request's
        // id.
        HttpResponse r = ans->second;
        r.requestId = it->id;
        ready.emplace_back(std::move(*it), std::move(r));
        it = m_pending.erase(it);
    }
    for (auto& [p, r] : ready)
    {
        // Marked before the callback runs, so the callback already sees its request as answered.
        for (auto& req : m_requests)
            if (req.id == p.id)
                req.answered = true;
        if (p.callback)
            p.callback(r);
    }
    return static_cast<int>(ready.size());
}

} // namespace pf
