/*
 * Routes calls on named static methods to C++ functions registered at run time under class, method
 * and signature together. DefineMethod fills the table, and the CallStatic wrappers go through
 * Invoke, which finds the function, counts the call and runs it. A method that is not registered
 * is logged and yields a default Answer instead of a failure.
 */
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
    // The same key again replaces the function; another signature makes a separate entry.
    m_methods[Key{cls, method, signature}] = std::move(fn);
}

void HostBridge::Undefine(const std::string& cls, const std::string& method, const std::string& signature)
{
    m_methods.erase(Key{cls, method, signature});
}

const HostBridge::Method* HostBridge::Lookup(std::string_view cls, std::string_view method,
                                             std::string_view signature) const
{
    auto it = m_methods.find(KeyView{cls, method, signature});
    // An empty function counts as missing, since calling an empty std::function throws.
    return (it == m_methods.end() || !it->second) ? nullptr : &it->second;
}

void HostBridge::LogMissing(std::string_view cls, std::string_view method, std::string_view signature)
{
    // Never the arguments: they may carry a login key.
    std::string line = "missing static method ";
    line.append(cls).append(".").append(method).append(" ").append(signature);
    SysLog::Get().Write(LogPriority::Error, kLogTag, line);
}

bool HostBridge::FindStatic(std::string_view cls, std::string_view method, std::string_view signature)
{
    if (Lookup(cls, method, signature))
        return true;
    LogMissing(cls, method, signature);
    return false;
}

HostBridge::Answer HostBridge::Invoke(std::string_view cls, std::string_view method,
                                      std::string_view signature, Args args)
{
    const Method* fn = Lookup(cls, method, signature);
    auto counted = m_calls.find(KeyView{cls, method, signature});
    // Owning strings are built only for the first call with a given key.
    if (counted == m_calls.end())
        counted =
            m_calls.emplace(Key{std::string(cls), std::string(method), std::string(signature)}, 0).first;
    // Counted before the missing check, so CallCount includes calls that found no method.
    ++counted->second;
    if (!fn)
    {
        LogMissing(cls, method, signature);
        return Answer{};
    }
    // Copy: the method may redefine itself while it runs.
    Method call = *fn;
    return call(args);
}

bool HostBridge::CallStaticVoid(std::string_view cls, std::string_view method, std::string_view signature)
{
    // Looked up before the call, because the method may undefine itself while it runs.
    const bool found = Lookup(cls, method, signature) != nullptr;
    Invoke(cls, method, signature, {});
    return found;
}

bool HostBridge::CallStaticBool(std::string_view cls, std::string_view method, std::string_view signature)
{
    return Invoke(cls, method, signature, {}).flag;
}

std::string HostBridge::CallStaticString(std::string_view cls, std::string_view method,
                                         std::string_view signature, const std::string& arg)
{
    return Invoke(cls, method, signature, {arg}).text;
}

int HostBridge::CallCount(std::string_view cls, std::string_view method) const
{
    int n = 0;
    // Signatures are summed: two calls with one and three with another give 5.
    for (const auto& [key, count] : m_calls)
        if (std::get<0>(key) == cls && std::get<1>(key) == method)
            n += count;
    return n;
}

} // namespace pf
