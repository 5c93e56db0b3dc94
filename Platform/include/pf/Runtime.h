// Owns every singleton of the platform layer so that tests can start from nothing.
#pragma once

#include <memory>
#include <typeindex>
#include <utility>
#include <vector>

namespace pf
{

class Runtime
{
public:
    // The one instance of service T, created on first use.
    template <class T> static T& Service()
    {
        auto& slots = Slots();
        for (auto& s : slots)
            if (s.type == std::type_index(typeid(T)))
                return *static_cast<T*>(s.obj.get());
        slots.push_back(Slot{std::type_index(typeid(T)),
                             std::shared_ptr<void>(new T(), [](void* p) { delete static_cast<T*>(p); })});
        return *static_cast<T*>(slots.back().obj.get());
    }

    // The instance of service T if one exists, without making one (for destructors that may run after
    // a reset).
    template <class T> static T* Find()
    {
        for (auto& s : Slots())
            if (s.type == std::type_index(typeid(T)))
                return static_cast<T*>(s.obj.get());
        return nullptr;
    }

    // Destroys every service, newest first; the next access builds fresh ones.
    static void ResetForTest();

private:
    struct Slot
    {
        std::type_index type;
        std::shared_ptr<void> obj;
    };
    static std::vector<Slot>& Slots();
};

} // namespace pf
