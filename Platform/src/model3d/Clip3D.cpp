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
      m_frameRate(record.frameRate), m_keyTimes(record.keyTimes)
{
}

Clip3D* Clip3D::create(const std::string& file, const std::string& clipName)
{
    // Checked before the cache so that a file marked missing later fails from then on.
    std::optional<ClipRecord> rec = ModelBook::Get().ResolveClip(file, clipName);
    if (!rec)
        return nullptr;
    auto& cache = Runtime::Service<ClipCache>().clips;
    const auto key = std::make_pair(file, clipName);
    if (auto it = cache.find(key); it != cache.end())
        return it->second.get();
    auto* clip = new Clip3D(file, *rec);
    cache.emplace(key, clip);
    clip->release(); // held by the cache
    return clip;
}

} // namespace pf
