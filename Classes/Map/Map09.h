// An arena with a built-in way-point script.
#pragma once

namespace Map09
{

void Load();

} // namespace Map09
