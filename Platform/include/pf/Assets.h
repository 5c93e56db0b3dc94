// File lookup over search roots and whole-file binary reads.
#pragma once

#include "pf/Core.h"

#include <rapidjson/fwd.h>

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace pf
{

// Reads a JSON text without recursion and refuses one nested deeper than maxDepth arrays and
// objects, so that no file can run the stack out. A NUL byte is refused too: the reader would take
// it for the end of the text. On failure `error` says why, in a few words with the offset.
// The parse handler both use: hands every parse event on to the document and stops the parse one
// level past maxDepth arrays and objects, telling so by TooDeep.
class JsonDepthLimit
{
public:
    JsonDepthLimit(rapidjson::Document& doc, int maxDepth);

    bool Null();
    bool Bool(bool b);
    bool Int(int i);
    bool Uint(unsigned i);
    bool Int64(std::int64_t i);
    bool Uint64(std::uint64_t i);
    bool Double(double d);
    bool RawNumber(const char* s, rapidjson::SizeType n, bool copy);
    bool String(const char* s, rapidjson::SizeType n, bool copy);
    bool Key(const char* s, rapidjson::SizeType n, bool copy);
    bool StartObject();
    bool EndObject(rapidjson::SizeType n);
    bool StartArray();
    bool EndArray(rapidjson::SizeType n);
    bool TooDeep() const { return m_tooDeep; }

private:
    bool Enter();

    rapidjson::Document& m_doc;
    int m_maxDepth;
    int m_depth = 0;
    bool m_tooDeep = false;
};

struct JsonRead
{
    static constexpr int kDefaultMaxDepth = 64;
    static bool Parse(std::string_view text, rapidjson::Document& out, std::string& error,
                      bool allowComments = false, int maxDepth = kDefaultMaxDepth);
};

class Files
{
public:
    static Files& Get();

    // Roots are searched in the order added; none are set by default.
    void AddSearchRoot(const std::string& dir);
    void ClearSearchRoots() { m_roots.clear(); }
    const std::vector<std::string>& SearchRoots() const { return m_roots; }

    // The first existing file of that relative name under the roots (an absolute name is taken as is).
    std::optional<std::string> FullPath(const std::string& name) const;
    bool Exists(const std::string& name) const { return FullPath(name).has_value(); }

    // The whole file, read binary; nothing when it is missing or unreadable.
    std::optional<std::vector<std::uint8_t>> ReadAll(const std::string& name) const;
    // The rest of an open file, read into a buffer sized `expected` bytes (its length when asked);
    // bytes past that are still read, and a shorter file gives fewer. Nothing on a read error.
    static std::optional<std::vector<std::uint8_t>> ReadOpened(int fd, std::size_t expected);
    std::optional<std::string> ReadText(const std::string& name) const;
    // Every name asked of ReadAll (and ReadText) so far, found or not, in order.
    const std::vector<std::string>& ReadRequests() const { return m_requests; }

    // Folder for stored settings: PF_WRITABLE_DIR, else $HOME/.local/share/sarntormo-headless/.
    const std::string& WritableDir() const;
    void SetWritableDir(const std::string& dir);

private:
    std::vector<std::string> m_roots;
    mutable std::string m_writable;
    mutable std::vector<std::string> m_requests;
};

// Key-value dictionary files: XML with one flat <dict> of <key> entries, each followed by its value
// (<string>, <integer>, <real>, <true/> or <false/>); the usual five character entities are read.
class DictionaryReader
{
public:
    static constexpr const char* kLogTag = "DictionaryReader";
    // The dictionary of the file through Files; nothing (and a log line) when the file is missing
    // or is not such a dictionary.
    static std::optional<VariantMap> ReadFile(const std::string& name);
    static std::optional<VariantMap> Parse(const std::string& text);
};

// How the books of fake asset descriptions answer for files they do not list.
enum class AssetPolicy
{
    Lenient, // unknown models, textures, clips, fonts and sounds load with documented defaults
    Strict,  // anything unregistered fails to load
};

// Shared by every asset book: the policy and the files marked as impossible to load.
class AssetRules
{
public:
    static AssetRules& Get();

    AssetPolicy Policy() const { return m_policy; }
    void SetPolicy(AssetPolicy policy) { m_policy = policy; }
    // A marked file fails to load under either policy.
    void MarkMissing(const std::string& file) { m_missing.insert(file); }
    bool IsMarkedMissing(const std::string& file) const { return m_missing.count(file) != 0; }

private:
    AssetPolicy m_policy = AssetPolicy::Lenient;
    std::set<std::string> m_missing;
};

} // namespace pf
