/*
 * Fills link maps from a JSON file and from banner data handed in by callers, then answers lookups
 * by language, hero or category. Init sends each valid element to the clause, FAQ or video map,
 * and those have their own getters. AddEventLinks fills a separate category map, the only one that
 * Get and EventBannerCount read. Malformed entries are logged and skipped, so one bad link does
 * not lose the rest. Nothing here locks, so filling and lookup must not overlap on different
 * threads.
 */
#include "Reference/UrlBank.h"

#include "pf/Assets.h"
#include "pf/Device.h"

#include <rapidjson/reader.h>
#include <rapidjson/stream.h>

#include <cstdint>
#include <utility>

namespace
{

constexpr const char* kLogTag = "UrlBank";

struct NameValue
{
    const char* name;
    int value;
};

// Names are compared exactly, including case. The banner names resolve here too, although Init has
// no branch that stores them.
constexpr NameValue kCategoryNames[] = {
    {"event_banner1", UrlBank::URL_CATEGORY_EVENT_BANNER1},
    {"event_banner2", UrlBank::URL_CATEGORY_EVENT_BANNER2},
    {"event_banner3", UrlBank::URL_CATEGORY_EVENT_BANNER3},
    {"event_banner4", UrlBank::URL_CATEGORY_EVENT_BANNER4},
    {"character_youtubes", UrlBank::URL_CATEGORY_CHARACTER_YOUTUBE},
    {"clause_url", UrlBank::URL_CATEGORY_CLAUSE},
    {"FAQ", UrlBank::URL_CATEGORY_FAQ},
};

// These numbers are the keys of every LinkMap and must match the language values that callers pass
// to the getters. ENGLISH must stay 0, because Get falls back to that key.
constexpr NameValue kLanguageNames[] = {
    {"ENGLISH", 0},     {"CHINESE", 1},     {"FRENCH", 2},    {"ITALIAN", 3},    {"GERMAN", 4},
    {"SPANISH", 5},     {"DUTCH", 6},       {"RUSSIAN", 7},   {"KOREAN", 8},     {"JAPANESE", 9},
    {"HUNGARIAN", 10},  {"PORTUGUESE", 11}, {"ARABIC", 12},   {"NORWEGIAN", 13}, {"POLISH", 14},
    {"TURKISH", 15},    {"UKRAINIAN", 16},  {"ROMANIAN", 17}, {"BULGARIAN", 18}, {"THAI", 19},
    {"CHINESE_TW", 20}, {"INDONESIAN", 21},
};

// fmt must hold exactly one %s. The argument type picks the overload, so a format with %d belongs
// to the int version below.
void Warn(const char* fmt, const char* text)
{
    pf::SysLog::Get().Printf(pf::LogPriority::Warn, kLogTag, fmt, text);
}
void Warn(const char* fmt, int value)
{
    pf::SysLog::Get().Printf(pf::LogPriority::Warn, kLogTag, fmt, value);
}

// Passes the parse events on to the document and refuses nesting beyond the limit, so a
// hostile file can neither exhaust the stack nor build an unbounded tree of containers.
class DepthLimitedHandler
{
public:
    // Keeps only a reference, so the document must outlive the handler.
    explicit DepthLimitedHandler(rapidjson::Document& doc) : m_doc(doc) {}

    bool Null() { return m_doc.Null(); }
    bool Bool(bool b) { return m_doc.Bool(b); }
    bool Int(int i) { return m_doc.Int(i); }
    bool Uint(unsigned i) { return m_doc.Uint(i); }
    bool Int64(std::int64_t i) { return m_doc.Int64(i); }
    bool Uint64(std::uint64_t i) { return m_doc.Uint64(i); }
    bool Double(double d) { return m_doc.Double(d); }
    bool RawNumber(const char* str, rapidjson::SizeType length, bool copy)
    {
        return m_doc.RawNumber(str, length, copy);
    }
    bool String(const char* str, rapidjson::SizeType length, bool copy)
    {
        return m_doc.String(str, length, copy);
    }
    bool Key(const char* str, rapidjson::SizeType length, bool copy) { return m_doc.Key(str, length, copy); }
    // The depth is checked first, so a refused container never reaches the document; the false
    // result makes the reader stop.
    bool StartObject() { return Enter() && m_doc.StartObject(); }
    bool EndObject(rapidjson::SizeType count)
    {
        // Closing a container gives its level back, so m_depth counts the open containers, not all
        // those seen: [[],[]] peaks at 2.
        --m_depth;
        return m_doc.EndObject(count);
    }
    bool StartArray() { return Enter() && m_doc.StartArray(); }
    bool EndArray(rapidjson::SizeType count)
    {
        --m_depth;
        return m_doc.EndArray(count);
    }

private:
    // The 32nd open container is still accepted and the 33rd refused.
    bool Enter() { return ++m_depth <= UrlBank::kMaxJsonDepth; }

