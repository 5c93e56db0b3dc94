// Watches the connection manager for the online road and names each step when it happens: a
// connection begun, established, lost or refused, and the messages that move the road on (version answer, key
// offer, login result, town entry, match start). Nothing of a message's content is kept beyond its opcode and
// result code, so no key or cookie reaches the output.
#pragma once

#include <functional>
#include <memory>
#include <set>
#include <string>

class TCPSocketManager;

namespace headless
{

class ConnectionSteps
{
public:
    using Sink = std::function<void(const std::string& step)>;
    explicit ConnectionSteps(Sink sink);
    // The taps stay with the connection manager; from now on they report nothing.
    ~ConnectionSteps();
    ConnectionSteps(const ConnectionSteps&) = delete;
    ConnectionSteps& operator=(const ConnectionSteps&) = delete;

    // Taps the callbacks the game bound to the current connection manager, once per binding, and
    // reports the screens reached since the last call. Run it after a frame's actions, where the
    // game binds them, and before the connection manager's update first calls them.
    void Poll();

private:
    void ReportEstablished(TCPSocketManager& manager);

    std::shared_ptr<Sink> m_sink;
    // Tags whose socket was made and whose connection has not been seen established yet.
    std::shared_ptr<std::set<int>> m_opening = std::make_shared<std::set<int>>();
    // Whether a town (a battle) stood at the last look.
    bool m_townReported = false;
    bool m_battleReported = false;
};

} // namespace headless
