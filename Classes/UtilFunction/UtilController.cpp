/*
 * Provides a vibration call that does nothing and ignores its arguments.
 */
#include "UtilFunction/UtilController.h"

namespace UtilController
{

void Vibrate(UserInfor*, float) {}

} // namespace UtilController
