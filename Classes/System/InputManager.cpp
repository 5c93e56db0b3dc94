#include "System/InputManager.h"

namespace InputManager
{

void SetCursorEnable(bool) {}

} // namespace InputManager
