/*
 * Turns the network data's cross-platform match flag into a yes or no.
 */
#include "UtilFunction/UtilCrossPlatform.h"

#include "Cloud/NetData.h"

namespace UtilCrossPlatform
{

bool IsCrossPlatform()
{
    return Cloud::NetData::GetCrossPlatformMatchFlag() != 0;
}

} // namespace UtilCrossPlatform
