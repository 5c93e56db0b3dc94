#include "pf/Assets.h"
#include "pf/Device.h"
#include "pf/Runtime.h"
#include "pf/Visual2D.h"

#include <rapidjson/document.h>

namespace pf
{

namespace
{
void LogLine(const std::string& text)
{
    SysLog::Get().Write(LogPriority::Error, TextureBook::kLogTag, text);
}

bool EndsWith(const std::string& s, const std::string& tail)
{
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// The member of an object, or none (also when v is no object).
const rapidjson::Value* Member(const rapidjson::Value& v, const char* name)
{
    if (!v.IsObject())
        return nullptr;
    auto it = v.FindMember(name);
    return it == v.MemberEnd() ? nullptr : &it->value;
}

// [a, b, ...] of exactly n numbers.
bool Numbers(const rapidjson::Value& v, rapidjson::SizeType n, float* out)
{
    if (!v.IsArray() || v.Size() != n)
        return false;
    for (rapidjson::SizeType i = 0; i < n; ++i)
    {
        if (!v[i].IsNumber())
            return false;
        out[i] = v[i].GetFloat();
    }
    return true;
}
} // namespace

TextureBook& TextureBook::Get()
{
    return Runtime::Service<TextureBook>();
}

void TextureBook::Register(const std::string& file, TextureEntry entry)
{
    m_entries[file] = std::move(entry);
}

Extent2 TextureBook::LenientSize(const std::string& file)
{
    return EndsWith(file, ".pvr.ccz") ? Extent2(1024.0f, 1024.0f) : Extent2(256.0f, 256.0f);
}

void TextureBook::EnsureDefaultBook()
{
    if (m_defaultTried)
        return;
    m_defaultTried = true;
    if (Files::Get().Exists(kDefaultBookFile))
        LoadFile(kDefaultBookFile);
}

const TextureEntry* TextureBook::Find(const std::string& file) const
{
    auto it = m_entries.find(file);
    return it == m_entries.end() ? nullptr : &it->second;
}

std::optional<TextureEntry> TextureBook::Resolve(const std::string& file)
{
    const AssetRules& rules = AssetRules::Get();
    if (file.empty() || rules.IsMarkedMissing(file))
        return std::nullopt;
    EnsureDefaultBook();
    if (const TextureEntry* entry = Find(file))
        return *entry;
    if (rules.Policy() == AssetPolicy::Strict)
        return std::nullopt;
    return TextureEntry{LenientSize(file), {}};
}

bool TextureBook::LoadFile(const std::string& name)
{
    auto text = Files::Get().ReadText(name);
    if (!text)
    {
        LogLine("cannot read texture book \"" + name + "\"");
        return false;
    }
    return LoadJson(*text, name);
}

bool TextureBook::LoadJson(const std::string& text, const std::string& source)
{
    rapidjson::Document doc;
    std::string error;
    const bool parsed = JsonRead::Parse(text, doc, error);
    if (!parsed || !doc.IsObject())
    {
        LogLine(
            "texture book \"" + source + "\" does not parse" +
            (parsed ? std::string(" (wants {\"textures\": {...}, \"frames\": {...}})") : " (" + error + ")"));
        return false;
    }
    bool clean = true;
    const rapidjson::Value* textures = Member(doc, "textures");
    if (textures && textures->IsObject())
        for (auto& m : textures->GetObject())
        {
            float size[2];
            const rapidjson::Value* sz = Member(m.value, "size");
            if (!sz || !Numbers(*sz, 2, size) || size[0] <= 0 || size[1] <= 0)
            {
                LogLine("texture book \"" + source + "\": bad entry \"" + m.name.GetString() + "\" skipped");
                clean = false;
                continue;
            }
            Register(m.name.GetString(), Extent2(size[0], size[1]));
        }
    const rapidjson::Value* frames = Member(doc, "frames");
    if (frames && frames->IsObject())
        for (auto& m : frames->GetObject())
        {
            float rect[4];
            const rapidjson::Value* tex = Member(m.value, "texture");
            const rapidjson::Value* rc = Member(m.value, "rect");
            if (!tex || !tex->IsString() || !rc || !Numbers(*rc, 4, rect) || rect[2] < 0 || rect[3] < 0)
            {
                LogLine("texture book \"" + source + "\": bad frame \"" + m.name.GetString() + "\" skipped");
                clean = false;
                continue;
            }
            FrameBook::Get().Register(m.name.GetString(), tex->GetString(),
                                      Rect2(rect[0], rect[1], rect[2], rect[3]));
        }
    return clean;
}

FrameBook& FrameBook::Get()
{
    return Runtime::Service<FrameBook>();
}

void FrameBook::Register(const std::string& name, const std::string& textureFile, const Rect2& rect)
{
    m_entries[name] = Entry{textureFile, rect};
    m_cuts.erase(name);
}

FrameCut* FrameBook::getFrameCut(const std::string& name)
{
    auto cached = m_cuts.find(name);
    if (cached != m_cuts.end())
        return cached->second.get();
    auto it = m_entries.find(name);
    const std::string file = it != m_entries.end() ? it->second.texture : name;
    Texture* texture = TextureStore::Get().addImage(file);
    if (!texture)
    {
        SysLog::Get().Write(LogPriority::Error, kLogTag, "no frame cut \"" + name + "\"");
        return nullptr;
    }
    const Rect2 rect = it != m_entries.end() ? it->second.rect : Rect2(Float2(), texture->getContentSize());
    Ref<FrameCut> cut(new FrameCut(name, texture, rect));
    cut->release();
    m_cuts.emplace(name, cut);
    return cut.get();
}

void FrameBook::removeAll()
{
    m_entries.clear();
    m_cuts.clear();
}

FontBook& FontBook::Get()
{
    return Runtime::Service<FontBook>();
}

bool FontBook::CanLoad(const std::string& file) const
{
    const AssetRules& rules = AssetRules::Get();
    if (file.empty() || rules.IsMarkedMissing(file))
        return false;
    if (rules.Policy() == AssetPolicy::Lenient)
        return true;
    for (const std::string& f : m_fonts)
        if (f == file)
            return true;
    return false;
}

} // namespace pf
