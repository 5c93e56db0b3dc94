// File lookup over search roots and whole-file binary reads.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace pf
{

class Files
{
public:
    static Files& Get();

    // Roots are searched in the order added; none are set by default.
    void AddSearchRoot(const std::string& dir);
    void ClearSearchRoots() { m_roots.clear(); }
    const std::vector<std::string>& SearchRoots() const { return m_roots; }

    // The first existing file of that relative name under the roots (an absolute name is taken as is).
    std::optional<std::string> FullPath(const std::string& name) const;
    bool Exists(const std::string& name) const { return FullPath(name).has_value(); }

    // The whole file, read binary; nothing when it is missing or unreadable.
    std::optional<std::vector<std::uint8_t>> ReadAll(const std::string& name) const;
    std::optional<std::string> ReadText(const std::string& name) const;

    // Folder for stored settings: PF_WRITABLE_DIR, else $HOME/.local/share/sarntormo-headless/.
    const std::string& WritableDir() const;
    void SetWritableDir(const std::string& dir);

private:
    std::vector<std::string> m_roots;
    mutable std::string m_writable;
};

} // namespace pf
