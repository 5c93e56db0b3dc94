/*
 * Gathers message fields in a fixed stage and moves them to the connection manager's send buffer
 * when the stage runs full or the message is sent. The constructor picks the buffer and writes the
 * opcode, so fields reach the wire in call order. A field that does not fit marks the writer as
 * spoiled instead of breaking the call chain, and Send settles the result. The opcode lookup names
 * the message family in the log line there; the remaining helpers read the offline state and
 * values from user records.
 */
#include "Network/SystemPacketSendWriter.h"

#include "Cloud/GameData.h"
#include "Cloud/NetData.h"
#include "Common/UserInfor.h"
#include "Network/CSendManager.h"
#include "Network/SendOpcodeMap.h"
#include "Network/SystemPacketSend.h"
#include "Network/TCPSocketManager.h"

#include "pf/Device.h"
#include "pf/Model3D.h"

#include <algorithm>
#include <cstring>

namespace
{
constexpr const char* kLogTag = "SystemPacketSend";
// Source of the padding in Text, which takes up to 64 bytes of it at a time.
constexpr std::uint8_t kZeros[64] = {};
} // namespace

// A null m_pBuffer is a valid state: Value and Raw then return at once and Send gives false.
SendWriter::SendWriter(std::uint8_t opcode) : m_btOpcode(opcode)
{
    if (TCPSocketManager* manager = Cloud::NetData::GetTCPSocketManager())
        m_pBuffer = &manager->GetSendManager();
    U8(opcode);
}

// Delegating first puts the opcode ahead of the sub-opcode. Without this constructor m_iSubOpcode
// stays -1, which is how Send picks its log text.
SendWriter::SendWriter(std::uint8_t opcode, std::uint8_t subOpcode) : SendWriter(opcode)
{
    m_iSubOpcode = subOpcode;
    U8(subOpcode);
}

// Staged bytes have not been tried against the buffer yet, so true can still turn to false in
// Send.
bool SendWriter::IsWhole() const
{
    return !m_bSpoiled && (m_pBuffer == nullptr || !m_pBuffer->IsOverflowed());
}

// Bytes are staged only when a buffer exists, so m_used > 0 implies m_pBuffer is set. The stage is
// emptied even after a failed append, so that later fields cannot run past its end.
void SendWriter::Unstage()
{
    if (m_used > 0 && !m_pBuffer->Add(m_stage, static_cast<int>(m_used)))
        Spoil();
    m_used = 0;
}

SendWriter& SendWriter::Raw(const void* data, std::size_t count)
{
    // The zero check also keeps the null pointer of an empty Text away from memcpy.
    if (m_pBuffer == nullptr || count == 0)
        return *this;
    if (m_used + count <= kStageSize)
    {
        std::memcpy(m_stage + m_used, data, count);
        m_used += count;
        return *this;
    }
    // Staged bytes must go first to keep the field order. With 500 staged, 20 more would make 520
    // > 512, so the 500 are appended and then the 20 directly.
    Unstage();
    // Testing the size before the cast keeps a huge count from being narrowed to a wrong int.
    if (count > CSendManager::kCapacity || !m_pBuffer->Add(data, static_cast<int>(count)))
        Spoil();
    return *this;
}

SendWriter& SendWriter::Floats(const float* values, std::size_t count)
{
    if (values == nullptr && count > 0)
    {
        Spoil();
        return *this;
    }
    for (std::size_t i = 0; i < count; ++i)
        F32(values[i]);
    return *this;
}

SendWriter& SendWriter::Text(const char* text, std::size_t width)
{
    if (width == 0)
        return *this;
    // Stopping at width - 1 leaves room for at least one zero: at width 37, a 40-byte text gives
    // 36 bytes and one zero, and a null text gives 37 zeros.
    const std::size_t length = text == nullptr ? 0 : strnlen(text, width - 1);
    Raw(text, length);
    for (std::size_t left = width - length; left > 0;)
    {
        const std::size_t n = std::min(left, sizeof kZeros);
        Raw(kZeros, n);
        left -= n;
    }
    return *this;
}

SendWriter& SendWriter::Str8(const std::string& text)
{
    // Checked before the count is written, since 256 would wrap to a count byte of 0.
    if (text.size() > 255)
    {
        Spoil();
        return *this;
    }
    U8(static_cast<std::uint8_t>(text.size()));
    return Raw(text.data(), text.size());
}

SendWriter& SendWriter::Str32(const std::string& text)
{
    if (text.size() > CSendManager::kCapacity)
    {
        Spoil();
        return *this;
    }
    U32(static_cast<std::uint32_t>(text.size()));
    return Raw(text.data(), text.size());
}

