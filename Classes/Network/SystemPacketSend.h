// Builders of every client message; each appends to the assembly buffer and ends with a SendPacket.
// The message families add their builders in files of their own.
#pragma once

class SystemPacketSend
{
public:
    // The assembled message as one frame on the selected connection; false when it was not sent.
    static bool SendPacket();
    static bool SendPacket(int tag);
};
