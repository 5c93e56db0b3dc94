/*
 * Reads typed fields from a message one after another, with the caller's position as the cursor.
 * Most integer and floating-point readers go through ReadLe, which asks Short whether the bytes
 * are there and then assembles them; block, text and time readers ask Short themselves. A failed
 * read calls the subclass's OnError and leaves the cursor where it was, so a caller must stop on
 * true or the next read would take the same bytes as another field.
 */
#include "Network/PacketReceiver.h"

#include <cstring>

namespace
{
int OpcodeOf(const char* data, int length)
{
    // The opcode is the message's first byte, read unsigned so that 0xC8 is 200; a null or empty
    // message reports 0.
    return (data != nullptr && length > 0) ? static_cast<std::uint8_t>(data[0]) : 0;
}
} // namespace

bool PacketReceiver::Short(std::int64_t size, std::uint64_t code, int opcode, const char* data, int position,
                           int length)
{
    // The sum is made in 64 bits so that a large size cannot wrap around an int. At position 5,
    // four bytes fit in a length of 9 but not 8. Callers pass a negative size to force the report,
    // and size 0 at the very end succeeds.
    if (data != nullptr && size >= 0 && position >= 0 && static_cast<std::int64_t>(position) + size <= length)
        return false;
    OnError(code, opcode);
    return true;
}

bool PacketReceiver::ReadLe(std::uint64_t& out, int size, std::uint64_t code, const char* data, int& position,
                            int length)
{
    if (Short(size, code, OpcodeOf(data, length), data, position, length))
        return true;
    std::uint64_t v = 0;
    // Each char is made unsigned before widening; otherwise a byte of 0x80 or more could be
    // sign-extended over the higher bytes. Bytes 2C 01 give 0x012C, or 300.
    for (int i = 0; i < size; ++i)
        v |= static_cast<std::uint64_t>(static_cast<std::uint8_t>(data[position + i])) << (8 * i);
    out = v;
    position += size;
    return false;
}

bool PacketReceiver::GetDataFromPacket(std::uint64_t& out, const char* data, int& position, int length)
{
    return ReadLe(out, 8, kErrU64, data, position, length);
}

bool PacketReceiver::GetDataFromPacket(std::int64_t& out, const char* data, int& position, int length)
{
    std::uint64_t v = 0;
    // Signed and unsigned 64-bit reads share one error code, so a report does not tell them apart.
    if (ReadLe(v, 8, kErrU64, data, position, length))
        return true;
    out = static_cast<std::int64_t>(v);
    return false;
}

bool PacketReceiver::GetDataFromPacket(std::uint32_t& out, const char* data, int& position, int length)
{
    std::uint64_t v = 0;
    if (ReadLe(v, 4, kErrU32, data, position, length))
        return true;
    out = static_cast<std::uint32_t>(v);
    return false;
}

bool PacketReceiver::GetDataFromPacket(std::int32_t& out, const char* data, int& position, int length)
{
    std::uint64_t v = 0;
    if (ReadLe(v, 4, kErrI32, data, position, length))
        return true;
    // Cutting to 32 bits first lets the sign bit land in place: FF FF FF FF becomes -1, not
    // 4294967295.
    out = static_cast<std::int32_t>(static_cast<std::uint32_t>(v));
    return false;
}

bool PacketReceiver::GetDataFromPacket(bool& out, const char* data, int& position, int length)
{
    std::uint64_t v = 0;
    if (ReadLe(v, 1, kErrBool, data, position, length))
        return true;
    // Any non-zero byte is true, so 2 counts as well as 1.
    out = v != 0;
    return false;
}

bool PacketReceiver::GetDataFromPacket(double& out, const char* data, int& position, int length)
{
    std::uint64_t v = 0;
    if (ReadLe(v, 8, kErrFloat, data, position, length))
        return true;
    // The bits are copied, not converted: a cast would turn the bit pattern into a huge number.
    std::memcpy(&out, &v, 8);
    return false;
}

