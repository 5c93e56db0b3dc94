#include "pf/Prefs.h"
#include "pf/Runtime.h"
#include "pf/Stage.h"
#include "pf/Visual2D.h"

namespace pf
{

namespace
{
AppBase* g_current = nullptr;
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

void AppBase::EnterBackground()
{
    if (g_current != nullptr)
        g_current->onEnterBackground();
    Prefs::Get().FlushIfChanged();
}

// The texture store decodes the archives, so it keeps the key.
void AppBase::SetArchiveKey(const std::array<std::uint32_t, 4>& key)
{
    TextureStore::Get().setArchiveKey(key);
}

const std::array<std::uint32_t, 4>& AppBase::ArchiveKey()
{
    return TextureStore::Get().getArchiveKey();
}

} // namespace pf
