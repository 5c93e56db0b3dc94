// The forbidden-word filter every text one player writes for others passes through. It holds no words of
// its own: it reads the chat filter table.
#pragma once

#include <string>

class CMobileStringFilter
{
public:
    // The kind of text, which decides what replaces a text holding a forbidden word.
    enum FilterType : int
    {
        FILTER_NONE = 0,
        FILTER_CHAT = 1,     // a canned chat line
        FILTER_NAME = 2,     // "NICKNAME"
        FILTER_UNUSED3 = 3,  // output left as it was
        FILTER_NICKNAME = 4, // "InvokeAlertPopUp" from here to 9
        FILTER_CLAN_INTRO = 5,
        FILTER_CLAN_NAME = 6,
    };

    static constexpr const char* kAlertMarker = "InvokeAlertPopUp";
    static constexpr const char* kNameReplacement = "NICKNAME";

    // The process-wide instance, made on first use and deleted at exit.
    static CMobileStringFilter* instance_;
    static CMobileStringFilter* GetInstance();
    static void Destroy();

    // Equal after folding ASCII capitals; bytes above 0x7F arrive negative and only match themselves.
    static bool CharacterCheck(wchar_t a, wchar_t b);
    // True when the text holds a forbidden word anywhere (a plain substring search).
    bool CheckFiltering(const std::string& text) const;
    // The text to use in place of in; in and out must be distinct strings.
    void ExecuteFilter(const std::string& in, std::string& out, FilterType type) const;
    // Removes ! , @ ; " 1 . in place.
    static void SpecialCharacterCheck(std::string& text);
};
