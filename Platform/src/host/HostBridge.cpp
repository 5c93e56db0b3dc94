#include "pf/Device.h"
#include "pf/Host.h"
#include "pf/Runtime.h"

namespace pf
{

HostBridge& HostBridge::Get()
{
    return Runtime::Service<HostBridge>();
}

void HostBridge::DefineMethod(const std::string& cls, const std::string& method, const std::string& signature,
                              Method fn)
{
    m_methods[Key{cls, method, signature}] = std::move(fn);
}

void HostBridge::Undefine(const std::string& cls, const std::string& method, const std::string& signature)
{
    m_methods.erase(Key{cls, method, signature});
}

const HostBridge::Method* HostBridge::Lookup(const std::string& cls, const std::string& method,
                                             const std::string& signature) const
{
    auto it = m_methods.find(Key{cls, method, signature});
    return (it == m_methods.end() || !it->second) ? nullptr : &it->second;
}

void HostBridge::LogMissing(const std::string& cls, const std::string& method, const std::string& signature)
{
    // Never the arguments: they may carry a login key.
    SysLog::Get().Write(LogPriority::Error, kLogTag,
                        "missing static method " + cls + "." + method + " " + signature);
}

bool HostBridge::FindStatic(const std::string& cls, const std::string& method, const std::string& signature)
{
    if (Lookup(cls, method, signature))
        return true;
    LogMissing(cls, method, signature);
    return false;
}

HostBridge::Answer HostBridge::Invoke(const std::string& cls, const std::string& method,
                                      const std::string& signature, Args args)
{
    const Method* fn = Lookup(cls, method, signature);
    m_calls.push_back(Call{cls, method, signature, args, fn != nullptr});
    if (!fn)
    {
        LogMissing(cls, method, signature);
        return Answer{};
    }
    // Copy: the method may redefine itself while it runs.
    Method call = *fn;
    return call(args);
}

bool HostBridge::CallStaticVoid(const std::string& cls, const std::string& method,
                                const std::string& signature)
{
    const bool found = Lookup(cls, method, signature) != nullptr;
    Invoke(cls, method, signature, {});
    return found;
}

bool HostBridge::CallStaticBool(const std::string& cls, const std::string& method,
                                const std::string& signature)
{
    return Invoke(cls, method, signature, {}).flag;
}

std::string HostBridge::CallStaticString(const std::string& cls, const std::string& method,
                                         const std::string& signature, const std::string& arg)
{
    return Invoke(cls, method, signature, {arg}).text;
}

int HostBridge::CallCount(const std::string& cls, const std::string& method) const
{
    int n = 0;
    for (const auto& c : m_calls)
        if (c.cls == cls && c.method == method)
            ++n;
    return n;
}

} // namespace pf
