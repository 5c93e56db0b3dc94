#include "OutputFile.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace headless
{

std::string WhyNotWritable(const std::string& file)
{
    struct stat st
    {
    };
    if (::stat(file.c_str(), &st) == 0)
    {
        if (S_ISDIR(st.st_mode))
            return "it is a folder";
        // Not emptied yet; a pipe nobody reads is refused at once rather than waited on.
        const int fd = ::open(file.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0)
            return std::strerror(errno);
        ::close(fd);
        return "";
    }
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0)
        return std::strerror(errno);
    ::close(fd);
    ::unlink(file.c_str());
    return "";
}

} // namespace headless
