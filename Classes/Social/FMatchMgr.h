// The friend-match room manager, a packet-handling manager: the room's map, mode and slot locks, the
// room messages 194 and 195, and the room-number search.
#pragma once

#include "Network/CommonMgr.h"

#include <array>
#include <cstdint>

namespace pf
{
class SceneNode;
}

class FMatchMgr : public CommonMgr
{
public:
    static constexpr std::uint8_t kOpRoomInfo = 194;
    static constexpr std::uint8_t kOpMatchStart = 195;
    static constexpr int kChoiceCount = 24;
    // The server knows a (map, mode) choice by its position here; entries are map * 256 + mode.
    static const std::array<std::uint32_t, kChoiceCount> kChoiceTable;

    // Created on first use; never null.
    static FMatchMgr* getInstance();
    ~FMatchMgr() override;
    void release() {}

    bool onRecvPacket(int tag, const char* data, int length, std::uint8_t opcode, int position) override;

    // The room-number search above the opener (at zOrder) unless a message box shows: the number
    // entered joins that friend-match room.
    void OpenSearchPopup(pf::SceneNode* scene, int zOrder);

    // The master's choice: stored and sent when the pair is in the choice table.
    void ChangeMapInfo(std::uint8_t map, std::uint8_t mode);
    // The displayed room window's number and slots; false without a battle scene.
    bool InitFMatchInfo();
    // The displayed room window shows the stored mode and map; false when none is displayed.
    bool UpdateFMatchInfo();
    // Hides the room's interface on the battle scene before a match; false without one.
    bool CloseFriendMatchUI();

    std::uint8_t GetMap() const { return m_btMap; }
    std::uint8_t GetMode() const { return m_btMode; }
    std::uint16_t GetLockBits() const { return m_usLockBits; }
    bool IsSlotLocked(int slot) const { return slot >= 0 && slot < 16 && (m_usLockBits >> slot & 1u) != 0; }

private:
    FMatchMgr() = default;

    void RecvRoomInfo(const char* data, int length, int position);
    void RecvMatchStart(const char* data, int length, int position);
    // Map and mode of a choice index; an index past the table changes nothing.
    bool ApplyChoice(std::uint8_t index);
    void ShowRoomAlert(std::uint8_t sub);

    std::uint8_t m_btMap = 0;
    std::uint8_t m_btMode = 0;
    std::uint16_t m_usLockBits = 0;

    static FMatchMgr* s_inst;
};
