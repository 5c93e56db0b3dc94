// Desktop input switches.
#pragma once

namespace InputManager
{

// The desktop mouse cursor; phones have none.
void SetCursorEnable(bool enable);

} // namespace InputManager
