// The container arena with a built-in way-point script.
#pragma once

namespace Map11
{

void Load();

} // namespace Map11
