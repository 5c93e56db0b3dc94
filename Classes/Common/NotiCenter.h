// The observer notification centre: per notification id, the observers registered for it.
#pragma once

#include "Common/Singleton.h"

#include <cstdint>
#include <map>

namespace Korvanta
{
namespace Pattern
{

template <class Info> class NotiCenter : public Singleton<NotiCenter<Info>>
{
public:
    using Observer = void (*)(const Info&);
    using ObserverMap = std::map<void*, Observer>;

    NotiCenter() = default;
    NotiCenter(const NotiCenter&) = delete;
    NotiCenter& operator=(const NotiCenter&) = delete;
    // Frees the observer map of every id, then the map of ids.
    ~NotiCenter() override
    {
        for (auto& entry : m_mapObservers)
            delete entry.second;
        m_mapObservers.clear();
    }

    // The instance, made on first use.
    static NotiCenter* Get()
    {
        if (Singleton<NotiCenter<Info>>::GetInstance() == nullptr)
            Singleton<NotiCenter<Info>>::SetInstance(new NotiCenter());
        return Singleton<NotiCenter<Info>>::GetInstance();
    }

    void AddObserver(std::uint32_t id, void* owner, Observer observer)
    {
        ObserverMap*& map = m_mapObservers[id];
        if (map == nullptr)
            map = new ObserverMap();
        (*map)[owner] = observer;
    }

    void RemoveObserver(std::uint32_t id, void* owner)
    {
        const auto it = m_mapObservers.find(id);
        if (it != m_mapObservers.end())
            it->second->erase(owner);
    }

    void Notify(std::uint32_t id, const Info& info) const
    {
        const auto it = m_mapObservers.find(id);
        if (it == m_mapObservers.end())
            return;
        for (const auto& observer : *it->second)
            observer.second(info);
    }

    std::size_t GetIdCount() const { return m_mapObservers.size(); }

private:
    std::map<std::uint32_t, ObserverMap*> m_mapObservers;
};

} // namespace Pattern
} // namespace Korvanta

// One in-battle notification: what happened and to whom.
struct InGameNotiInfo
{
    std::uint32_t uKind = 0;
    std::uint32_t uUserSeq = 0;
};
