// Helpers of the bots this client controls.
#pragma once

#include "pf/Math.h"

struct UserInfor;

namespace UtilAI
{

// Reports the bot's move toward position: the jump form while it jumps.
bool SendAIMove(const UserInfor& bot, const pf::Float3& position);

} // namespace UtilAI
