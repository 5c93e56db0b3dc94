/*
 * Keeps typed settings in memory and stores them in one text file, a line per entry with key, type
 * and value parted by tabs. The first getter or setter call loads the file into m_values, and
 * later calls work on that map. Flush() writes the whole map to a temporary file and renames it
 * over the old one, so a reader finds either the old contents or the new. Escape() and Unescape(),
 * like ToHex() and FromHex(), are pairs: a change to one side needs the same change to the other,
 * or saved files stop loading.
 */
#include "pf/Prefs.h"
#include "pf/Assets.h"
#include "pf/Device.h"
#include "pf/Runtime.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace pf
{

namespace
{
const char* kTag = "Prefs";

// Tabs and line ends separate fields and entries in the file, so they must not appear raw in a key
// or string. Other control bytes become a hex escape, byte 1 giving \x01; bytes from 0x20 up,
// UTF-8 included, pass unchanged.
std::string Escape(const std::string& s)
{
    std::string out;
    for (unsigned char c : s)
    {
        switch (c)
        {
        case '\\':
            out += "\\\\";
            break;
        case '\t':
            out += "\\t";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        default:
            if (c < 0x20)
            {
                // Four characters and the closing zero: backslash, x and two digits.
                char b[5];
                std::snprintf(b, sizeof b, "\\x%02x", c);
                out += b;
            }
            else
                out += static_cast<char>(c);
        }
    }
    return out;
}

// Returns false for a lone backslash at the end, an unknown escape or a bad hex pair. By then out
// may hold part of the text, so callers use it only on success.
bool Unescape(const std::string& s, std::string& out)
{
    out.clear();
    for (std::size_t i = 0; i < s.size(); ++i)
    {
        if (s[i] != '\\')
        {
            out += s[i];
            continue;
        }
        if (++i >= s.size())
            return false;
        switch (s[i])
        {
        case '\\':
            out += '\\';
            break;
        case 't':
            out += '\t';
            break;
        case 'n':
            out += '\n';
            break;
        case 'r':
            out += '\r';
            break;
        case 'x':
        {
            // i stands on the x here, so both digits must lie at i + 1 and i + 2 inside the
            // string.
            if (i + 2 >= s.size())
                return false;
            char hex[3] = {s[i + 1], s[i + 2], 0};
            char* end = nullptr;
            long v = std::strtol(hex, &end, 16);
            if (end != hex + 2)
                return false;
            out += static_cast<char>(v);
            i += 2;
            break;
        }
        default:
            return false;
        }
    }
    return true;
}

std::string ToHex(const Prefs::Bytes& b)
{
    static const char* d = "0123456789abcdef";
    std::string out;
    out.reserve(b.size() * 2);
    for (auto c : b)
    {
        out += d[c >> 4];
        out += d[c & 15];
    }
    return out;
}

// Takes digits of either case, though ToHex() writes lower case. An odd length or a foreign
// character fails; an empty string gives empty bytes. For "1f" the nibbles are 1 and 15, and 1 *
// 16 + 15 gives 31.
bool FromHex(const std::string& s, Prefs::Bytes& out)
{
    if (s.size() % 2)
        return false;
    out.clear();
    auto nib = [](char c) -> int
    {
        if (c >= '0' && c <= '9')
            return c - '0';
        if (c >= 'a' && c <= 'f')
            return c - 'a' + 10;
        if (c >= 'A' && c <= 'F')
            return c - 'A' + 10;
        return -1;
    };
    for (std::size_t i = 0; i < s.size(); i += 2)
    {
        int hi = nib(s[i]), lo = nib(s[i + 1]);
        if (hi < 0 || lo < 0)
            return false;
        out.push_back(static_cast<std::uint8_t>(hi * 16 + lo));
    }
    return true;
}

// Makes the directories from the top down: "/a/b/" tries "/a/" and then "/a/b/". Results are
// ignored, since most of the path usually exists already; a directory that is really missing shows
// up when Flush() opens its file.
void MakeDirs(const std::string& dir)
{
    std::string path;
    for (std::size_t i = 0; i < dir.size(); ++i)
    {
        path += dir[i];
        if (dir[i] == '/' && path.size() > 1)
            ::mkdir(path.c_str(), 0755);
    }
    ::mkdir(dir.c_str(), 0755);
}
} // namespace

Prefs& Prefs::Get()
{
    return Runtime::Service<Prefs>();
}

std::string Prefs::FilePath()
{
    return Files::Get().WritableDir() + "prefs.kv";
}

void Prefs::EnsureLoaded()
{
    if (m_loaded)
        return;
    // Set before the load and whatever its outcome, so a missing file means empty settings and is
    // not looked for again on each access.
    m_loaded = true;
    m_path = FilePath();
    LoadFile();
}

bool Prefs::LoadFile()
{
    // A temporary file still there was left by a write that never finished; the file itself is
    // whole (it is only ever replaced by a rename), so the leftover goes.
    const std::string tmp = m_path + ".tmp";
    struct stat st
    {
    };
    // lstat looks at the entry itself and does not follow a link; a directory of that name is left
    // alone.
    if (::lstat(tmp.c_str(), &st) == 0 && !S_ISDIR(st.st_mode))
    {
        if (std::remove(tmp.c_str()) == 0)
            SysLog::Get().Printf(LogPriority::Info, kTag, "%s: unfinished write removed", tmp.c_str());
        else
            SysLog::Get().Printf(LogPriority::Warn, kTag, "%s: unfinished write cannot be removed: %s",
                                 tmp.c_str(), std::strerror(errno));
    }
    std::ifstream in(m_path, std::ios::binary);
    if (!in)
        return false;
    // Entries are gathered apart from m_values, so that a key repeated in the file takes its last
    // line, while keys already in memory are still protected by the merge at the end.
    std::map<std::string, Value> loaded;
    std::string line;
    int lineNo = 0;
    int bad = 0;
    while (std::getline(in, line))
    {
        ++lineNo;
        if (line.empty())
            continue;
        // For "volume", tab, "int", tab, "7" the tabs are at 6 and 10, which gives the key from 0
        // to 5, the type from 7 to 9 and the value from 11. Tabs beyond the second stay in the
        // value.
        auto t1 = line.find('\t');
        auto t2 = t1 == std::string::npos ? t1 : line.find('\t', t1 + 1);
        if (t2 == std::string::npos)
        {
            ++bad;
            continue;
        }
        std::string key, text;
        if (!Unescape(line.substr(0, t1), key))
        {
            ++bad;
            continue;
        }
        const std::string type = line.substr(t1 + 1, t2 - t1 - 1);
        const std::string raw = line.substr(t2 + 1);
        char* end = nullptr;
        // strtoll reports overflow through errno and does not clear it on success, so an old error
        // would condemn a good number.
        errno = 0;
        if (type == "bool" && (raw == "0" || raw == "1"))
            loaded[key] = raw == "1";
        else if (type == "int")
        {
            long long v = std::strtoll(raw.c_str(), &end, 10);
            // An empty value has to be tested by itself, because strtoll then stops at the closing
            // zero and *end looks fine. 2147483648 is one above INT32_MAX and counts as malformed.
            if (raw.empty() || *end || errno || v < INT32_MIN || v > INT32_MAX)
                ++bad;
            else
                loaded[key] = static_cast<std::int32_t>(v);
        }
        else if (type == "float")
        {
            float v = std::strtof(raw.c_str(), &end);
            if (raw.empty() || *end)
                ++bad;
            else
                loaded[key] = v;
        }
        else if (type == "string" && Unescape(raw, text))
            loaded[key] = text;
        else if (type == "bytes")
        {
            Bytes b;
            if (FromHex(raw, b))
                loaded[key] = b;
            else
                ++bad;
        }
        else
            ++bad;
    }
    if (bad)
        SysLog::Get().Printf(LogPriority::Warn, kTag, "%s: %d malformed line(s) skipped", m_path.c_str(),
                             bad);
    // Entries set before the first load win over the file's.
    for (auto& kv : loaded)
        m_values.emplace(kv.first, std::move(kv.second));
    return true;
}

// Writes to out only when the key exists and holds exactly type T. The getters rely on this: they
// pass their default as out, so a missing key or a value of another type returns the default.
template <class T>
static bool Pick(const std::map<std::string, Prefs::Value>& m, const std::string& k, T& out)
{
    auto it = m.find(k);
    if (it == m.end())
        return false;
    if (auto p = std::get_if<T>(&it->second))
    {
        out = *p;
        return true;
    }
    return false;
}

bool Prefs::GetBool(const std::string& key, bool def)
{
    EnsureLoaded();
    Pick(m_values, key, def);
    return def;
}
std::int32_t Prefs::GetInt(const std::string& key, std::int32_t def)
{
    EnsureLoaded();
    Pick(m_values, key, def);
    return def;
}
float Prefs::GetFloat(const std::string& key, float def)
{
    EnsureLoaded();
    Pick(m_values, key, def);
    return def;
}
std::string Prefs::GetString(const std::string& key, const std::string& def)
{
    EnsureLoaded();
    std::string v = def;
    Pick(m_values, key, v);
    return v;
}
Prefs::Bytes Prefs::GetBytes(const std::string& key, const Bytes& def)
{
    EnsureLoaded();
    Bytes v = def;
    Pick(m_values, key, v);
    return v;
}

void Prefs::SetBool(const std::string& key, bool v)
{
    EnsureLoaded();
    // Assigning replaces the stored type along with the value, so a key that held an int is a bool
    // from here on.
    m_values[key] = v;
    Changed();
}
void Prefs::SetInt(const std::string& key, std::int32_t v)
{
    EnsureLoaded();
    m_values[key] = v;
    Changed();
}
void Prefs::SetFloat(const std::string& key, float v)
{
    EnsureLoaded();
    m_values[key] = v;
    Changed();
}
void Prefs::SetString(const std::string& key, const std::string& v)
{
    EnsureLoaded();
    m_values[key] = v;
    Changed();
}
void Prefs::SetBytes(const std::string& key, const Bytes& v)
{
    EnsureLoaded();
    m_values[key] = v;
    Changed();
}

bool Prefs::Has(const std::string& key)
{
    EnsureLoaded();
    return m_values.count(key) != 0;
}

void Prefs::Remove(const std::string& key)
{
    EnsureLoaded();
    if (m_values.erase(key) != 0)
        Changed();
}

// Returns true only once the new file is in place under its final name. On failure the old file
// stays as it was, and m_changed is not cleared, so a pending change is tried again by the next
// FlushIfChanged().
bool Prefs::Flush()
{
    EnsureLoaded();
    const std::string& path = m_path;
    const std::size_t slash = path.rfind('/');
    if (slash != std::string::npos)
        MakeDirs(path.substr(0, slash + 1));
    const std::string tmp = path + ".tmp";
    std::ostringstream out;
    char fbuf[64];
    for (const auto& [key, value] : m_values)
    {
        out << Escape(key) << '\t';
        if (auto b = std::get_if<bool>(&value))
            out << "bool\t" << (*b ? "1" : "0");
        else if (auto i = std::get_if<std::int32_t>(&value))
            out << "int\t" << *i;
        else if (auto f = std::get_if<float>(&value))
        {
            // Nine significant digits are enough to read the same float back; 0.1f is written as
            // 0.100000001.
            std::snprintf(fbuf, sizeof fbuf, "%.9g", static_cast<double>(*f));
            out << "float\t" << fbuf;
        }
        else if (auto s = std::get_if<std::string>(&value))
            out << "string\t" << Escape(*s);
        else if (auto by = std::get_if<Bytes>(&value))
            out << "bytes\t" << ToHex(*by);
        out << '\n';
    }
    const std::string data = out.str();
    std::FILE* f = std::fopen(tmp.c_str(), "wb");
    bool ok = f != nullptr;
    if (ok)
    {
        // The steps run in this order because each covers the next stage: stdio's buffer, the
        // system's cache, then closing. Putting ok last in each condition makes the call happen
        // even after a failure, so the file is closed in every case.
        ok = std::fwrite(data.data(), 1, data.size(), f) == data.size();
        ok = (std::fflush(f) == 0) && ok;
        ok = (::fsync(::fileno(f)) == 0) && ok;
        ok = (std::fclose(f) == 0) && ok;
    }
    if (ok)
        ok = std::rename(tmp.c_str(), path.c_str()) == 0;
    if (!ok)
    {
        // Saved at once, as logging and the calls after it may change errno.
        const int err = errno;
        SysLog::Get().Printf(LogPriority::Error, kTag, "flush to %s failed: %s", path.c_str(),
                             std::strerror(err));
        struct stat st
        {
        };
        if (::lstat(tmp.c_str(), &st) == 0 && !S_ISDIR(st.st_mode))
            std::remove(tmp.c_str());
        ++m_failedFlushes;
        return false;
    }
    m_changed = false;
    ++m_flushes;
    return true;
}

// With nothing to write this counts as success and does not touch the disk.
bool Prefs::FlushIfChanged()
{
    return !m_changed || Flush();
}

// Drops values not yet flushed. The map must be emptied first because LoadFile() does not
// overwrite keys that are already there.
void Prefs::ReloadFromDisk()
{
    m_values.clear();
    m_loaded = true;
    m_changed = false;
    m_path = FilePath();
    LoadFile();
}

} // namespace pf