bool SendWriter::Send()
{
    return Send(Cloud::NetData::GetSelectedNetTag());
}

bool SendWriter::Send(int tag)
{
    if (m_pBuffer == nullptr)
        return false;
    // The last fields are still staged, and an overflow by them shows only after this append.
    Unstage();
    if (!IsWhole())
    {
        // Only the opcode: the fields may carry login material.
        const SendOpcodeOwner* owner = SendOpcodeMap::Find(m_btOpcode);
        const char* family = SendOpcodeMap::FamilyName(owner ? owner->family : SendFamily::None);
        if (m_iSubOpcode >= 0)
            pf::SysLog::Get().Printf(pf::LogPriority::Error, kLogTag,
                                     "message %d/%d (%s) does not fit; nothing sent", m_btOpcode,
                                     m_iSubOpcode, family);
        else
            pf::SysLog::Get().Printf(pf::LogPriority::Error, kLogTag,
                                     "message %d (%s) does not fit; nothing sent", m_btOpcode, family);
        // Clears the partial message so that its bytes do not end up in front of the next one.
        m_pBuffer->ResetBuffer();
        return false;
    }
    return SystemPacketSend::SendPacket(tag);
}

namespace SendOpcodeMap
{

// The binary search needs kOwners sorted by ascending opcode; an entry out of order could be
// missed.
const SendOpcodeOwner* Find(std::uint8_t opcode)
{
    const SendOpcodeOwner* end = kOwners + kOwnerCount;
    const SendOpcodeOwner* it = std::lower_bound(
        kOwners, end, opcode, [](const SendOpcodeOwner& o, std::uint8_t op) { return o.opcode < op; });
    // lower_bound stops at the first opcode not below the wanted one, so a gap in the table yields
    // a neighbour that must be rejected.
    return it != end && it->opcode == opcode ? it : nullptr;
}

const char* FamilyName(SendFamily family)
{
    switch (family)
    {
    case SendFamily::Housekeeping:
        return "login and housekeeping";
    case SendFamily::Lobby:
        return "account, lobby and town";
    case SendFamily::Social:
        return "friends, parties and rooms";
    case SendFamily::Shop:
        return "shop, inventory and pass";
    case SendFamily::Clan:
        return "clan and clan match";
    case SendFamily::Ranking:
        return "rankings, mail, missions and events";
    case SendFamily::Match:
        return "match entry, respawn and movement";
    case SendFamily::Shoot:
        return "shooting, hits and damage";
    case SendFamily::Skill:
        return "skills, entity objects and buffs";
    case SendFamily::Item:
        return "items, grenades and objectives";
    case SendFamily::BattleRoyal:
        return "battle royale and bomb mode";
    case SendFamily::League:
        return "league matches";
    case SendFamily::Developer:
        return "developer commands";
    case SendFamily::None:
        break;
    }
    return "unknown";
}

} // namespace SendOpcodeMap

namespace OfflineRule
{

bool IsOffline()
{
    return Cloud::NetData::GetIsOffline();
}

} // namespace OfflineRule

namespace SendRoles
{

namespace
{
constexpr int kPlacedTankIndex = 5; // entity kind 9 in the placed-object ids
}

std::uint8_t SlotBullets(const UserInfor& user)
{
    // The bound protects the array index; a slot number of 2 or more counts as no weapon.
    return user.btCurWeaponSlot < 2 ? user.btShotCount[user.btCurWeaponSlot] : 0;
}

pf::Float3 Facing(const UserInfor& user)
{
    if (user.pCharModel == nullptr)
        return pf::Float3::ZERO;
    return user.pCharModel->getNodeToWorldTransform().back();
}

pf::Float3 ModelPosition(const UserInfor& user)
{
    return user.pCharModel != nullptr ? user.pCharModel->getPosition3D() : pf::Float3::ZERO;
}

std::uint32_t OwnedEntity(const UserInfor& user)
{
    return user.uPlacedObjectId[kPlacedTankIndex];
}

std::uint8_t CostumeItem(const UserInfor& user, int part)
{
    switch (part)
    {
    case 0:
        return user.btWeapon1;
    case 1:
        return user.btWeapon2;
    case 5:
        return user.btThrow;
    case 2:
    case 3:
    case 4:
        // Part 5 is the throwable and splits the costume range: parts 2-4 use indices 0-2, and
        // parts 6-7 continue at 3-4.
        return user.btCostume[part - 2];
    case 6:
    case 7:
        return user.btCostume[part - 3];
    default:
        return 0;
    }
}

float GameTime()
{
    return Cloud::GameData::GetGameTime();
}

} // namespace SendRoles
