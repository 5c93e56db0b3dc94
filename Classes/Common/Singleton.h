// The singleton base of the game's process-wide objects: one static instance pointer per class.
#pragma once

namespace Korvanta
{
namespace Pattern
{

template <class T> class Singleton
{
public:
    virtual ~Singleton() = default;

    static T* GetInstance() { return s_inst; }
    static void SetInstance(T* instance) { s_inst = instance; }
    // Deletes the instance and forgets it.
    static void Release()
    {
        delete s_inst;
        s_inst = nullptr;
    }

protected:
    Singleton() = default;

private:
    static inline T* s_inst = nullptr;
};

} // namespace Pattern
} // namespace Korvanta
