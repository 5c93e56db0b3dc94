// Typed key-value store kept in memory and flushed atomically to <writable dir>/prefs.kv.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <variant>
#include <vector>

namespace pf
{

// One store for the whole life of the process: it is taken down after every other service, so what
// the screens store while they go still lands in it, and its file is the one it first read.
class Prefs
{
public:
    static constexpr bool kOutlivesOthers = true;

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

    // Writes the whole store through a temporary file and a rename; false (and an error line) on
    // failure.
    bool Flush();
    // Flushes when something changed since the last load or flush: the application going to the
    // background or ending. True when there was nothing to write.
    bool FlushIfChanged();
    int FlushCount() const { return m_flushes; }
    int FailedFlushCount() const { return m_failedFlushes; }
    // Drops the in-memory entries and reads the file again.
    void ReloadFromDisk();

    // The file under the current writable folder.
    static std::string FilePath();

private:
    void EnsureLoaded();
    bool LoadFile();
    void Changed() { m_changed = true; }

    std::map<std::string, Value> m_values;
    std::string m_path; // fixed at the first load
    bool m_loaded = false;
    bool m_changed = false;
    int m_flushes = 0;
    int m_failedFlushes = 0;
};

} // namespace pf
