/*
 * Gives a test its own folder on disk and a freshly reset platform runtime. File system failures
 * come back as an empty path or as false. A folder that could not be made leaves m_path empty, and
 * the writing methods and the destructor check for that before they touch the disk.
 */
#include "support/TempDir.h"

#include "pf/Assets.h"
#include "pf/Runtime.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace testsupport
{

TempDir::TempDir(const std::string& prefix)
{
    std::error_code ec;
    const std::filesystem::path base = std::filesystem::temp_directory_path(ec);
    std::string pattern = ((ec ? std::filesystem::path("/tmp") : base) / (prefix + "XXXXXX")).string();
    // mkdtemp replaces the six X in place, so pattern holds a real folder name only once it
    // succeeds.
    if (::mkdtemp(pattern.data()) != nullptr)
        m_path = pattern;
}

TempDir::~TempDir()
{
    if (m_path.empty())
        return;
    // The error code overload keeps a failed removal from throwing out of the destructor.
    std::error_code ec;
    std::filesystem::remove_all(m_path, ec);
}

std::string TempDir::File(const std::string& relative) const
{
    // Without a folder this gives a path at the root, "/" + relative, which is why MakeDir and
    // WriteRaw test Ok() first.
    return m_path + "/" + relative;
}

bool TempDir::MakeDir(const std::string& relative) const
{
    if (!Ok())
        return false;
    std::error_code ec;
    std::filesystem::create_directories(File(relative), ec);
    // A folder that already exists sets no error, so the answer is true for it too.
    return !ec;
}

bool TempDir::Write(const std::string& relative, const std::string& bytes) const
{
    return WriteRaw(relative, bytes.data(), bytes.size());
}

bool TempDir::Write(const std::string& relative, const std::vector<std::uint8_t>& bytes) const
{
    return WriteRaw(relative, bytes.data(), bytes.size());
}

bool TempDir::WriteRaw(const std::string& relative, const void* data, std::size_t size) const
{
    if (!Ok())
        return false;
    const std::filesystem::path path = File(relative);
    std::error_code ec;
    std::filesystem::create_directories(path.parent_path(), ec);
    if (ec)
        return false;
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (f == nullptr)
        return false;
    const bool written = size == 0 || std::fwrite(data, 1, size, f) == size;
    // fclose comes first so that the file is closed even after a short write; it also reports
    // buffered bytes that could not be flushed.
    return std::fclose(f) == 0 && written;
}

FreshRuntime::FreshRuntime(const std::vector<std::string>& searchRoots)
{
    pf::Runtime::ResetForTest();
    for (const std::string& root : searchRoots)
        pf::Files::Get().AddSearchRoot(root);
}

FreshRuntime::~FreshRuntime()
{
    pf::Runtime::ResetForTest();
}

} // namespace testsupport
