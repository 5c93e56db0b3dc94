#include "System/Recoil.h"

namespace Recoil
{

void Clear() {}

bool Update(float)
{
    return true;
}

} // namespace Recoil
