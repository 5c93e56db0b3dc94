// The battle-royale interest grid: the cells of the ground that decide which users' movement the
// server sends. A packet-handling manager; its messages are handled with the battle scene.
#pragma once

#include "Network/CommonMgr.h"

#include <cstdint>

class VillageGridMgr : public CommonMgr
{
public:
    // Registers itself as the single instance (when there is none yet) with every field 0.
    VillageGridMgr();
    ~VillageGridMgr() override;

    // The single instance, created on first use.
    static VillageGridMgr* GetInstance();
    static VillageGridMgr* m_pSingleton;

    bool onRecvPacket(int tag, const char* data, int length, std::uint8_t opcode, int position) override;
    void Clear();
    // The local player moved (the cell reports come with the interest grid's rules).
    void OnUpdatedPosition(float dt);

    std::uint8_t m_bActive = 0;
    std::uint8_t m_bEnable = 0;
    std::uint16_t m_nCellSize = 0;
    std::uint16_t m_nMaxCellX = 0;
    std::uint16_t m_nMaxCellZ = 0;
    std::uint16_t m_nStepSize = 0;
    std::uint16_t m_nLastStepX = 0;
    std::uint16_t m_nLastStepZ = 0;
};