    rapidjson::Document& m_doc;
    unsigned int m_depth = 0;
};

// Parses standard JSON (nothing but white space after the root) with the depth limit.
bool ParseLimited(const std::string& text, rapidjson::Document& doc)
{
    // The reader takes a NUL for the end of the text; JSON text never holds one.
    if (text.find('\0') != std::string::npos)
        return false;
    bool ok = false;
    // Populate hands the generator the document as event target and takes over the finished root
    // only when it returns true. It returns the document rather than the outcome, so ok is
    // captured to carry the result out.
    auto generator = [&](rapidjson::Document& target)
    {
        DepthLimitedHandler handler(target);
        rapidjson::StringStream stream(text.c_str());
        rapidjson::Reader reader;
        // The iterative flag keeps the parser's state in its own stack instead of recursing for
        // each nesting level.
        ok = !reader.Parse<rapidjson::kParseIterativeFlag>(stream, handler).IsError();
        return ok;
    };
    doc.Populate(generator);
    return ok;
}

// The leading decimal number of a text (as atoi reads it), kept as one byte.
unsigned char LeadingNumberByte(const char* text)
{
    // The range from tab to carriage return also covers newline, vertical tab and form feed.
    while (*text == ' ' || (*text >= '\t' && *text <= '\r'))
        ++text;
    bool negative = false;
    if (*text == '+' || *text == '-')
        negative = *text++ == '-';
    std::uint32_t value = 0; // wraps: only the low byte is kept
    for (; *text >= '0' && *text <= '9'; ++text)
        value = value * 10u + static_cast<std::uint32_t>(*text - '0');
    if (negative)
        value = 0u - value;
    // "12_a" gives 12, "300" gives 44 (300 - 256), "-1" gives 255, and a text without a leading
    // number gives 0.
    return static_cast<unsigned char>(value);
}

} // namespace

// Constructed during static initialization, in no fixed order relative to objects of other source
// files, so their constructors must not use it.
UrlBank UrlBank::m_Inst;

UrlBank::eUrlCategory UrlBank::GetCategoryTypeByString(const std::string& name)
{
    for (const auto& entry : kCategoryNames)
        if (name == entry.name)
            return static_cast<eUrlCategory>(entry.value);
    Warn("[UrlBank]Unknown category name - %s", name.c_str());
    return URL_CATEGORY_UNKNOWN;
}

// An unknown name yields 0, the number of ENGLISH, so the result alone does not tell the two
// apart.
int UrlBank::GetLanguageTypeByString(const std::string& name)
{
    for (const auto& entry : kLanguageNames)
        if (name == entry.name)
            return entry.value;
    Warn("[UrlBank]Unknown language name - %s", name.c_str());
    return 0;
}

