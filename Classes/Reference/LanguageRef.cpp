#include "Reference/LanguageRef.h"

#include "UtilFunction/UtilString.h"
#include "pf/Assets.h"
#include "pf/Device.h"
#include "pf/Prefs.h"

#include <cstring>

namespace
{

constexpr const char* kLogTag = "LanguageRef";
constexpr std::size_t kHeaderSize = 24;

constexpr const char* kLanguageCodes[LanguageRef::kLanguageCount] = {
    "en", "zh_cn", "fr", "it", "de", "es", "nl", "ru", "ko", "ja",    "hu",
    "pt", "ar",    "no", "pl", "tr", "uk", "ro", "bg", "th", "zh_tw", "id",
};

std::uint64_t ReadU64(const std::uint8_t* p)
{
    std::uint64_t v = 0;
    for (int i = 7; i >= 0; --i)
        v = (v << 8) | p[i];
    return v;
}

// A text that fills its field has no end of its own: end it within the field, after its last
// whole UTF-8 sequence.
void TerminateText(StLanguage& record)
{
    constexpr std::size_t kField = sizeof record.szText;
    if (std::memchr(record.szText, '\0', kField) != nullptr)
        return;
    const std::size_t cut = Korvanta::Util::String::Utf8CutLength(record.szText, kField, kField - 1);
    record.szText[cut] = '\0';
    pf::SysLog::Get().Printf(pf::LogPriority::Warn, kLogTag,
                             "[LanguageRef]Text %d has no end; cut to %zu bytes", record.nID, cut);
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
        return false;
    if (bytes->size() < kHeaderSize)
    {
        pf::SysLog::Get().Printf(pf::LogPriority::Warn, kLogTag, "[LanguageRef]%s is shorter than its header",
                                 name.c_str());
        return false;
    }
    const std::uint8_t* data = bytes->data();
    std::uint64_t header[3] = {ReadU64(data), ReadU64(data + 8), ReadU64(data + 16)};
    // Only whole records inside the file are read.
    const std::uint64_t present = (bytes->size() - kHeaderSize) / sizeof(StLanguage);
    const std::uint64_t count = header[1] < present ? header[1] : present;

    LanguageSlot& slot = m_slots[type];
    slot.mapText.clear();
    slot.pRecords.reset();
    std::memcpy(slot.header, header, sizeof header);
    if (count > 0)
    {
        slot.pRecords = std::make_unique<StLanguage[]>(count);
        std::memcpy(slot.pRecords.get(), data + kHeaderSize, count * sizeof(StLanguage));
    }
    for (std::uint64_t i = 0; i < count; ++i)
    {
        StLanguage& record = slot.pRecords[i];
        TerminateText(record);
        slot.mapText[record.nID] = &record; // the last record of an id wins
    }
    return true;
}

const char* LanguageRef::GetString(int id) const
{
    const LanguageSlot& slot = m_slots[m_nLanguageType < kLanguageCount ? m_nLanguageType : 0];
    auto it = slot.mapText.find(id);
    if (it == slot.mapText.end() || it->second == nullptr)
        return kEmptyString;
    return it->second->szText;
}

void LanguageRef::Release()
{
    for (auto& slot : m_slots)
    {
        slot.mapText.clear();
        slot.pRecords.reset();
        slot.header[0] = slot.header[1] = slot.header[2] = 0;
    }
}