bool PacketReceiver::GetDataFromPacket(float& out, const char* data, int& position, int length)
{
    std::uint64_t v = 0;
    if (ReadLe(v, 4, kErrFloat, data, position, length))
        return true;
    // Narrowed before the copy so the four bytes taken are the value's own on any byte order.
    // Bytes 00 00 80 3F become 0x3F800000, which is 1.0.
    const std::uint32_t bits = static_cast<std::uint32_t>(v);
    std::memcpy(&out, &bits, 4);
    return false;
}

bool PacketReceiver::GetDataFromPacket(std::uint16_t& out, const char* data, int& position, int length)
{
    std::uint64_t v = 0;
    if (ReadLe(v, 2, kErrU16, data, position, length))
        return true;
    out = static_cast<std::uint16_t>(v);
    return false;
}

bool PacketReceiver::GetDataFromPacket(std::int16_t& out, const char* data, int& position, int length)
{
    std::uint64_t v = 0;
    if (ReadLe(v, 2, kErrI16, data, position, length))
        return true;
    // The 16-bit step keeps the sign: FE FF reads as -2.
    out = static_cast<std::int16_t>(static_cast<std::uint16_t>(v));
    return false;
}

bool PacketReceiver::GetDataFromPacket(std::uint8_t& out, const char* data, int& position, int length)
{
    std::uint64_t v = 0;
    if (ReadLe(v, 1, kErrU8, data, position, length))
        return true;
    out = static_cast<std::uint8_t>(v);
    return false;
}

bool PacketReceiver::GetDataFromPacket(char& out, const char* data, int& position, int length)
{
    // The opcode of this reader's report is sign-extended.
    const int opcode =
        (data != nullptr && length > 0) ? static_cast<int>(static_cast<signed char>(data[0])) : 0;
    // For a message whose first byte is 200 this reports -56, where the other readers report 200.
    if (Short(1, kErrU8, opcode, data, position, length))
        return true;
    out = data[position];
    position += 1;
    return false;
}

bool PacketReceiver::GetDataFromPacket(char* out, int count, const char* data, int& position, int length)
{
    // A null destination is accepted with count 0, which reads nothing and succeeds.
    if (out == nullptr && count > 0)
        count = -1; // reported as a short read
    if (Short(count, kErrBlock, OpcodeOf(data, length), data, position, length))
        return true;
    if (count > 0)
        std::memcpy(out, data + position, static_cast<std::size_t>(count));
    position += count;
    return false;
}

bool PacketReceiver::GetDataFromPacket(std::uint8_t* out, int count, const char* data, int& position,
                                       int length)
{
    return GetDataFromPacket(reinterpret_cast<char*>(out), count, data, position, length);
}

bool PacketReceiver::GetDataFromPacket(char16_t* out, int count, const char* data, int& position, int length)
{
    // Widened before doubling: a count of 1,500,000,000 would overflow an int, but here becomes
    // 3,000,000,000 and fails the bounds check.
    const std::int64_t size = (out == nullptr && count > 0) ? -1 : static_cast<std::int64_t>(count) * 2;
    if (Short(size, kErrText16, OpcodeOf(data, length), data, position, length))
        return true;
    // Units are built low byte first, whatever the host's order: 41 00 is the letter A.
    for (int i = 0; i < count; ++i)
        out[i] = static_cast<char16_t>(static_cast<std::uint8_t>(data[position + 2 * i]) |
                                       (static_cast<std::uint8_t>(data[position + 2 * i + 1]) << 8));
    position += count * 2;
    return false;
}

bool PacketReceiver::GetDataFromPacket(_SYSTEMTIME& out, const char* data, int& position, int length)
{
    if (Short(16, kErrTime, OpcodeOf(data, length), data, position, length))
        return true;
    std::uint16_t f[8];
    for (int i = 0; i < 8; ++i)
        f[i] = static_cast<std::uint16_t>(static_cast<std::uint8_t>(data[position + 2 * i]) |
                                          (static_cast<std::uint8_t>(data[position + 2 * i + 1]) << 8));
    // The order is fixed by the wire: the day of the week sits between month and day. Swapping the
    // two would still read without error.
    out.wYear = f[0];
    out.wMonth = f[1];
    out.wDayOfWeek = f[2];
    out.wDay = f[3];
    out.wHour = f[4];
    out.wMinute = f[5];
    out.wSecond = f[6];
    out.wMilliseconds = f[7];
    position += 16;
    return false;
}
