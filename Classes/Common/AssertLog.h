// Assertion lines as the engine's assertion macro writes them: error priority, the assertion tag,
// the source path, function and line. They never stop the program.
#pragma once

namespace AssertLog
{

// "%s function:%s line:%d"
void Line(const char* source, const char* function, int line);
// "file:%s function:%s line:%d, %s"
void Line(const char* source, const char* function, int line, const char* message);

} // namespace AssertLog
