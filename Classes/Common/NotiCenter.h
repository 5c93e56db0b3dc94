// The observer notification centre: per notification id, the observers registered for it, in the
// order they registered.
#pragma once

#include "Common/Singleton.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <map>
#include <utility>
#include <vector>

namespace Korvanta
{
namespace Pattern
{

template <class Info> class NotiCenter : public Singleton<NotiCenter<Info>>
{
public:
    // Called with the notification id and its record.
    using Observer = std::function<void(int, const Info&)>;
    // An observer that only needs the record.
    using RecordObserver = void (*)(const Info&);

    NotiCenter() = default;
    NotiCenter(const NotiCenter&) = delete;
    NotiCenter& operator=(const NotiCenter&) = delete;
    ~NotiCenter() override = default;

    // The instance, made on first use.
    static NotiCenter* Get()
    {
        if (Singleton<NotiCenter<Info>>::GetInstance() == nullptr)
            Singleton<NotiCenter<Info>>::SetInstance(new NotiCenter());
        return Singleton<NotiCenter<Info>>::GetInstance();
    }

    // An owner registered again under the id keeps its place and takes the new observer.
    void AddObserver(int id, void* owner, Observer observer)
    {
        std::vector<Entry>& list = m_mapObservers[id];
        const auto it = Find(list, owner);
        if (it != list.end())
            it->second = std::move(observer);
        else
            list.emplace_back(owner, std::move(observer));
    }
    void AddObserver(int id, void* owner, RecordObserver observer)
    {
        AddObserver(id, owner, Observer([observer](int, const Info& info) { observer(info); }));
    }

    void RemoveObserver(int id, void* owner)
    {
        const auto found = m_mapObservers.find(id);
        if (found == m_mapObservers.end())
            return;
        const auto it = Find(found->second, owner);
        if (it != found->second.end())
            found->second.erase(it);
    }

    // Delivers to every observer under the id, in list order; an observer may remove itself or others
    // while it runs, and those removed are not called afterwards.
    void SendNotification(int id, const Info& info)
    {
        const auto found = m_mapObservers.find(id);
        if (found == m_mapObservers.end())
            return;
        std::vector<void*> owners;
        owners.reserve(found->second.size());
        for (const Entry& entry : found->second)
            owners.push_back(entry.first);
        for (void* owner : owners)
        {
            const auto list = m_mapObservers.find(id);
            if (list == m_mapObservers.end())
                return;
            const auto it = Find(list->second, owner);
            if (it == list->second.end() || !it->second)
                continue;
            Observer call = it->second;
            call(id, info);
        }
    }
    void Notify(int id, const Info& info) { SendNotification(id, info); }

    std::size_t GetIdCount() const { return m_mapObservers.size(); }

private:
    using Entry = std::pair<void*, Observer>;

    static typename std::vector<Entry>::iterator Find(std::vector<Entry>& list, void* owner)
    {
        return std::find_if(list.begin(), list.end(),
                            [owner](const Entry& entry) { return entry.first == owner; });
    }

    std::map<int, std::vector<Entry>> m_mapObservers;
};

} // namespace Pattern
} // namespace Korvanta

// One in-battle notification: whose account, with which hero, and when (game time).
struct InGameNotiInfo
{
    std::uint32_t uAccountValue = 0;
    unsigned char btChar = 0;
    float fGameTime = 0.0f;
};
