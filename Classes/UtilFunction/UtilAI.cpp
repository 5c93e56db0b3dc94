#include "UtilFunction/UtilAI.h"

#include "Common/UserInfor.h"
#include "Network/SystemPacketSend.h"
#include "UtilFunction/UtilChar.h"

namespace UtilAI
{

bool SendAIMove(const UserInfor& bot, const pf::Float3& position)
{
    constexpr unsigned int kJump = 2;
    if (UtilChar::IsInState(bot, kJump))
        return SystemPacketSend::MoveDuringJumpFromAiUser(bot, position);
    return SystemPacketSend::MoveFromAiUser(bot, position);
}

} // namespace UtilAI
