#include "pf/Runtime.h"
#include "pf/Stage.h"

namespace pf
{

namespace
{
AppBase* g_current = nullptr;

struct ArchiveKeyStore
{
    std::array<std::uint32_t, 4> key{};
};
} // namespace

AppBase::AppBase()
{
    g_current = this;
}

AppBase::~AppBase()
{
    if (g_current == this)
        g_current = nullptr;
}

AppBase* AppBase::Current()
{
    return g_current;
}

void AppBase::SetArchiveKey(const std::array<std::uint32_t, 4>& key)
{
    Runtime::Service<ArchiveKeyStore>().key = key;
}

const std::array<std::uint32_t, 4>& AppBase::ArchiveKey()
{
    return Runtime::Service<ArchiveKeyStore>().key;
}

} // namespace pf
