// Typed key-value store kept in memory and flushed atomically to <writable dir>/prefs.kv.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <variant>
#include <vector>

namespace pf
{

class Prefs
{
public:
    using Bytes = std::vector<std::uint8_t>;
    using Value = std::variant<bool, std::int32_t, float, std::string, Bytes>;

    static Prefs& Get();

    // A missing key, or one stored with another type, gives the caller's default.
    bool GetBool(const std::string& key, bool def = false);
    std::int32_t GetInt(const std::string& key, std::int32_t def = 0);
    float GetFloat(const std::string& key, float def = 0.0f);
    std::string GetString(const std::string& key, const std::string& def = "");
    Bytes GetBytes(const std::string& key, const Bytes& def = {});

    void SetBool(const std::string& key, bool v);
    void SetInt(const std::string& key, std::int32_t v);
    void SetFloat(const std::string& key, float v);
    void SetString(const std::string& key, const std::string& v);
    void SetBytes(const std::string& key, const Bytes& v);

    bool Has(const std::string& key);
    void Remove(const std::string& key);

    // Writes the whole store through a temporary file and a rename; false (and a log line) on failure.
    bool Flush();
    int FlushCount() const { return m_flushes; }
    // Drops the in-memory entries and reads the file again.
    void ReloadFromDisk();

    static std::string FilePath();

private:
    void EnsureLoaded();
    bool LoadFile();

    std::map<std::string, Value> m_values;
    bool m_loaded = false;
    int m_flushes = 0;
};

} // namespace pf
