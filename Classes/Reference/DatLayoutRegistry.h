// Every .dat record layout by name and file, for datc and the tests.
#pragma once

#include "Reference/DatLayout.h"

#include <string>
#include <vector>

namespace DatLayoutRegistry
{

// In load order of their owners; sub-records (file null) last.
const std::vector<DatLayoutInfo>& All();
const DatLayoutInfo* FindByName(const std::string& name);
// By the .dat file name, such as "item.dat" (a leading folder is ignored).
const DatLayoutInfo* FindByFile(const std::string& fileName);

} // namespace DatLayoutRegistry