void UrlBank::Init()
{
    if (m_bLoaded)
        return;
    auto text = pf::Files::Get().ReadText("url.json");
    rapidjson::Document doc;
    // The order matters: text is tested before it is dereferenced, and the root type is looked at
    // only after a successful parse. Nesting that is too deep also ends here.
    if (!text || !ParseLimited(*text, doc) || !doc.IsArray())
    {
        pf::SysLog::Get().Write(pf::LogPriority::Error, kLogTag, "[UrlBank]JSON PARSING ERROR");
        return;
    }
    for (const auto& element : doc.GetArray())
    {
        if (!element.IsObject())
        {
            pf::SysLog::Get().Write(pf::LogPriority::Warn, kLogTag,
                                    "[UrlBank]JSON PARSING ERROR - Not an object");
            continue;
        }
        auto category = element.FindMember("category");
        if (category == element.MemberEnd())
        {
            pf::SysLog::Get().Write(pf::LogPriority::Warn, kLogTag,
                                    "[UrlBank]JSON PARSING ERROR - It has no category");
            continue;
        }
        auto links = element.FindMember("links");
        if (links == element.MemberEnd())
        {
            pf::SysLog::Get().Write(pf::LogPriority::Warn, kLogTag,
                                    "[UrlBank]JSON PARSING ERROR - It has no link array");
            continue;
        }
        // GetString requires a string value, so the type is tested before the name is read.
        if (!category->value.IsString())
        {
            pf::SysLog::Get().Write(pf::LogPriority::Warn, kLogTag,
                                    "[UrlBank]JSON PARSING ERROR - The category is not a string");
            continue;
        }
        if (!links->value.IsObject())
        {
            pf::SysLog::Get().Write(pf::LogPriority::Warn, kLogTag,
                                    "[UrlBank]JSON PARSING ERROR - The links are not an object");
            continue;
        }
        // Passing the length keeps a zero character written as an escape in the JSON; a plain C
        // string would end there.
        const std::string name(category->value.GetString(), category->value.GetStringLength());
        switch (GetCategoryTypeByString(name))
        {
        case URL_CATEGORY_CLAUSE:
            AddClauseURL(links->value);
            break;
        case URL_CATEGORY_FAQ:
            AddFAQURL(links->value);
            break;
        case URL_CATEGORY_CHARACTER_YOUTUBE:
            AddYoutubeLinks(links->value);
            break;
        // Reached by unknown names and also by the four banner names, whose links come in through
        // AddEventLinks.
        default:
            Warn("[UrlBank]UNKNOWN URL CATEGORY - %s", name.c_str());
            break;
        }
    }
    // Set even when every element was skipped. Only a missing or malformed file, or a root that is
    // not an array, leaves it false so that a later call tries again.
    m_bLoaded = true;
}

// duplicateFormat goes to the int version of Warn, so it must hold exactly one %d.
void UrlBank::AddLanguageLinks(LinkMap& map, const rapidjson::Value& links, const char* duplicateFormat)
{
    if (!links.IsObject())
        return;
    for (const auto& member : links.GetObject())
    {
        const std::string name(member.name.GetString(), member.name.GetStringLength());
        if (!member.value.IsString())
        {
            Warn("[UrlBank]JSON PARSING ERROR - The link of %s is not a string", name.c_str());
            continue;
        }
        const int lang = GetLanguageTypeByString(name);
        // The first link of a language wins. Testing before the emplace lets the duplicate be
        // logged instead of being dropped silently.
        if (map.count(lang))
        {
            Warn(duplicateFormat, lang);
            continue;
        }
        map.emplace(lang, std::string(member.value.GetString(), member.value.GetStringLength()));
    }
}

// Adds to what is already there: a second clause element in the file can supply further languages
// but not replace earlier links.
void UrlBank::AddClauseURL(const rapidjson::Value& links)
{
    AddLanguageLinks(m_mapClause, links, "[UrlBank::AddClauseURL]Duplicated - %d");
}

void UrlBank::AddFAQURL(const rapidjson::Value& links)
{
    AddLanguageLinks(m_mapFAQ, links, "[UrlBank::AddFAQURL]Duplicated - %d");
}

void UrlBank::AddYoutubeLinks(const rapidjson::Value& links)
{
    if (!links.IsObject())
        return;
    for (const auto& member : links.GetObject())
    {
        if (!member.value.IsString())
        {
            Warn("[UrlBank]JSON PARSING ERROR - The link of %s is not a string", member.name.GetString());
            continue;
        }
        // Different names can mean the same hero: "7", "07" and "263" all give 7, and the first of
        // them in the file is kept.
        const unsigned char hero = LeadingNumberByte(member.name.GetString());
        if (m_mapCharacterYoutube.count(hero))
        {
            Warn("[UrlBank::AddYoutubeLinks]Duplicated - %d", hero);
            continue;
        }
        m_mapCharacterYoutube.emplace(hero,
                                      std::string(member.value.GetString(), member.value.GetStringLength()));
    }
}

