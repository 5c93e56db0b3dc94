// The one writer every client message is built with: it appends the opcode, the sub-opcode and the
// fields, little-endian and without gaps, straight into the connection manager's send buffer, and
// flushes the buffer as one frame. A message is all or nothing: when one field does not fit, the
// whole message is dropped at the flush with one log line naming its opcode.
#pragma once

#include "Network/CSendManager.h"

#include "pf/Math.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <type_traits>

struct UserInfor;

class SendWriter
{
public:
    // Text field widths in use: names, platform account ids, chat lines, clan introductions, mail texts.
    static constexpr std::size_t kNameWidth = 37;
    static constexpr std::size_t kAccountIdWidth = 51;
    static constexpr std::size_t kChatWidth = 61;
    static constexpr std::size_t kIntroductionWidth = 257;
    static constexpr std::size_t kMailWidth = 513;

    // Without a connection manager the writer appends nothing and sends nothing.
    explicit SendWriter(std::uint8_t opcode);
    SendWriter(std::uint8_t opcode, std::uint8_t subOpcode);
    SendWriter(const SendWriter&) = delete;
    SendWriter& operator=(const SendWriter&) = delete;

    SendWriter& U8(std::uint8_t v) { return Value(v); }
    SendWriter& Bool(bool v) { return Value(v); }
    SendWriter& I16(std::int16_t v) { return Value(v); }
    SendWriter& U16(std::uint16_t v) { return Value(v); }
    SendWriter& I32(std::int32_t v) { return Value(v); }
    SendWriter& U32(std::uint32_t v) { return Value(v); }
    SendWriter& U64(std::uint64_t v) { return Value(v); }
    SendWriter& F32(float v) { return Value(v); }
    SendWriter& F2(float x, float y) { return F32(x).F32(y); }
    SendWriter& F2(const pf::Float2& v) { return F2(v.x, v.y); }
    SendWriter& F3(const pf::Float3& v) { return F32(v.x).F32(v.y).F32(v.z); }
    // count floats in index order (a fixed list).
    SendWriter& Floats(const float* values, std::size_t count);
    // A fixed text field: at most width - 1 bytes of the text (it need not be zero-ended), then zeros.
    SendWriter& Text(const char* text, std::size_t width);
    SendWriter& Text(const std::string& text, std::size_t width) { return Text(text.c_str(), width); }
    // Byte count, then the bytes; a text longer than 255 bytes cannot be a str8 and spoils the message.
    SendWriter& Str8(const std::string& text);
    SendWriter& Str32(const std::string& text);
    SendWriter& Raw(const void* data, std::size_t count);
    // list32 of uint32: the element count, then the elements in order.
    template <class Container> SendWriter& List32U32(const Container& values)
    {
        U32(static_cast<std::uint32_t>(values.size()));
        for (const auto value : values)
            U32(static_cast<std::uint32_t>(value));
        return *this;
    }

    // Flush to the selected connection, or to the connection with the tag; true when the message
    // left as one frame.
    bool Send();
    bool Send(int tag);

    // False once a field was found not to fit (at the latest when the message is sent): the message
    // will not be sent.
    bool IsWhole() const;

private:
    // Fields are staged here and reach the send buffer a chunk at a time, so a fixed message is one
    // append.
    static constexpr std::size_t kStageSize = 512;

    template <class T> SendWriter& Value(T v)
    {
        if (m_pBuffer == nullptr)
            return *this;
        if (m_used + sizeof(T) > kStageSize)
            Unstage();
        CSendManager::PutLittleEndian(v, m_stage + m_used);
        m_used += sizeof(T);
        return *this;
    }
    void Spoil() { m_bSpoiled = true; }
    // Appends the staged bytes to the send buffer.
    void Unstage();

    CSendManager* m_pBuffer = nullptr;
    std::uint8_t m_btOpcode = 0;
    int m_iSubOpcode = -1;
    bool m_bSpoiled = false;
    std::size_t m_used = 0;
    std::uint8_t m_stage[kStageSize];
};

// The offline rule of an in-match builder. In offline play there is no server: a builder either hands
// its values to its SystemOfflinePacket counterpart, which answers through the receive path, or does
// nothing. Builders without a rule do not ask.
namespace OfflineRule
{

bool IsOffline();

// Online: empty, and the builder goes on. Offline: runs the counterpart, and the builder returns the
// answer without appending anything: true for a counterpart that answers nothing, else the
// counterpart's own answer (false when it could not run, such as with no local player).
//     if (auto sent = OfflineRule::HandOver([&] { SystemOfflinePacket::ShootEnd(user); }))
//         return *sent;
template <class Counterpart> std::optional<bool> HandOver(Counterpart&& counterpart)
{
    if (!IsOffline())
        return std::nullopt;
    if constexpr (std::is_void<decltype(counterpart())>::value)
    {
        counterpart();
        return true;
    }
    else
    {
        return static_cast<bool>(counterpart());
    }
}

// True offline: the message has no offline form and the builder returns false without appending.
inline bool Drops()
{
    return IsOffline();
}

} // namespace OfflineRule

// Values many messages take from a user record.
namespace SendRoles
{

// Remaining bullets of the weapon in hand; 0 with no weapon in hand.
std::uint8_t SlotBullets(const UserInfor& user);
// The back vector of the user model's node-to-world transform, normalized; zero without a model.
pf::Float3 Facing(const UserInfor& user);
// The user model's position; zero without a model.
pf::Float3 ModelPosition(const UserInfor& user);
// The tank of hero 23 (the entity that skill created), 0 when none.
std::uint32_t OwnedEntity(const UserInfor& user);
// The equipped item of costume part 0-7: 0 primary weapon, 1 secondary, 5 throwable, 2-4 and 6-7
// the five costume slots; 0 for any other part.
std::uint8_t CostumeItem(const UserInfor& user, int part);
// The game time of the battle or town clock.
float GameTime();

} // namespace SendRoles
