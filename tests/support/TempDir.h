// A fresh folder under the system temporary directory for one test, removed with all it holds when
// the object goes. Keep it declared before a FreshRuntime so that the runtime lets go of the folder
// before it is removed.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace testsupport
{

class TempDir
{
public:
    // The folder is named prefix plus six random characters, so a leftover one shows whose it was.
    explicit TempDir(const std::string& prefix = "sarntormo");
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    // False when no folder could be made; Path() is then empty.
    bool Ok() const { return !m_path.empty(); }
    const std::string& Path() const { return m_path; }
    // Path() + "/" + relative.
    std::string File(const std::string& relative) const;
    // Writes a file below the folder, making the folders on its way; false on failure.
    bool Write(const std::string& relative, const std::string& bytes) const;
    bool Write(const std::string& relative, const std::vector<std::uint8_t>& bytes) const;
    bool MakeDir(const std::string& relative) const;

private:
    bool WriteRaw(const std::string& relative, const void* data, std::size_t size) const;

    std::string m_path;
};

// Resets the platform runtime when made and again when gone, so that a test starts from fresh services
// and leaves none behind. The given folders become the first file search roots.
class FreshRuntime
{
public:
    explicit FreshRuntime(const std::vector<std::string>& searchRoots = {});
    ~FreshRuntime();
    FreshRuntime(const FreshRuntime&) = delete;
    FreshRuntime& operator=(const FreshRuntime&) = delete;
};

} // namespace testsupport
