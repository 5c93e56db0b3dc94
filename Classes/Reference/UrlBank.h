// Web links by category and language: terms, FAQ and hero videos from "url.json", event
// banners from the server.
#pragma once

#include <rapidjson/document.h>

#include <map>
#include <string>

class UrlBank
{
public:
    enum eUrlCategory : unsigned char
    {
        URL_CATEGORY_UNKNOWN = 0,
        URL_CATEGORY_EVENT_BANNER1 = 1,
        URL_CATEGORY_EVENT_BANNER2 = 2,
        URL_CATEGORY_EVENT_BANNER3 = 3,
        URL_CATEGORY_EVENT_BANNER4 = 4,
        URL_CATEGORY_CHARACTER_YOUTUBE = 5,
        URL_CATEGORY_CLAUSE = 6,
        URL_CATEGORY_FAQ = 7,
    };
    using LinkMap = std::map<int, std::string>; // language type -> link

    // Nesting deeper than this makes "url.json" malformed.
    static constexpr unsigned int kMaxJsonDepth = 32;

    // Reads "url.json" until one read succeeds.
    void Init();
    bool IsLoaded() const { return m_bLoaded; }

    std::string GetCountryClause(int lang) const;
    std::string GetFAQ(int lang) const;
    std::string GetCharacterYoutube(unsigned char hero) const;
    // The link of the language, else the category's English link, else empty.
    std::string Get(eUrlCategory category, int lang) const;

    // Sets one link; an existing link of that language is replaced.
    void AddEventLinks(eUrlCategory category, int lang, const std::string& link);
    // Language name -> link; only when the category has no links yet.
    void AddEventLinks(eUrlCategory category, const rapidjson::Value& links);
    // How many of the four event-banner categories have links.
    int EventBannerCount() const;

    void AddClauseURL(const rapidjson::Value& links);
    void AddFAQURL(const rapidjson::Value& links);
    void AddYoutubeLinks(const rapidjson::Value& links);

    static eUrlCategory GetCategoryTypeByString(const std::string& name);
    static int GetLanguageTypeByString(const std::string& name);

    static UrlBank m_Inst;

private:
    void AddLanguageLinks(LinkMap& map, const rapidjson::Value& links, const char* duplicateFormat);

    std::map<eUrlCategory, LinkMap> m_mapCategoryLinks;
    std::map<unsigned char, std::string> m_mapCharacterYoutube;
    LinkMap m_mapClause;
    LinkMap m_mapFAQ;
    bool m_bLoaded = false;
};
