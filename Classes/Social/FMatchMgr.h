// The friend-match room manager, a packet-handling manager; the room messages are handled with
// the friend-match windows.
#pragma once

#include "Network/CommonMgr.h"

#include <cstdint>

namespace pf
{
class SceneNode;
}

class FMatchMgr : public CommonMgr
{
public:
    // Created on first use; never null.
    static FMatchMgr* getInstance();
    ~FMatchMgr() override;

    bool onRecvPacket(int tag, const char* data, int length, std::uint8_t opcode, int position) override;

    // The room-number search above the opener (at zOrder) unless a town message shows: the number
    // entered joins that friend-match room.
    void OpenSearchPopup(pf::SceneNode* scene, int zOrder);

private:
    FMatchMgr() = default;

    static FMatchMgr* s_inst;
};
