/*
 * Picks one language at start-up, copies its record file into memory and answers lookups by text
 * id. Initialize settles the language number; LoadLanguage then fills the slot of that number and
 * maps each id to a record in the copy. GetString reads the slot of the chosen language, so
 * loading another type fills that type's slot without switching the texts. A text pointer taken
 * from a slot lasts until that slot is reloaded or released.
 */
#include "Reference/LanguageRef.h"

#include "UtilFunction/UtilString.h"
#include "pf/Assets.h"
#include "pf/Device.h"
#include "pf/Prefs.h"

#include <cstring>

namespace
{

constexpr const char* kLogTag = "LanguageRef";

constexpr const char* kLanguageCodes[LanguageRef::kLanguageCount] = {
    "en", "zh_cn", "fr", "it", "de", "es", "nl", "ru", "ko", "ja",    "hu",
    "pt", "ar",    "no", "pl", "tr", "uk", "ro", "bg", "th", "zh_tw", "id",
};

// A text that fills its field has no end of its own: end it within the field, after its last
// whole UTF-8 sequence.
void TerminateText(StLanguage& record)
{
    constexpr std::size_t kField = sizeof record.m_szText;
    if (std::memchr(record.m_szText, '\0', kField) != nullptr)
        return;
    // The limit of 1023 keeps one byte of the field free for the zero, so GetString can hand out
    // the field as a C string.
    const std::size_t cut = Korvanta::Util::String::Utf8CutLength(record.m_szText, kField, kField - 1);
    record.m_szText[cut] = '\0';
    pf::SysLog::Get().Printf(pf::LogPriority::Warn, kLogTag,
                             "[LanguageRef]Text %d has no end; cut to %zu bytes", record.m_nID, cut);
}

} // namespace

LanguageRef::~LanguageRef()
{
    Release();
}

void LanguageRef::GetLanguageFileName(unsigned int type, std::string& name)
{
    if (type >= kLanguageCount)
        return;
    name = std::string("language/language_") + kLanguageCodes[type] + ".dat";
}

bool LanguageRef::Initialize()
{
    const int device = pf::DeviceInfo::Get().Language();
    m_nLanguageType =
        (device >= 0 && device < static_cast<int>(kLanguageCount)) ? static_cast<unsigned int>(device) : 0;
    // The default of 22 lies outside the valid range, so without a stored setting the test below
    // fails and the device language stays.
    const std::int32_t stored =
        pf::Prefs::Get().GetInt(kLanguageSettingKey, static_cast<std::int32_t>(kLanguageCount));
    if (stored >= 0 && stored < static_cast<std::int32_t>(kLanguageCount))
        m_nLanguageType = static_cast<unsigned int>(stored);
    return LoadLanguage(m_nLanguageType);
}

bool LanguageRef::LoadLanguage(unsigned int type)
{
    if (type >= kLanguageCount)
        type = 0;
    std::string name;
    GetLanguageFileName(type, name);
    auto bytes = pf::Files::Get().ReadAll(name);
    if (!bytes)
    {
        pf::SysLog::Get().Printf(pf::LogPriority::Error, kLogTag, "[LanguageRef]missing table %s",
                                 name.c_str());
        return false;
    }
    // Must come before the subtraction below: the sizes are unsigned, so a shorter file would wrap
    // round to a huge record count.
    if (bytes->size() < DatFile::kHeaderSize)
    {
        pf::SysLog::Get().Printf(pf::LogPriority::Error, kLogTag,
                                 "[LanguageRef]%s is shorter than its header", name.c_str());
        return false;
    }
    const std::uint8_t* data = bytes->data();
    const StBinaryFileHeader header = DatFile::ReadHeader(data);
    DatFile::WarnOnRecordSize(name, header, sizeof(StLanguage));
    // Unlike the other tables, a short file is read as far as it holds whole records.
    const std::uint64_t present = (bytes->size() - DatFile::kHeaderSize) / sizeof(StLanguage);
    // If the header promises 10 records and 2570 bytes follow it, 2570 / 1028 gives 2: two records
    // are read and the last 514 bytes are ignored.
    const std::uint64_t count = header.m_nRecordCount < present ? header.m_nRecordCount : present;
    if (count < header.m_nRecordCount)
        pf::SysLog::Get().Printf(pf::LogPriority::Error, kLogTag,
                                 "[LanguageRef]short table %s: %zu bytes for %llu records of %zu; read %llu",
                                 name.c_str(), bytes->size(),
                                 static_cast<unsigned long long>(header.m_nRecordCount), sizeof(StLanguage),
                                 static_cast<unsigned long long>(count));

    LanguageSlot& slot = m_slots[type];
    // The slot is first changed here, after the checks that can fail. The map points into
    // pRecords, so the two are emptied together.
    slot.mapText.clear();
    slot.pRecords.reset();
    slot.header = header;
    // A count of 0 still succeeds: the slot stays empty and its lookups give kEmptyString.
    if (count > 0)
    {
        slot.pRecords = std::make_unique<StLanguage[]>(count);
        std::memcpy(slot.pRecords.get(), data + DatFile::kHeaderSize, count * sizeof(StLanguage));
    }
    for (std::uint64_t i = 0; i < count; ++i)
    {
        StLanguage& record = slot.pRecords[i];
        TerminateText(record);
        slot.mapText[record.m_nID] = &record; // the last record of an id wins
    }
    return true;
}

const char* LanguageRef::GetString(int id) const
{
    const LanguageSlot& slot = m_slots[m_nLanguageType < kLanguageCount ? m_nLanguageType : 0];
    auto it = slot.mapText.find(id);
    if (it == slot.mapText.end() || it->second == nullptr)
        return kEmptyString;
    return it->second->m_szText;
}

void LanguageRef::Release()
{
    // Covers all slots, since LoadLanguage may have filled others besides the current one; the
    // chosen language number is kept.
    for (auto& slot : m_slots)
    {
        slot.mapText.clear();
        slot.pRecords.reset();
        slot.header = StBinaryFileHeader{};
    }
}
