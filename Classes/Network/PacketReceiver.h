// Base of everything that reads server messages, with the bounds-checked little-endian readers.
// A reader that would run past the message end reports OnError(code, opcode) and returns true,
// leaving destination and position unchanged; otherwise it copies, advances and returns false.
#pragma once

#include "Network/SystemTime.h"

#include <cstdint>

class PacketReceiver
{
public:
    // Codes reported when a message is too short for the field being read.
    enum ReadError : std::uint64_t
    {
        kErrU64 = 15,
        kErrU32 = 16,
        kErrI32 = 18,
        kErrBool = 19,
        kErrFloat = 20,
        kErrU16 = 21,
        kErrU8 = 22,
        kErrBlock = 23,
        kErrText16 = 24,
        kErrI16 = 25,
        kErrTime = 27,
    };

    virtual ~PacketReceiver() = default;
    // position is the read position after the opcode byte; true when the message was consumed.
    virtual bool onRecvPacket(int tag, const char* data, int length, std::uint8_t opcode, int position) = 0;
    virtual void OnError(std::uint64_t code, int opcode) = 0;

    bool GetDataFromPacket(std::uint64_t& out, const char* data, int& position, int length);
    bool GetDataFromPacket(std::int64_t& out, const char* data, int& position, int length);
    bool GetDataFromPacket(std::uint32_t& out, const char* data, int& position, int length);
    bool GetDataFromPacket(std::int32_t& out, const char* data, int& position, int length);
    bool GetDataFromPacket(bool& out, const char* data, int& position, int length);
    bool GetDataFromPacket(double& out, const char* data, int& position, int length);
    bool GetDataFromPacket(float& out, const char* data, int& position, int length);
    bool GetDataFromPacket(std::uint16_t& out, const char* data, int& position, int length);
    bool GetDataFromPacket(std::int16_t& out, const char* data, int& position, int length);
    bool GetDataFromPacket(std::uint8_t& out, const char* data, int& position, int length);
    bool GetDataFromPacket(char& out, const char* data, int& position, int length);
    // Exactly count bytes, no terminator added.
    bool GetDataFromPacket(char* out, int count, const char* data, int& position, int length);
    bool GetDataFromPacket(std::uint8_t* out, int count, const char* data, int& position, int length);
    // count two-byte units.
    bool GetDataFromPacket(char16_t* out, int count, const char* data, int& position, int length);
    bool GetDataFromPacket(_SYSTEMTIME& out, const char* data, int& position, int length);

    // Whether count records of recordBytes each lie between position and the message end: wire
    // counts are checked with it before anything is sized or emptied by them.
    static bool RecordsFit(std::uint64_t count, std::uint64_t recordBytes, int position, int length)
    {
        const std::uint64_t rest = length > position ? static_cast<std::uint64_t>(length - position) : 0;
        return count <= rest / recordBytes;
    }

private:
    // True (after the report) when size bytes are not there to read.
    bool Short(std::int64_t size, std::uint64_t code, int opcode, const char* data, int position, int length);
    bool ReadLe(std::uint64_t& out, int size, std::uint64_t code, const char* data, int& position,
                int length);
};
