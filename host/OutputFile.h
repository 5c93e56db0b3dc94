// Whether the run can write a file it is asked for, found out before the run without a trace.
#pragma once

#include <string>

namespace headless
{

// Empty when the file can be written there, else the reason ("it is a folder", the system's word).
// An existing file is opened for writing as the run will open it, but neither emptied nor changed; a
// new one is made and taken away again.
std::string WhyNotWritable(const std::string& file);

} // namespace headless
