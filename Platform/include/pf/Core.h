// Object lifetime: intrusive reference counts, handles, and the end-of-frame release pool.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace pf
{

class RefCounted
{
public:
    RefCounted() = default;
    RefCounted(const RefCounted&) = delete;
    RefCounted& operator=(const RefCounted&) = delete;
    virtual ~RefCounted() = default;

    void retain() { ++m_refs; }
    void release(); // deletes at zero
    // Hands one reference to the current frame's pool: it is released when the frame ends.
    RefCounted* autorelease();
    std::uint32_t referenceCount() const { return m_refs; }

private:
    std::uint32_t m_refs = 1;
};

// Objects created this frame and not retained by then are released when the frame ends.
class ReleasePool
{
public:
    static ReleasePool& Get();
    void add(RefCounted* obj) { m_objects.push_back(obj); }
    // Releases every pooled object once; called at the end of each frame.
    void drain();
    std::size_t size() const { return m_objects.size(); }
    ~ReleasePool();

private:
    std::vector<RefCounted*> m_objects;
};

// Creates T with a count of one held by the release pool (the engine's create() convention).
template <class T, class... Args> T* Create(Args&&... args)
{
    T* obj = new T(std::forward<Args>(args)...);
    obj->autorelease();
    return obj;
}

// Strong handle: retains on copy, releases on destruction.
template <class T> class Ref
{
public:
    Ref() = default;
    Ref(T* p) : m_p(p)
    {
        if (m_p)
            m_p->retain();
    }
    Ref(const Ref& o) : Ref(o.m_p) {}
    Ref(Ref&& o) noexcept : m_p(o.m_p) { o.m_p = nullptr; }
    Ref& operator=(Ref o) noexcept
    {
        std::swap(m_p, o.m_p);
        return *this;
    }
    ~Ref()
    {
        if (m_p)
            m_p->release();
    }
    T* get() const { return m_p; }
    T* operator->() const { return m_p; }
    T& operator*() const { return *m_p; }
    explicit operator bool() const { return m_p != nullptr; }
    void reset() { *this = Ref(); }

private:
    T* m_p = nullptr;
};

// True when time has reached end, allowing for float frame steps: 1/60 s and 0.02 s are not exact
// in floats, so sixty steps of 1/60 s (or fifty of 0.02 s) must still count as one second.
inline bool TimeReached(double time, double end)
{
    const double scale = end < 0.0 ? -end : end;
    return time >= end - 1e-6 * (scale > 1.0 ? scale : 1.0);
}

// Values moved through UI event routing and read from key-frame user info.
using Variant =
    std::variant<std::monostate, std::uint8_t, bool, std::int32_t, std::uint32_t, float, std::string>;
using VariantList = std::vector<Variant>;
using VariantMap = std::map<std::string, Variant>;

} // namespace pf
