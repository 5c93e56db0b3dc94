// Game-controller feedback. Phones have no controller here, so vibration does nothing.
#pragma once

struct UserInfor;

namespace UtilController
{

void Vibrate(UserInfor* user, float seconds);

} // namespace UtilController
