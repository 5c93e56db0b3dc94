// Which cipher and digest instructions this processor offers, and the switch that turns them off.
// Each algorithm keeps a table of its implementations ("paths"): the fastest one the processor runs is
// chosen once, at first use; the portable path is always there and always last.
#pragma once

#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

namespace CryptoCpu
{

// AES rounds in hardware: AES-NI on x86-64, the ARMv8 AES instructions on arm64.
bool HasAes();
// SHA-256 rounds in hardware: the SHA extensions on x86-64, the ARMv8 SHA-2 instructions on arm64.
bool HasSha256();
// True when the build option or the environment variable SARNTORMO_FORCE_PORTABLE_CRYPTO (set, not
// "0") asks for the portable paths; read once.
bool ForcePortable();

// The implementations of one algorithm. Ops is a record whose first field is `const char* name`.
template <class Ops> class PathTable
{
public:
    // Hardware paths the processor lacks are passed as null; `portable` comes last.
    PathTable(std::initializer_list<const Ops*> hardware, const Ops* portable)
    {
        for (const Ops* ops : hardware)
            if (ops != nullptr)
                m_paths.push_back(ops);
        m_paths.push_back(portable);
        m_active = ForcePortable() ? portable : m_paths.front();
    }

    const Ops& Active() const { return *m_active; }

    std::vector<std::string> Names() const
    {
        std::vector<std::string> names;
        for (const Ops* ops : m_paths)
            names.emplace_back(ops->name);
        return names;
    }

    bool Select(const std::string& name)
    {
        for (const Ops* ops : m_paths)
            if (name == ops->name)
            {
                m_active = ops;
                return true;
            }
        return false;
    }

private:
    std::vector<const Ops*> m_paths;
    const Ops* m_active = nullptr;
};

} // namespace CryptoCpu
