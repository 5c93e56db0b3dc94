#include "Mode/ModeReceivers.h"

#include "App/CommonFunc.h"
#include "Title/LobbyScene.h"

bool Mode::FamilyReceiver::onRecvPacket(int, const char*, int, std::uint8_t, int)
{
    return true;
}

void Mode::FamilyReceiver::OnError(std::uint64_t code, int opcode)
{
    if (LobbyScene* title = Common::GetLobbyScene())
        title->OnError(code, opcode);
}

BOMB::Receiver& BOMB::Receiver::Get()
{
    static Receiver s_receiver;
    return s_receiver;
}
