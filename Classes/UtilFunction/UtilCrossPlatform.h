// Whether the current channel matches players across platforms.
#pragma once

namespace UtilCrossPlatform
{

bool IsCrossPlatform();

} // namespace UtilCrossPlatform
