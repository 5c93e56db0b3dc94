/*
 * Replaces text that contains a word from the chat filter table, which is read afresh on every
 * check, so no copy of the words is kept here. ExecuteFilter asks CheckFiltering first and chooses
 * a replacement by text type only on a hit; CheckFiltering compares byte by byte through
 * CharacterCheck. SpecialCharacterCheck stands apart: neither of them calls it, so a caller that
 * wants punctuation gone before matching has to strip it first.
 */
#include "Social/CMobileStringFilter.h"

#include "Reference/ReferenceManager.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

CMobileStringFilter* CMobileStringFilter::instance_ = nullptr;

CMobileStringFilter* CMobileStringFilter::GetInstance()
{
    if (instance_ == nullptr)
    {
        instance_ = new CMobileStringFilter();
        std::atexit(&CMobileStringFilter::Destroy);
    }
    return instance_;
}

void CMobileStringFilter::Destroy()
{
    delete instance_;
    instance_ = nullptr;
}

bool CMobileStringFilter::CharacterCheck(wchar_t a, wchar_t b)
{
    auto fold = [](wchar_t c) { return c >= 65 && c <= 90 ? static_cast<wchar_t>(c + 32) : c; };
    return fold(a) == fold(b);
}

bool CMobileStringFilter::CheckFiltering(const std::string& text) const
{
    const CChattingFilterRef& table = ReferenceManager::ChattingFilter;
    const std::size_t length = text.size();
    const int n = table.GetFilterNum();
    for (int id = 0; id < n; ++id)
    {
        const StChattingFilterData* record = table.GetFilterData(id);
        if (record == nullptr)
            continue;
        // The word field is fixed-size: a word filling it has no terminator of its own.
        const char* word = record->m_szWord;
        const std::size_t wordLength = strnlen(word, sizeof record->m_szWord);
        if (wordLength == 0)
            continue;
        // Written as a sum because both sizes are unsigned: length - wordLength would wrap for a
        // text shorter than the word. A 3-byte word in a 5-byte text is tried at j = 0, 1 and 2.
        for (std::size_t j = 0; j + wordLength <= length; ++j)
        {
            std::size_t k = 0;
            while (k < wordLength &&
                   CharacterCheck(static_cast<signed char>(word[k]), static_cast<signed char>(text[j + k])))
                ++k;
            if (k == wordLength)
                return true;
        }
    }
    return false;
}

void CMobileStringFilter::ExecuteFilter(const std::string& in, std::string& out, FilterType type) const
{
    if (type == FILTER_NONE || !CheckFiltering(in))
    {
        out = in;
        return;
    }
    if (type >= 4 && type <= 9)
    {
        out = kAlertMarker;
        return;
    }
    if (type == FILTER_CHAT)
    {
        const int r = std::rand() % 100;
        static constexpr int kRedrawn[] = {1, 2, 19, 30, 37, 40, 42, 52, 63, 85, 89};
        const bool redrawn = std::find(std::begin(kRedrawn), std::end(kRedrawn), r) != std::end(kRedrawn);
        const char* line = ReferenceManager::Language.GetString(redrawn ? 10075 : 10001 + r);
        out = line != nullptr ? line : "";
        return;
    }
    if (type == FILTER_NAME)
        out = kNameReplacement;
}

void CMobileStringFilter::SpecialCharacterCheck(std::string& text)
{
    for (char c : {'!', ',', '@', ';', '"', '1', '.'})
        text.erase(std::remove(text.begin(), text.end(), c), text.end());
}
