/*
 * Serves map data from one JSON document, read from kFile at the first lookup and kept for later
 * ones. Section and Find walk from map name to key, and the Read functions turn the value found
 * into floats or points, accepting the null of a failed lookup. Returned pointers lead into the
 * shared document, so they must not be kept across LoadFromText or Reset, which replace its
 * contents.
 */
#include "Map/ArenaSampleData.h"

#include "pf/Assets.h"
#include "pf/Device.h"

namespace ArenaSampleData
{
namespace
{

struct Store
{
    bool loaded = false;
    rapidjson::Document doc;
};

Store& TheStore()
{
    static Store store;
    return store;
}

void Parse(const std::string& text)
{
    Store& store = TheStore();
    // Set before the outcome is known, so a bad text is reported once and not parsed again at each
    // lookup.
    store.loaded = true;
    std::string error;
    if (!pf::JsonRead::Parse(text, store.doc, error) || !store.doc.IsObject())
    {
        pf::SysLog::Get().Printf(pf::LogPriority::Error, kLogTag, "%s: not a map book (%s)", kFile,
                                 error.empty() ? "the root is not an object" : error.c_str());
        // FindMember needs an object as root; an empty one makes every later lookup end in null.
        store.doc.SetObject();
    }
}

const rapidjson::Value& Root()
{
    Store& store = TheStore();
    if (!store.loaded)
    {
        auto text = pf::Files::Get().ReadText(kFile);
        if (text)
            Parse(*text);
        else
        {
            // A missing file counts as loaded too, so it is not looked for again until Reset.
            store.loaded = true;
            store.doc.SetObject();
            pf::SysLog::Get().Printf(pf::LogPriority::Error, kLogTag, "%s: missing", kFile);
        }
    }
    return store.doc;
}

} // namespace

const rapidjson::Value* Section(const char* map)
{
    const rapidjson::Value& root = Root();
    auto it = root.FindMember(map);
    // A member that is not an object counts as absent, which lets Find search the section without
    // a further test.
    if (it == root.MemberEnd() || !it->value.IsObject())
        return nullptr;
    return &it->value;
}

const rapidjson::Value* Find(const char* map, const char* key)
{
    const rapidjson::Value* section = Section(map);
    if (!section)
        return nullptr;
    auto it = section->FindMember(key);
    return it == section->MemberEnd() ? nullptr : &it->value;
}

bool ReadFloats(const rapidjson::Value* value, float* out, std::size_t n)
{
    if (!value || !value->IsArray() || value->Size() != n)
        return false;
    // All elements are checked before the first is written, so on failure out is untouched: [1, 2,
    // "x"] changes nothing.
    for (const auto& v : value->GetArray())
        if (!v.IsNumber())
            return false;
    std::size_t i = 0;
    for (const auto& v : value->GetArray())
        out[i++] = v.GetFloat();
    return true;
}

bool ReadFloat3(const rapidjson::Value* value, pf::Float3& out)
{
    float f[3];
    if (!ReadFloats(value, f, 3))
        return false;
    out = pf::Float3(f[0], f[1], f[2]);
    return true;
}

std::vector<pf::Float3> ReadPoints(const rapidjson::Value* value)
{
    std::vector<pf::Float3> points;
    if (!value || !value->IsArray())
        return points;
    for (const auto& v : value->GetArray())
    {
        pf::Float3 p;
        if (!ReadFloat3(&v, p))
        {
            pf::SysLog::Get().Printf(pf::LogPriority::Warn, kLogTag,
                                     "%s: a point is not [x, y, z]; the list ends there", kFile);
            // Stopping rather than skipping keeps each point's index equal to its place in the
            // file: [[1,2,3],[4,5],[6,7,8]] yields just the first point.
            break;
        }
        points.push_back(p);
    }
    return points;
}

void LoadFromText(const std::string& text)
{
    // Parse marks the store as loaded, so kFile is not read over this text until Reset.
    Parse(text);
}

void Reset()
{
    Store& store = TheStore();
    // The next lookup reads kFile again.
    store.loaded = false;
    store.doc.SetObject();
}

} // namespace ArenaSampleData
