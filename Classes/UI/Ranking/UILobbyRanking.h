// The ranking screens.
#pragma once

#include "UI/Foundation/IUserInterface.h"

#include <cstdint>

class UILobbyRanking : public IUserInterface
{
public:
    enum eBRRankingSort : std::uint8_t
    {
    };
    enum eBombRankingSort : std::uint8_t
    {
    };

    bool Initialize() override
    {
        m_bInitialized = true;
        return true;
    }
    void Refresh() override {}

    // The page now shown (0-4).
    virtual std::uint8_t getRankingMode() const { return m_btRankingMode; }
    void SetRankingMode(std::uint8_t mode) { m_btRankingMode = mode; }
    virtual void SelectMode(std::uint8_t, std::uint8_t) {}
    virtual void SelectMode(eBRRankingSort) {}
    virtual void SelectMode(eBombRankingSort) {}
    virtual void SetCharRankingHome() {}
    virtual void SetHomeInfo() {}
    virtual void SetMyStarLeagueRank() {}
    virtual void SetStarLeagueSeasonString() {}
    virtual void updateChar() {}

private:
    std::uint8_t m_btRankingMode = 0;
};
