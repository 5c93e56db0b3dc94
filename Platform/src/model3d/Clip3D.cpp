/*
 * Hands out shared animation clips and samples their keyed curves. create resolves the record
 * first, then returns the cached clip for that file and name or builds and caches one. SampleCurve
 * blends linearly between neighbouring keys and holds the end keys outside their range.
 */
#include "pf/Model3D.h"
#include "pf/Runtime.h"

#include <utility>

namespace pf
{

namespace
{

// The animation cache: one clip object per (file, clip name).
struct ClipCache
{
    std::map<std::pair<std::string, std::string>, Ref<Clip3D>> clips;
};

} // namespace

Clip3D::Clip3D(std::string file, const ClipRecord& record)
    : m_file(std::move(file)), m_name(record.name), m_duration(record.duration),
      m_frameRate(record.frameRate), m_keyTimes(record.keyTimes), m_curves(record.curves)
{
}

// Returns false and leaves both outputs alone for an unknown or empty curve. The keys must be in
// ascending time order.
bool Clip3D::SampleCurve(const std::string& name, float time, Float3& position, Float3& rotation) const
{
    auto it = m_curves.find(name);
    if (it == m_curves.end() || it->second.empty())
        return false;
    const std::vector<CurveKey>& keys = it->second;
    if (time <= keys.front().time)
    {
        position = keys.front().position;
        rotation = keys.front().rotation;
        return true;
    }
    for (std::size_t i = 1; i < keys.size(); ++i)
    {
        const CurveKey& a = keys[i - 1];
        const CurveKey& b = keys[i];
        if (time > b.time)
            continue;
        const float span = b.time - a.time;
        // Earlier keys were all passed, so a lies before time. Keys at 1 and 3 with time 1.5 give
        // u = 0.25.
        const float u = span > 0.0f ? (time - a.time) / span : 1.0f;
        position = a.position + (b.position - a.position) * u;
        rotation = a.rotation + (b.rotation - a.rotation) * u;
        return true;
    }
    position = keys.back().position;
    rotation = keys.back().rotation;
    return true;
}

Clip3D* Clip3D::create(const std::string& file, const std::string& clipName)
{
    // Checked before the cache so that a file marked missing later fails from then on.
    std::optional<ClipRecord> rec = ModelBook::Get().ResolveClip(file, clipName);
    if (!rec)
        return nullptr;
    auto& cache = Runtime::Service<ClipCache>().clips;
    const auto key = std::make_pair(file, clipName);
    // A cached clip keeps the data it was built with; the record just resolved is dropped.
    if (auto it = cache.find(key); it != cache.end())
        return it->second.get();
    auto* clip = new Clip3D(file, *rec);
    cache.emplace(key, clip);
    clip->release(); // held by the cache
    return clip;
}

} // namespace pf
