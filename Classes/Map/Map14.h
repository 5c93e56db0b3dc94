// The town.
#pragma once

namespace Map14
{

void Load();

} // namespace Map14
