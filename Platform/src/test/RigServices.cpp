// The rig's service accessors: the same singletons game code reaches, fresh for every rig.
#include "pf/test/Rig.h"

#include "pf/Device.h"
#include "pf/Host.h"
#include "pf/Sound.h"
#include "pf/Stage.h"

namespace pf::test
{

AudioRecorder& Rig::Audio()
{
    return AudioRecorder::Get();
}

HostBridge& Rig::Host()
{
    return HostBridge::Get();
}

GameServiceKit& Rig::Kit()
{
    return GameServiceKit::Get();
}

pf::Web& Rig::Web()
{
    return pf::Web::Get();
}

void Rig::EnterBackground()
{
    if (AppBase::Current() != nullptr)
        AppBase::EnterBackground();
}

void Rig::EnterForeground()
{
    if (AppBase* app = AppBase::Current())
        app->onEnterForeground();
}

} // namespace pf::test
