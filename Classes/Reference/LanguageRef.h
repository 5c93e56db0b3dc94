// Language texts by numeric id, in the one language chosen at start-up.
#pragma once

#include "Reference/DatFile.h"
#include "Reference/LanguageData.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>

class LanguageRef
{
public:
    static constexpr unsigned int kLanguageCount = 22;
    static constexpr const char* kEmptyString = "Empty String";
    // The stored setting that overrides the device language, read only.
    static constexpr const char* kLanguageSettingKey = "Lang";

    LanguageRef() = default;
    LanguageRef(const LanguageRef&) = delete;
    LanguageRef& operator=(const LanguageRef&) = delete;
    ~LanguageRef();

    // Chooses the stored "Lang" (0-21) or else the device language, then loads its file.
    bool Initialize();
    // Reads the file of type (22 or more: English) into its slot; false, leaving the slot as it
    // was, when the file cannot be read or is too short for its header.
    bool LoadLanguage(unsigned int type);
    // "language/language_" + code + ".dat"; name is left unchanged for a type of 22 or more.
    static void GetLanguageFileName(unsigned int type, std::string& name);
    // Never null: "Empty String" when the current language has no such text.
    const char* GetString(int id) const;
    unsigned int GetLanguageType() const { return m_nLanguageType; }
    void Release();

private:
    struct LanguageSlot
    {
        std::map<std::int32_t, const StLanguage*> mapText;
        std::unique_ptr<StLanguage[]> pRecords;
        StBinaryFileHeader header; // as read
    };

    LanguageSlot m_slots[kLanguageCount];
    unsigned int m_nLanguageType = 0;
};
