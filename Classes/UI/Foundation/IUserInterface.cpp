/*
 * Keeps the displayed state of a window and fills its name registry from layout JSON. A file and a
 * text in memory both end in LoadDocument, which takes over the parser's nodes. The registries
 * hold plain pointers, so a name stays usable only while the widget tree or the held list keeps
 * its node alive.
 */
#include "UI/Foundation/IUserInterface.h"

#include "Common/AssertLog.h"
#include "UI/Foundation/UIJsonParser.h"

IUserInterface::IUserInterface() = default;

IUserInterface::~IUserInterface()
{
    m_mapKeyRegistry.clear();
    m_mapNameRegistry.clear();
}

void IUserInterface::Show(bool refresh)
{
    if (refresh)
        Refresh();
    // A window that is not initialised still gets the Refresh above but stays hidden, so a caller
    // has to read IsDisplayed afterwards to learn whether it opened.
    if (m_bDisplayed || !m_bInitialized)
        return;
    m_bDisplayed = true;
    setVisible(true);
}

void IUserInterface::Hide()
{
    if (!m_bDisplayed)
        return;
    m_bDisplayed = false;
    setVisible(false);
}

void IUserInterface::Toggle()
{
    if (IsDisplayed())
        Hide();
    else
        Show(true);
}

void IUserInterface::onBackKeyRelease(CommonScene* /*screen*/)
{
    Hide();
}

void IUserInterface::LoadJsonFile(std::string fileName)
{
    if (const auto document = UIJsonParser::ReadLayoutFile(fileName))
        LoadDocument(*document);
}

void IUserInterface::LoadJsonData(const char* data, std::size_t length)
{
    rapidjson::Document document;
    std::string why;
    if (!UIJsonParser::ParseLayout(data, length, document, &why))
        UIJsonParser::LogBadLayout("text", why);
    else if (!document.IsObject())
        UIJsonParser::LogBadLayout("text", UIJsonParser::kNotAnObject);
    else
        LoadDocument(document);
}

void IUserInterface::LoadDocument(const rapidjson::Value& document)
{
    if (!document.IsObject())
        return;
    UIJsonParser::NodeMap& created = UIJsonParser::LoadAllUI(document, this);
    m_mapNameRegistry = std::move(created);
    // A moved-from map has unspecified content, and this one is reached by reference and outlives
    // the call, so it is emptied explicitly.
    created.clear();
    // Released only now that the names are replaced, so no name still leads to a node dropped
    // here.
    m_vecHeldNodes.clear();
    for (const auto& entry : m_mapNameRegistry)
        if (entry.second && !entry.second->getParent())
            m_vecHeldNodes.emplace_back(entry.second);
}

void IUserInterface::LogMissingName(std::string_view name, int line)
{
    if (line == 76)
        AssertLog::Line(kTemplateSource, "Get", line, std::string(name).c_str());
    else
        LogKey(line);
}

void IUserInterface::LogKey(int line)
{
    AssertLog::Line(kTemplateSource, "Get", line);
}

void IUserInterface::LogWrongKind(const std::string& what)
{
    AssertLog::Line(kTemplateSource, "Get", 84, (what + " is of another widget kind").c_str());
}
