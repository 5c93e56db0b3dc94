// The battle-royale interest grid: the cells of the ground that decide which users' movement the
// server sends. A packet-handling manager; its messages are handled with the battle scene.
#pragma once

#include "Network/CommonMgr.h"

#include <cstdint>

class VillageGridMgr : public CommonMgr
{
public:
    // The grid's two messages: one appearance record, or a counted list of them.
    static constexpr std::uint8_t kOpAppearance = 96;
    static constexpr std::uint8_t kOpAppearanceList = 97;
    // Appearance record kinds; any other kind only marks the user in sight.
    static constexpr std::uint8_t kKindLeaveSight = 0;
    static constexpr std::uint8_t kKindInSight = 1;

    // Registers itself as the single instance (when there is none yet) with every field 0.
    VillageGridMgr();
    ~VillageGridMgr() override;

    // The single instance, created on first use.
    static VillageGridMgr* GetInstance();
    static VillageGridMgr* m_pSingleton;

    // Takes opcodes 96 and 97 (consumed even when cut short); every other opcode passes on.
    bool onRecvPacket(int tag, const char* data, int length, std::uint8_t opcode, int position) override;
    void Clear();
    // The local player moved: reports its cell once it has gone two coarse steps on an axis and
    // stands in another cell. The argument is not used.
    void OnUpdatedPosition(float dt);
    // One appearance record at cursor, applied to its user in the battle. False when the record did
    // not fit (nothing of it applied) or there is no battle to apply records to: a list stops there.
    bool OnRecvAppearanceInfor(std::uint8_t kind, int tag, const char* data, int length, std::uint8_t opcode,
                               int& cursor);

    std::uint8_t m_bActive = 0;
    std::uint8_t m_bEnable = 0;
    std::uint16_t m_nCellSize = 0;
    std::uint16_t m_nMaxCellX = 0;
    std::uint16_t m_nMaxCellZ = 0;
    std::uint16_t m_nStepSize = 0;
    std::uint16_t m_nLastStepX = 0;
    std::uint16_t m_nLastStepZ = 0;
};
