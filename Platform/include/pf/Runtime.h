// Owns every singleton of the platform layer so that tests can start from nothing.
#pragma once

#include <memory>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

namespace pf
{

// A service whose class says `static constexpr bool kOutlivesOthers = true;` is taken down after
// every other one: what the others do while they go (a screen storing a setting, a log line) still
// reaches the one instance the process has had all along.
template <class T, class = void> struct OutlivesOthers : std::false_type
{
};
template <class T>
struct OutlivesOthers<T, std::void_t<decltype(T::kOutlivesOthers)>> : std::bool_constant<T::kOutlivesOthers>
{
};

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
                             std::shared_ptr<void>(new T(), [](void* p) { delete static_cast<T*>(p); }),
                             OutlivesOthers<T>::value});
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

    // Destroys every service, newest first, the lasting ones after all others; the next access
    // builds fresh ones.
    static void ResetForTest();
    // Destroys every service but the lasting ones, newest first: the end of a process that still
    // wants to write its stored settings and read its log afterwards.
    static void ReleaseAllButLasting();

private:
    struct Slot
    {
        std::type_index type;
        std::shared_ptr<void> obj;
        bool lasting = false;
    };
    static std::vector<Slot>& Slots();
};

} // namespace pf
