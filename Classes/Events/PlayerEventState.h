// The player's state of one event as bits: 1 closed, 2 use count reached, 4 cooling down, 8 available.
#pragma once

class PlayerEventState
{
public:
    static constexpr unsigned int kClosed = 1;
    static constexpr unsigned int kUseLimitReached = 2;
    static constexpr unsigned int kCoolDown = 4;
    static constexpr unsigned int kAvailable = 8;

    explicit PlayerEventState(unsigned int state = kClosed) : m_uState(state) {}

    // Every bit of mask is set.
    bool IsState(unsigned int mask) const { return (m_uState & mask) == mask; }
    // Any bit of mask is set.
    bool IsInState(unsigned int mask) const { return (m_uState & mask) != 0; }
    unsigned int GetState() const { return m_uState; }

private:
    unsigned int m_uState;
};
