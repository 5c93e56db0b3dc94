/*
 * Keeps model entries by file name and answers lookups of models and clips. LoadFile passes text
 * to LoadJson, which parses it through the Read functions into entries and fault lines, logs the
 * faults and registers the entries. A reader returns the first Fault it meets, and its callers put
 * their place in front of the text. Lookups first pull in the default book, and when a name is
 * unknown and the policy is not Strict they fall back on a unit cube or a clip of fixed length.
 */
#include "pf/Assets.h"
#include "pf/Device.h"
#include "pf/Model3D.h"
#include "pf/Runtime.h"

#include <rapidjson/document.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

namespace pf
{

namespace
{

using Json = rapidjson::Value;

// A fault found while reading one entry: where it is and what is wrong.
struct Fault
{
    std::string text;
};

// IsNumber must come first, since GetDouble may be called on numbers only.
bool Finite(const Json& v)
{
    return v.IsNumber() && std::isfinite(v.GetDouble());
}

// Writes out only after all three values have passed, so a fault leaves the caller's default in
// place.
std::optional<Fault> ReadFloat3(const Json& v, const char* what, Float3& out)
{
    if (!v.IsArray() || v.Size() != 3 || !Finite(v[0]) || !Finite(v[1]) || !Finite(v[2]))
        return Fault{std::string(what) + " wants three numbers"};
    out = Float3{v[0].GetFloat(), v[1].GetFloat(), v[2].GetFloat()};
    return std::nullopt;
}

std::optional<Fault> ReadBox(const Json& obj, const char* what, Box3& out)
{
    if (!obj.IsObject() || !obj.HasMember("min") || !obj.HasMember("max"))
        return Fault{std::string(what) + " wants {\"min\": [x, y, z], \"max\": [x, y, z]}"};
    Float3 mn, mx;
    if (auto f = ReadFloat3(obj["min"], what, mn))
        return f;
    if (auto f = ReadFloat3(obj["max"], what, mx))
        return f;
    // Equal bounds pass, so a flat or empty box is accepted.
    if (mn.x > mx.x || mn.y > mx.y || mn.z > mx.z)
        return Fault{std::string(what) + " has min above max"};
    out = Box3(mn, mx);
    return std::nullopt;
}

// An absent optional key leaves out as it was; a key that is present must hold a string even when
// it is optional.
std::optional<Fault> ReadString(const Json& obj, const char* key, std::string& out, bool required)
{
    if (!obj.HasMember(key))
        return required ? std::optional<Fault>(Fault{std::string("\"") + key + "\" is missing"})
                        : std::nullopt;
    if (!obj[key].IsString())
        return Fault{std::string("\"") + key + "\" wants a text"};
    // Passing the length keeps text after an embedded null character.
    out.assign(obj[key].GetString(), obj[key].GetStringLength());
    return std::nullopt;
}

std::optional<Fault> ReadUsage(const Json& v, TextureUsage& out)
{
    struct Named
    {
        const char* name;
        TextureUsage usage;
    };
    static const Named kNames[] = {
        {"unknown", TextureUsage::Unknown},
        {"none", TextureUsage::None},
        {"diffuse", TextureUsage::Diffuse},
        {"emissive", TextureUsage::Emissive},
        {"normal", TextureUsage::Normal},
        {"specular", TextureUsage::Specular},
        {"transparency", TextureUsage::Transparency},
    };
    // Names must match exactly, including case. An unknown name is a fault at once and does not
    // fall through to the number form.
    if (v.IsString())
    {
        for (const auto& n : kNames)
            if (std::string(n.name) == v.GetString())
            {
                out = n.usage;
                return std::nullopt;
            }
        return Fault{std::string("unknown texture usage \"") + v.GetString() + "\""};
    }
    if (v.IsInt())
    {
        const int u = v.GetInt();
        // The range test must precede the cast, so that no value outside the enumeration gets into
        // a record. A number written as 2.0 is not an Int for rapidjson and is refused.
        if (u >= static_cast<int>(TextureUsage::Unknown) && u <= static_cast<int>(TextureUsage::Transparency))
        {
            out = static_cast<TextureUsage>(u);
            return std::nullopt;
        }
    }
    return Fault{"texture usage wants a name or a number from 0 to 6"};
}

// Fills out step by step, so after a fault it may be half filled; ReadList then drops the record.
// Vertices have to be read before sub-meshes, because the indices are checked against their count.
std::optional<Fault> ReadMesh(const Json& m, MeshRecord& out)
{
    if (!m.IsObject())
        return Fault{"wants an object"};
    if (auto f = ReadString(m, "name", out.name, true))
        return f;
    if (auto f = ReadString(m, "texture", out.texture, false))
        return f;
    if (m.HasMember("box"))
    {
        if (auto f = ReadBox(m["box"], "box", out.box))
            return f;
    }
    if (m.HasMember("skinned"))
    {
        if (!m["skinned"].IsBool())
            return Fault{"\"skinned\" wants true or false"};
        out.skinned = m["skinned"].GetBool();
    }
    if (m.HasMember("lightMask"))
    {
        if (!m["lightMask"].IsUint())
            return Fault{"\"lightMask\" wants a whole number"};
        out.lightMask = m["lightMask"].GetUint();
    }
    if (m.HasMember("vertices"))
    {
        const Json& v = m["vertices"];
        // 24 numbers make 3 vertices, while 20 are refused because 4 are left over.
        if (!v.IsArray() || v.Size() % MeshRecord::kFloatsPerVertex != 0)
            return Fault{"\"vertices\" wants a list of numbers, 8 per vertex"};
        out.vertices.reserve(v.Size());
        for (const auto& x : v.GetArray())
        {
            if (!Finite(x))
                return Fault{"\"vertices\" holds something that is not a number"};
            out.vertices.push_back(x.GetFloat());
        }
    }
    if (m.HasMember("subMeshes"))
    {
        const Json& s = m["subMeshes"];
        // Without \"vertices\" this is 0, so any index in a sub-mesh is a fault, while empty index
        // lists still pass.
        const std::size_t vertexCount = out.vertices.size() / MeshRecord::kFloatsPerVertex;
        if (!s.IsArray())
            return Fault{"\"subMeshes\" wants a list of index lists"};
        for (const auto& list : s.GetArray())
        {
            if (!list.IsArray())
                return Fault{"\"subMeshes\" wants a list of index lists"};
            std::vector<std::uint16_t> indices;
            for (const auto& i : list.GetArray())
            {
                if (!i.IsUint() || i.GetUint() >= vertexCount)
                    return Fault{"a sub-mesh index is not a vertex of the mesh"};
                indices.push_back(static_cast<std::uint16_t>(i.GetUint()));
            }
            out.subMeshes.push_back(std::move(indices));
        }
    }
    return std::nullopt;
}

// The name is required, but a material without textures is complete. In a texture the file is
// required and the usage may be left out.
std::optional<Fault> ReadMaterial(const Json& m, MaterialRecord& out)
{
    if (!m.IsObject())
        return Fault{"wants an object"};
    if (auto f = ReadString(m, "name", out.name, true))
        return f;
    if (!m.HasMember("textures"))
        return std::nullopt;
    if (!m["textures"].IsArray())
        return Fault{"\"textures\" wants a list"};
    for (const auto& t : m["textures"].GetArray())
    {
        if (!t.IsObject())
            return Fault{"a texture wants an object"};
        TextureRecord rec;
        if (auto f = ReadString(t, "file", rec.file, true))
            return f;
        if (t.HasMember("usage"))
        {
            if (auto f = ReadUsage(t["usage"], rec.usage))
                return f;
        }
        out.textures.push_back(std::move(rec));
    }
    return std::nullopt;
}

// Accepts the bind transform either as a full matrix or as separate parts. A \"transform\" wins:
// the function returns before looking at translation, rotation or scale.
std::optional<Fault> ReadBone(const Json& b, BoneRecord& out)
{
    if (!b.IsObject())
        return Fault{"wants an object"};
    if (auto f = ReadString(b, "name", out.name, true))
        return f;
    if (auto f = ReadString(b, "parent", out.parent, false))
        return f;
    if (b.HasMember("transform"))
    {
        const Json& t = b["transform"];
        if (!t.IsArray() || t.Size() != 16)
            return Fault{"\"transform\" wants 16 numbers, column by column"};
        std::array<float, 16> m{};
        for (rapidjson::SizeType i = 0; i < 16; ++i)
        {
            if (!Finite(t[i]))
                return Fault{"\"transform\" holds something that is not a number"};
            m[i] = t[i].GetFloat();
        }
        out.bind = Matrix4(m);
        return std::nullopt;
    }
    // Scale starts at 1 because a bone that leaves it out would otherwise collapse to a point.
    Float3 translation, rotation, scale{1.0f, 1.0f, 1.0f};
    if (b.HasMember("translation"))
        if (auto f = ReadFloat3(b["translation"], "\"translation\"", translation))
            return f;
    if (b.HasMember("rotation"))
        if (auto f = ReadFloat3(b["rotation"], "\"rotation\"", rotation))
            return f;
    if (b.HasMember("scale"))
        if (auto f = ReadFloat3(b["scale"], "\"scale\"", scale))
            return f;
    // The rotation is given in degrees, as Euler angles, and turned into a quaternion before the
    // parts are combined.
    out.bind = Matrix4::Compose(translation, Quat::FromEulerDegrees(rotation), scale);
    return std::nullopt;
}

std::optional<Fault> ReadClip(const std::string& name, const Json& c, ClipRecord& out)
{
    out.name = name;
    if (!c.IsObject())
        return Fault{"wants an object"};
    // A duration of 0 is allowed, whereas the frame rate below must be above 0 because frame
    // numbers are divided by it to get times.
    if (!c.HasMember("duration") || !Finite(c["duration"]) || c["duration"].GetDouble() < 0.0)
        return Fault{"\"duration\" wants a number of seconds, 0 or more"};
    out.duration = c["duration"].GetFloat();
    if (c.HasMember("frameRate"))
    {
        if (!Finite(c["frameRate"]) || c["frameRate"].GetDouble() <= 0.0)
            return Fault{"\"frameRate\" wants a positive number"};
        out.frameRate = c["frameRate"].GetFloat();
    }
    if (c.HasMember("keyTimes"))
    {
        if (!c["keyTimes"].IsArray())
            return Fault{"\"keyTimes\" wants a list of numbers"};
        for (const auto& k : c["keyTimes"].GetArray())
        {
            if (!Finite(k))
                return Fault{"\"keyTimes\" holds something that is not a number"};
            out.keyTimes.push_back(k.GetFloat());
        }
    }
    if (c.HasMember("curves"))
    {
        if (!c["curves"].IsObject())
            return Fault{"\"curves\" wants an object of key lists by node name"};
        for (const auto& curve : c["curves"].GetObject())
        {
            const std::string node(curve.name.GetString(), curve.name.GetStringLength());
            if (!curve.value.IsArray())
                return Fault{"curve \"" + node + "\" wants a list of keys"};
            std::vector<CurveKey> keys;
            for (const auto& k : curve.value.GetArray())
            {
                CurveKey key;
                if (!k.IsObject() || !k.HasMember("time") || !Finite(k["time"]))
                    return Fault{"curve \"" + node + "\": a key wants a \"time\""};
                key.time = k["time"].GetFloat();
                // Equal times are allowed: 0, 0.5, 0.5 passes, and 0, 0.5, 0.4 is a fault. Keys
                // are not sorted here, so the book must list them in order.
                if (!keys.empty() && key.time < keys.back().time)
                    return Fault{"curve \"" + node + "\": keys out of time order"};
                if (k.HasMember("position"))
                    if (auto f = ReadFloat3(k["position"], "\"position\"", key.position))
                        return f;
                if (k.HasMember("rotation"))
                    if (auto f = ReadFloat3(k["rotation"], "\"rotation\"", key.rotation))
                        return f;
                keys.push_back(key);
            }
            // If the same node name appears twice, the later key list replaces the earlier one.
            out.curves[node] = std::move(keys);
        }
    }
    return std::nullopt;
}

// Reads an optional list with the given reader, and an absent key leaves out untouched. The first
// bad item ends the reading, and its place, counted from 0, goes in front of the fault: a third
// mesh without a name gives meshes 2: \"name\" is missing.
template <class Rec, class ReadFn>
std::optional<Fault> ReadList(const Json& entry, const char* key, std::vector<Rec>& out, ReadFn read)
{
    if (!entry.HasMember(key))
        return std::nullopt;
    if (!entry[key].IsArray())
        return Fault{std::string("\"") + key + "\" wants a list"};
    std::size_t i = 0;
    for (const auto& item : entry[key].GetArray())
    {
        Rec rec;
        if (auto f = read(item, rec))
            return Fault{std::string(key) + " " + std::to_string(i) + ": " + f->text};
        out.push_back(std::move(rec));
        ++i;
    }
    return std::nullopt;
}

// Goes one level deep: a child has meshes of its own, but children inside a child are not read.
std::optional<Fault> ReadChild(const Json& c, ChildModelRecord& out)
{
    if (!c.IsObject())
        return Fault{"wants an object"};
    if (auto f = ReadString(c, "name", out.name, false))
        return f;
    if (c.HasMember("box"))
        if (auto f = ReadBox(c["box"], "box", out.box))
            return f;
    return ReadList(c, "meshes", out.meshes, ReadMesh);
}

std::optional<Fault> ReadEntry(const Json& e, ModelEntry& out)
{
    if (!e.IsObject())
        return Fault{"wants an object"};
    if (auto f = ReadString(e, "nodeId", out.nodeId, false))
        return f;
    if (e.HasMember("box"))
        if (auto f = ReadBox(e["box"], "box", out.box))
            return f;
    if (auto f = ReadList(e, "meshes", out.meshes, ReadMesh))
        return f;
    if (auto f = ReadList(e, "children", out.children, ReadChild))
        return f;
    if (auto f = ReadList(e, "materials", out.materials, ReadMaterial))
        return f;
    if (auto f = ReadList(e, "bones", out.bones, ReadBone))
        return f;
    // Runs after the whole bone list is in, so a child may stand before its parent. It checks that
    // the parent exists, not that the chain ends; BoneModelTransform deals with cycles.
    for (const auto& b : out.bones)
        if (!b.parent.empty() && !out.FindBone(b.parent))
            return Fault{"bone \"" + b.name + "\" has an unknown parent \"" + b.parent + "\""};
    if (e.HasMember("clips"))
    {
        if (!e["clips"].IsObject())
            return Fault{"\"clips\" wants an object of clips by name"};
        for (const auto& c : e["clips"].GetObject())
        {
            ClipRecord rec;
            const std::string name(c.name.GetString(), c.name.GetStringLength());
            if (auto f = ReadClip(name, c.value, rec))
                return Fault{"clip \"" + name + "\": " + f->text};
            // Clips keep the order of the book, which matters because FindClip answers an empty
            // name with the first one.
            out.clips.push_back(std::move(rec));
        }
    }
    return std::nullopt;
}

void LogLine(const std::string& text)
{
    SysLog::Get().Write(LogPriority::Error, ModelBook::kLogTag, text);
}

} // namespace

ModelBook& ModelBook::Get()
{
    return Runtime::Service<ModelBook>();
}

// Cuts the folders and the last extension: models/hero.big.c3b becomes hero.big. A dot in first
// place is not taken as an extension, so .hero stays whole.
std::string ModelBook::BaseName(const std::string& file)
{
    const auto slash = file.find_last_of('/');
    std::string base = slash == std::string::npos ? file : file.substr(slash + 1);
    const auto dot = base.find_last_of('.');
    if (dot != std::string::npos && dot > 0)
        base.erase(dot);
    return base;
}

// A later entry for the same file replaces the earlier one. An entry without a node id gets the
// base name of its file.
void ModelBook::Register(const std::string& file, ModelEntry entry)
{
    if (entry.nodeId.empty())
        entry.nodeId = BaseName(file);
    m_entries[file] = std::move(entry);
}

namespace
{

// What reading one book gives: its entries and its fault lines, both in book order.
struct ReadBook
{
    std::vector<std::pair<std::string, ModelEntry>> entries;
    std::vector<std::string> faults;
    // False once any fault was found, even if other entries were read well.
    bool clean = true;
};

// A fault in the outer form ends the reading with no entries; a fault inside one model skips that
// model and goes on with the next.
ReadBook ParseBook(const std::string& text, const std::string& source)
{
    ReadBook out;
    rapidjson::Document doc;
    std::string error;
    if (!JsonRead::Parse(text, doc, error, true))
    {
        out.faults.push_back(source + ": not a model book (" + error + ")");
        out.clean = false;
        return out;
    }
    if (!doc.IsObject() || !doc.HasMember("models") || !doc["models"].IsObject())
    {
        out.faults.push_back(source + ": not a model book (wants {\"models\": {...}})");
        out.clean = false;
        return out;
    }
    for (const auto& m : doc["models"].GetObject())
    {
        std::string file(m.name.GetString(), m.name.GetStringLength());
        ModelEntry entry;
        if (auto f = ReadEntry(m.value, entry))
        {
            out.faults.push_back(source + ": " + file + ": " + f->text + "; entry skipped");
            out.clean = false;
            continue;
        }
        out.entries.emplace_back(std::move(file), std::move(entry));
    }
    return out;
}

// Reading a book depends on its name and bytes alone, so the last reading of each name is kept
// for the whole process: a runtime reset then re-reads the shipped book without parsing it again.
// Other bytes under the same name are parsed anew.
std::shared_ptr<const ReadBook> ParseBookOnce(const std::string& text, const std::string& source)
{
    struct Kept
    {
        std::string text;
        std::shared_ptr<const ReadBook> book;
    };
    static std::mutex mutex;
    static std::map<std::string, Kept> kept;
    {
        // The lock covers the lookup and is let go before parsing. Two threads may therefore parse
        // the same text at once; both get a valid book, and the later store is the one kept.
        std::lock_guard<std::mutex> lock(mutex);
        auto it = kept.find(source);
        if (it != kept.end() && it->second.text == text)
            return it->second.book;
    }
    auto book = std::make_shared<const ReadBook>(ParseBook(text, source));
    std::lock_guard<std::mutex> lock(mutex);
    kept[source] = Kept{text, book};
    return book;
}

} // namespace

// Logs the faults again on each load, even when the parsed book comes from the kept ones. False
// means that something was wrong, not that nothing was registered: with one bad model out of
// three, the other two are in.
bool ModelBook::LoadJson(const std::string& text, const std::string& source)
{
    const std::shared_ptr<const ReadBook> book = ParseBookOnce(text, source);
    for (const std::string& fault : book->faults)
        LogLine(fault);
    // The kept book is shared and const, so each entry is copied into the map.
    for (const auto& [file, entry] : book->entries)
        Register(file, entry);
    return book->clean;
}

bool ModelBook::LoadFile(const std::string& name)
{
    auto text = Files::Get().ReadText(name);
    if (!text)
    {
        LogLine(name + ": cannot be read");
        return false;
    }
    return LoadJson(*text, name);
}

void ModelBook::EnsureDefaultBook()
{
    // Not before the search roots are set up, so that an early lookup does not miss the book.
    if (m_defaultTried || Files::Get().SearchRoots().empty())
        return;
    // Set before loading, so a book that is absent or faulty is not tried again on each lookup.
    m_defaultTried = true;
    // Entries registered before the first lookup win over the book's.
    std::map<std::string, ModelEntry> early;
    // With the map emptied, the book can register its entries freely; the early ones are then laid
    // over them, and entries found in the book alone remain.
    early.swap(m_entries);
    if (Files::Get().Exists(kDefaultBookFile))
        LoadFile(kDefaultBookFile);
    for (auto& [file, entry] : early)
        m_entries[file] = std::move(entry);
}

// The pointer leads into the map, and a later Register for the same file overwrites the entry
// behind it. Resolve and ResolveClip hand out copies instead.
const ModelEntry* ModelBook::Find(const std::string& file)
{
    EnsureDefaultBook();
    auto it = m_entries.find(file);
    return it == m_entries.end() ? nullptr : &it->second;
}

std::optional<ModelEntry> ModelBook::Resolve(const std::string& file)
{
    // Tested before the lookup, so a file marked as missing has no model even if the book holds an
    // entry for it.
    if (file.empty() || IsMissing(file))
        return std::nullopt;
    if (const ModelEntry* e = Find(file))
        return *e;
    if (GetPolicy() == Policy::Strict)
        return std::nullopt;
    return UnitCube(file);
}

// Follows the order of Resolve, with one more case: a known file that lacks the clip is treated
// like an unknown file. Strict then gives nothing, and other policies give a clip with the wanted
// name, a fixed duration and no curves.
std::optional<ClipRecord> ModelBook::ResolveClip(const std::string& file, const std::string& clipName)
{
    if (file.empty() || IsMissing(file))
        return std::nullopt;
    if (const ModelEntry* e = Find(file))
        if (const ClipRecord* c = e->FindClip(clipName))
            return *c;
    if (GetPolicy() == Policy::Strict)
        return std::nullopt;
    ClipRecord unknown;
    unknown.name = clipName;
    unknown.duration = kUnknownClipSeconds;
    return unknown;
}

ModelEntry ModelBook::UnitCube(const std::string& file)
{
    // Faces +x, +y, +z, -x, -y, -z; each as (outward normal, right, up) seen from outside.
    // Per face the corners are lower-left, lower-right, upper-left, upper-right for the faces
    // whose indices run 0 3 2 / 1 3 0, and lower-left, upper-left, lower-right, upper-right for
    // those running 0 2 3 / 0 3 1, so every triangle winds counter-clockwise seen from outside.
    struct Face
    {
        Float3 n, right, up;
        bool patternA;
    };
    static const Face kFaces[6] = {
        {{1, 0, 0}, {0, 0, -1}, {0, 1, 0}, true}, {{0, 1, 0}, {1, 0, 0}, {0, 0, -1}, false},
        {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}, true},  {{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}, false},
        {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}, true}, {{0, 0, -1}, {-1, 0, 0}, {0, 1, 0}, false},
    };
    static const std::uint16_t kIndices[36] = {0,  3,  2,  1,  3,  0,  4,  6,  7,  4,  7,  5,
                                               8,  11, 10, 9,  11, 8,  12, 14, 15, 13, 12, 15,
                                               16, 19, 18, 17, 19, 16, 20, 22, 23, 21, 20, 23};

    MeshRecord mesh;
    mesh.name = "mesh0";
    mesh.box = Box3(Float3{-0.5f, -0.5f, -0.5f}, Float3{0.5f, 0.5f, 0.5f});
    for (const Face& f : kFaces)
    {
        // (right, up) signs of the four corners in vertex order.
        const float a[4][2] = {{-1, -1}, {1, -1}, {-1, 1}, {1, 1}};
        const float b[4][2] = {{-1, -1}, {-1, 1}, {1, -1}, {1, 1}};
        // The corner order must match the index pattern of the face; swapping the tables would
        // turn the triangles inside out.
        for (const auto& c : f.patternA ? a : b)
        {
            // For the +x face and signs -1, -1 the sum is (1, -1, 1), and half of it gives the
            // corner (0.5, -0.5, 0.5).
            const Float3 p = (f.n + f.right * c[0] + f.up * c[1]) * 0.5f;
            const float u = c[0] > 0 ? 1.0f : 0.0f;
            // v runs downwards, so the upper corners get 0 and the lower ones 1.
            const float v = c[1] > 0 ? 0.0f : 1.0f;
            mesh.vertices.insert(mesh.vertices.end(), {p.x, p.y, p.z, f.n.x, f.n.y, f.n.z, u, v});
        }
    }
    mesh.subMeshes.emplace_back(std::begin(kIndices), std::end(kIndices));

    ModelEntry e;
    e.nodeId = BaseName(file);
    // Must be read before the next line moves the mesh away.
    e.box = mesh.box;
    e.meshes.push_back(std::move(mesh));
    return e;
}

} // namespace pf
