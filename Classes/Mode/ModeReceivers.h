// The static receiver of the bomb mode's family (opcode 230), which the title's receiver hands whole,
// in the town as well as in a battle. It lives for the whole run.
#pragma once

#include "Network/PacketReceiver.h"

#include <cstdint>
#include <map>

namespace Mode
{
struct ClientData;
}

namespace BOMB
{

class Receiver : public PacketReceiver
{
public:
    // Probe connections measure latency to server-listed addresses; they never lead a match.
    static constexpr int kFirstProbeTag = 11;
    static constexpr int kChatBytes = 61;

    using Handler = bool (Receiver::*)(const char* data, int length, int& position);

    static Receiver& Get();

    // Reads the sub-opcode and runs its handler, registering every handler on the first message. True
    // when a handler ran or the sub-opcode was missing; false for a sub-opcode without a handler.
    bool onRecvPacket(int tag, const char* data, int length, std::uint8_t opcode, int position) override;
    // To the battle scene's error handling; nothing without a battle.
    void OnError(std::uint64_t code, int opcode) override;
    void RegisterCallbackFunction();
    bool IsRegistered(std::uint8_t sub) const { return m_mapHandlers.count(sub) != 0; }
    std::size_t HandlerCount() const { return m_mapHandlers.size(); }

    // Each reads from position and advances it; false when a field did not fit or the handler ended.
    bool RecvNextStep(const char* data, int length, int& position);
    bool RecvSameTeamInformation(const char* data, int length, int& position);
    bool RecvResultSelectCharacter(const char* data, int length, int& position);
    bool RecvResultAutoSelectCharacter(const char* data, int length, int& position);
    bool RecvResultSelectCharacterInFMatch(const char* data, int length, int& position);
    bool RecvResultSelectWeapon(const char* data, int length, int& position);
    bool RecvSameTeamWeaponInfo(const char* data, int length, int& position);
    bool RecvAnotherTeamInformation(const char* data, int length, int& position);
    bool RecvRoundWinTeam(const char* data, int length, int& position);
    bool RecvRound(const char* data, int length, int& position);
    bool RecvInitData(const char* data, int length, int& position);
    bool RecvTouchedBombSite(const char* data, int length, int& position);
    bool RecvResultSelectBomb(const char* data, int length, int& position);
    bool RecvResultPlantingBomb(const char* data, int length, int& position);
    bool RecvResultDisplantingBomb(const char* data, int length, int& position);
    bool RecvBombPlanted(const char* data, int length, int& position);
    bool RecvBombDisplanted(const char* data, int length, int& position);
    bool RecvDropBomb(const char* data, int length, int& position);
    bool RecvPickUpBomb(const char* data, int length, int& position);
    bool RecvChangeBombOwner(const char* data, int length, int& position);
    bool RecvChatting(const char* data, int length, int& position);
    bool RecvChangeToOriginTeam(const char* data, int length, int& position);
    bool RecvEnterUser(const char* data, int length, int& position);
    bool RecvResultMatching(const char* data, int length, int& position);
    bool RecvSurviveAlone(const char* data, int length, int& position);

private:
    enum class MemberForm
    {
        Long,  // with the extra byte and the four choices
        Short, // the extra byte, no choices
        Entry, // the choices, no extra byte
    };
    // One member record; the text fields keep at most 37 characters and are always terminated.
    bool ReadMember(Mode::ClientData& out, MemberForm form, const char* data, int length, int& position);
    // A row byte above 1 names no member row: the handler ends, logged.
    bool ReadRow(std::uint8_t& row, const char* handler, const char* data, int length, int& position);
    // The local player's equipment for its hero, as the account keeps it.
    static void CopyMyEquipment(Mode::ClientData& member);
    // A site's planting or defusing progress (site byte, 32-bit progress); a site above 1 ends it, logged.
    bool RecvSiteProgress(const char* data, int length, int& position, bool planting);

    std::map<std::uint8_t, Handler> m_mapHandlers;
};

// The one receiver the title layer hands every bomb-mode message to.
extern Receiver& g_bombModeReceiver;

} // namespace BOMB