// Unlike Get, a missing language gives an empty string here, without trying English.
std::string UrlBank::GetCountryClause(int lang) const
{
    auto it = m_mapClause.find(lang);
    if (it == m_mapClause.end())
    {
        Warn("[UrlBank::GetCountryClause]UNKNOWN CODE - %d", lang);
        return std::string();
    }
    return it->second;
}

std::string UrlBank::GetFAQ(int lang) const
{
    auto it = m_mapFAQ.find(lang);
    if (it == m_mapFAQ.end())
    {
        Warn("[UrlBank::FAQURL]UNKNOWN CODE - %d", lang);
        return std::string();
    }
    return it->second;
}

std::string UrlBank::GetCharacterYoutube(unsigned char hero) const
{
    auto it = m_mapCharacterYoutube.find(hero);
    if (it == m_mapCharacterYoutube.end())
    {
        Warn("[UrlBank::GetCharacterYoutube]UNKNOWN CODE - %d", hero);
        return std::string();
    }
    return it->second;
}

std::string UrlBank::Get(eUrlCategory category, int lang) const
{
    // find is used because operator[] would insert an empty category, which EventBannerCount would
    // then count.
    auto cat = m_mapCategoryLinks.find(category);
    if (cat == m_mapCategoryLinks.end())
    {
        Warn("[UrlBank::Get]UNKNOWN URL CATEGORY - %d", category);
        return std::string();
    }
    const LinkMap& links = cat->second;
    auto it = links.find(lang);
    if (it != links.end())
        return it->second;
    // Asking for language 8 when only 0 and 1 are present logs 8 and returns the link of 0.
    Warn("[UrlBank::Get]Unsupported Language - %d", lang);
    auto english = links.find(0);
    return english == links.end() ? std::string() : english->second;
}

void UrlBank::AddEventLinks(eUrlCategory category, int lang, const std::string& link)
{
    // Creates the category when it is new. From then on the JSON overload refuses that category,
    // so a full set must be added before single links.
    m_mapCategoryLinks[category][lang] = link;
}

void UrlBank::AddEventLinks(eUrlCategory category, const rapidjson::Value& links)
{
    // Comes before the type check, so an existing category stays untouched whatever links holds.
    if (m_mapCategoryLinks.count(category))
    {
        Warn("[UrlBank::AddLink]Already added category - %d", category);
        return;
    }
    if (!links.IsObject())
    {
        Warn("[UrlBank::AddLink]The links of category %d are not an object", category);
        return;
    }
    // Collected apart and stored only at the end, so the category does not exist while its links
    // are being read.
    LinkMap map;
    for (const auto& member : links.GetObject())
    {
        if (!member.value.IsString())
        {
            Warn("[UrlBank]JSON PARSING ERROR - The link of %s is not a string", member.name.GetString());
            continue;
        }
        const int lang =
            GetLanguageTypeByString(std::string(member.name.GetString(), member.name.GetStringLength()));
        // For a repeated language emplace keeps the first link and, unlike AddLanguageLinks, logs
        // nothing.
        map.emplace(lang, std::string(member.value.GetString(), member.value.GetStringLength()));
    }
    // Stored even when no link was usable: the category then counts as present, and Get returns an
    // empty string for it.
    m_mapCategoryLinks.emplace(category, std::move(map));
}

int UrlBank::EventBannerCount() const
{
    int count = 0;
    // Relies on the four banner values being consecutive. The counter is an int because the enum
    // has no ++, and categories outside this range are not counted even if they have links.
    for (int c = URL_CATEGORY_EVENT_BANNER1; c <= URL_CATEGORY_EVENT_BANNER4; ++c)
        if (m_mapCategoryLinks.count(static_cast<eUrlCategory>(c)))
            ++count;
    return count;
}
