/*
 * Keeps one ModelData for each file name. The first Add wins: a later one for the same file
 * returns the stored data and ignores its entry.
 */
#include "pf/Model3D.h"
#include "pf/Runtime.h"

namespace pf
{

ModelDataCache& ModelDataCache::Get()
{
    return Runtime::Service<ModelDataCache>();
}

const ModelData* ModelDataCache::Find(const std::string& file) const
{
    auto it = m_data.find(file);
    return it == m_data.end() ? nullptr : &it->second;
}

const ModelData* ModelDataCache::Add(const std::string& file, const ModelEntry& entry)
{
    auto it = m_data.find(file);
    if (it == m_data.end())
        it = m_data.emplace(file, ModelData(file, entry)).first;
    return &it->second;
}

} // namespace pf
