// Game modes 2 and 11: each team escorts a snail. Only the state the offline server reads so far.
#pragma once

namespace pf
{
class ModelNode;
}

namespace Mode
{

constexpr short kSnailFullHP = 2500;
// Snail HP by snail index (0 the first team's snail); 2500 at program start.
extern short m_sSnailHP[2];

class Escort
{
public:
    // The HP of snail 0 or 1 as unsigned 16-bit; 0 for any other index.
    unsigned short GetSnailHp(unsigned char snail) const;
    void SetSnailHp(unsigned char snail, short hp);
    // Offline: 1 while the match goes on; at time over or once a team's snail points pass 9999, 3 or 4 for
    // the team with more, 6 for a draw.
    unsigned char ProcessGameStateOnOffline() const;

    // Stores the team's escort bottle (not owned); a bottle stored before for the team is flattened (y
    // scale 0) and hidden first. Teams other than 0 and 1 are ignored.
    void SetSarnSprite(unsigned short team, pf::ModelNode* model);
    pf::ModelNode* GetSarnSprite(unsigned short team) const
    {
        return team < 2 ? m_pSarnSprite[team] : nullptr;
    }

private:
    pf::ModelNode* m_pSarnSprite[2] = {nullptr, nullptr};
};

} // namespace Mode
