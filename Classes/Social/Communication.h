// The communication box's state: which emoticons, motions and sprays each hero owns.
#pragma once

#include <cstdint>

class Communication
{
public:
    // Created zero-filled on the first call.
    static Communication* GetInstance();
    static void Release();

    // Item types 101 emoticon, 102 motion, 100 spray; sets bit (number - 1) mod 64 of the hero's set.
    void AddUserCommunicationItem(unsigned char hero, unsigned char type, unsigned char number);
    std::uint64_t GetUserCommunicationBits(unsigned char hero, unsigned char type) const;

private:
    Communication() = default;
    // Position of a type's set within a hero's sets (101, 102, 100); -1 for another type.
    static int SetIndex(unsigned char type);

    std::uint64_t m_ulUserBits[28][3] = {};
    static Communication* s_inst;
};
