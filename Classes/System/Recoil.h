// Camera kick and shake of firing.
#pragma once

namespace Recoil
{

// Stops recoil and clears the firing flag.
void Clear();
// Lets the shake decay; true when the camera must be placed again.
bool Update(float dt);

} // namespace Recoil
