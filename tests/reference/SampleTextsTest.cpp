// Every text id the game asks the language table for is in each shipped language: the ids the code
// names (at the lookups, at the calls of the helpers that pass an id on, in any file that can call
// them, in computed ranges), the ids of the layouts and the ids the data tables point at. A lookup
// of a missing id shows "Empty String".
// The scan does not see an id that reaches a lookup kept in a variable, a field or a container (a
// constant or a constant array excepted), through a helper called on an object from another file
// ("popup->ShowNotice(id)"), through a function pointer or a std::function, or as a parameter of
// another type than a whole number (an enumeration); nor ids that come from the server.
#include "BuildSettings.h"
#include "Reference/ReferenceManager.h"
#include "pf/Assets.h"
#include "pf/Device.h"
#include "pf/Prefs.h"
#include "support/LanguageTable.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace
{

namespace fs = std::filesystem;

std::string ReadFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

fs::path SourceRoot()
{
    return fs::path(BuildSettings::kSourceResourcesDir).parent_path();
}

// Where an id was found, for the failure message.
using Sightings = std::map<int, std::set<std::string>>;

// ---- the sources ------------------------------------------------------------------------------

// The code with comments, texts and characters blanked, so that nothing in them reads as code.
std::string CodeOnly(const std::string& text)
{
    std::string out(text.size(), ' ');
    for (std::size_t i = 0; i < text.size(); ++i)
    {
        const char c = text[i];
        if (c == '\n')
            out[i] = '\n';
        else if (c == '/' && i + 1 < text.size() && text[i + 1] == '/')
            while (i + 1 < text.size() && text[i + 1] != '\n')
                ++i;
        else if (c == '/' && i + 1 < text.size() && text[i + 1] == '*')
        {
            i += 2;
            while (i + 1 < text.size() && !(text[i] == '*' && text[i + 1] == '/'))
                out[i] = text[i] == '\n' ? '\n' : ' ', ++i;
            ++i;
        }
        else if (c == '"' || c == '\'')
        {
            out[i] = c;
            for (++i; i < text.size() && text[i] != c; ++i)
                if (text[i] == '\\')
                    ++i;
            if (i < text.size())
                out[i] = c;
        }
        else
            out[i] = c;
    }
    return out;
}

std::string Trim(const std::string& s)
{
    const auto first = s.find_first_not_of(" \t\n");
    if (first == std::string::npos)
        return {};
    std::string t = s.substr(first, s.find_last_not_of(" \t\n") - first + 1);
    // Whitespace runs read as one blank, so a wrapped line compares with its one-line form.
    return std::regex_replace(t, std::regex(R"(\s+)"), " ");
}

// The text between the bracket just before at and its partner.
std::string Inside(const std::string& code, std::size_t at)
{
    int depth = 1;
    std::size_t i = at;
    for (; i < code.size() && depth > 0; ++i)
    {
        if (code[i] == '(' || code[i] == '[' || code[i] == '{')
            ++depth;
        else if (code[i] == ')' || code[i] == ']' || code[i] == '}')
            --depth;
    }
    return code.substr(at, i - 1 - at);
}

std::vector<std::string> TopLevelParts(const std::string& list)
{
    std::vector<std::string> parts(1);
    int depth = 0;
    for (char c : list)
    {
        if (c == '(' || c == '[' || c == '{')
            ++depth;
        else if (c == ')' || c == ']' || c == '}')
            --depth;
        if (c == ',' && depth == 0)
            parts.emplace_back();
        else
            parts.back() += c;
    }
    return parts;
}

// A pair of braces and what opened it: a namespace (named or not), a class, a function (with the
// qualifier of its name, "UICashShop" for UICashShop::Refresh) or any other block.
struct Scope
{
    enum class Kind
    {
        Namespace,
        Anonymous,
        Class,
        Function,
        Block,
    };
    std::size_t open = 0;
    std::size_t close = std::string::npos;
    Kind kind = Kind::Block;
    std::string name;
    std::string function; // a function's own name
};

struct SourceFile
{
    std::string name; // relative to Classes/
    std::string code;
    std::map<std::string, std::vector<int>> constants;
    std::vector<Scope> scopes;            // in the order they open
    std::set<std::string> usedNamespaces; // "using namespace X;"
};

// The last word of a qualified name.
std::string LastName(const std::string& qualified)
{
    const auto colons = qualified.rfind("::");
    return colons == std::string::npos ? qualified : qualified.substr(colons + 2);
}

bool IsWordChar(char c)
{
    return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_';
}

// Where the word stands alone in text, the last time; npos when it does not.
std::size_t LastWord(const std::string& text, const std::string& word)
{
    for (std::size_t at = text.rfind(word); at != std::string::npos;
         at = at == 0 ? std::string::npos : text.rfind(word, at - 1))
        if ((at == 0 || !IsWordChar(text[at - 1])) &&
            (at + word.size() == text.size() || !IsWordChar(text[at + word.size()])))
            return at;
    return std::string::npos;
}

// A name of letters, digits, '_', '~' and "::" from at on (spaces before it skipped).
std::string NameFrom(const std::string& text, std::size_t at)
{
    while (at < text.size() && std::isspace(static_cast<unsigned char>(text[at])))
        ++at;
    std::size_t end = at;
    while (end < text.size() && (IsWordChar(text[end]) || text[end] == ':' || text[end] == '~'))
        ++end;
    return text.substr(at, end - at);
}

// What the words between the last ';', '{' or '}' and a '{' open. Read by hand: this runs at every
// brace of the code.
Scope ScopeOpenedBy(const std::string& head)
{
    static const std::set<std::string> keywords = {"if",    "for",    "while", "switch",
                                                   "catch", "return", "sizeof"};
    Scope scope;
    if (LastWord(head, "enum") != std::string::npos)
        return scope;
    if (const std::size_t at = LastWord(head, "namespace"); at != std::string::npos)
    {
        const std::string name = NameFrom(head, at + 9);
        if (Trim(head.substr(at + 9)) == name)
        {
            scope.kind = name.empty() ? Scope::Kind::Anonymous : Scope::Kind::Namespace;
            scope.name = name;
            return scope;
        }
    }
    const std::size_t bracket = head.find('(');
    for (const char* word : {"class", "struct", "union"})
        if (const std::size_t at = LastWord(head, word);
            at != std::string::npos && bracket == std::string::npos)
        {
            scope.kind = Scope::Kind::Class;
            scope.name = NameFrom(head, at + std::string(word).size());
            return scope;
        }
    // A function's head: the name before the first bracket (a lambda's has none).
    if (bracket == std::string::npos || head.find('[') != std::string::npos)
        return scope;
    std::size_t end = bracket;
    while (end > 0 && std::isspace(static_cast<unsigned char>(head[end - 1])))
        --end;
    std::size_t start = end;
    while (start > 0 && (IsWordChar(head[start - 1]) || head[start - 1] == ':' || head[start - 1] == '~'))
        --start;
    const std::string name = head.substr(start, end - start);
    if (name.empty() || keywords.count(name) != 0)
        return scope;
    scope.kind = Scope::Kind::Function;
    const auto colons = name.rfind("::");
    scope.name = colons == std::string::npos ? std::string() : name.substr(0, colons);
    scope.function = LastName(name);
    return scope;
}

void ReadScopes(SourceFile& file)
{
    const std::string& code = file.code;
    std::vector<std::size_t> open;
    std::size_t from = 0;
    for (std::size_t i = 0; i < code.size(); ++i)
    {
        const char c = code[i];
        if (c == '{')
        {
            Scope scope = ScopeOpenedBy(code.substr(from, i - from));
            scope.open = i;
            open.push_back(file.scopes.size());
            file.scopes.push_back(scope);
        }
        else if (c == '}' && !open.empty())
        {
            file.scopes[open.back()].close = i;
            open.pop_back();
        }
        if (c == '{' || c == '}' || c == ';')
            from = i + 1;
    }
    for (std::size_t at = code.find("using namespace "); at != std::string::npos;
         at = code.find("using namespace ", at + 1))
        file.usedNamespaces.insert(LastName(NameFrom(code, at + 16)));
}

// The scopes around a place of the file, outermost first.
std::vector<const Scope*> ScopesAt(const SourceFile& file, std::size_t at)
{
    std::vector<const Scope*> around;
    for (const Scope& scope : file.scopes)
        if (scope.open < at && at < scope.close)
            around.push_back(&scope);
    return around;
}

// True when code at this place sees the names of the namespace or class: inside it, inside a
// function of it, or under "using namespace".
bool InScopeOf(const SourceFile& file, std::size_t at, const std::string& scope)
{
    if (file.usedNamespaces.count(scope) != 0)
        return true;
    for (const Scope* s : ScopesAt(file, at))
        if (s->kind == Scope::Kind::Namespace || s->kind == Scope::Kind::Class ||
            s->kind == Scope::Kind::Function)
            if (("::" + s->name + "::").find("::" + scope + "::") != std::string::npos)
                return true;
    return false;
}

// True when the call at nameAt (the name's first letter) in another file than the helper's reaches
// the helper of that namespace or class (none: of no namespace): named with the scope
// ("UIEventAlert::Show("), or by its name alone where the scope's names are seen. A call through an
// object ("a.Show(", "a->Show(") is taken for another class's.
bool CallReaches(const SourceFile& file, std::size_t nameAt, const std::string& scope,
                 const std::string& name)
{
    const std::string& code = file.code;
    std::size_t end = nameAt;
    while (end > 0 && std::isspace(static_cast<unsigned char>(code[end - 1])))
        --end;
    if (end >= 2 && code.compare(end - 2, 2, "::") == 0)
    {
        std::size_t start = end - 2;
        while (start > 0 && std::isspace(static_cast<unsigned char>(code[start - 1])))
            --start;
        std::size_t word = start;
        while (word > 0 && IsWordChar(code[word - 1]))
            --word;
        return code.substr(word, start - word) == scope;
    }
    if ((end >= 1 && code[end - 1] == '.') || (end >= 2 && code.compare(end - 2, 2, "->") == 0))
        return false;
    if (!scope.empty())
        return InScopeOf(file, nameAt, scope);
    // A function of no namespace is any file's, unless the file writes one of that name itself.
    for (const Scope& s : file.scopes)
        if (s.kind == Scope::Kind::Function && s.function == name && s.name.empty())
            return false;
    return true;
}

// Whole-number constants and constant arrays by name: "constexpr int kX = 5;", "kX[] = {1, 2}".
void ReadConstants(SourceFile& file, std::map<std::string, std::vector<int>>& everywhere)
{
    static const std::regex definition(
        R"(\b(?:constexpr|const)\s+(?:(?:static|const|inline)\s+)*(?:int|unsigned(?:\s+int)?|std::u?int(?:8|16|32)_t|short|long)\s+(k[A-Z]\w*)\s*(\[[^\]]*\])?\s*=\s*(\{[^}]*\}|[^;,{}]+))");
    static const std::regex number(R"((?:^|[^\w.])(\d+)(?![\w.]))");
    for (std::size_t at = file.code.find("const"); at != std::string::npos;
         at = file.code.find("const", at + 5))
    {
        const std::string statement = file.code.substr(at, file.code.find(';', at) - at + 1);
        std::smatch m;
        if (!std::regex_search(statement, m, definition) || m.position(0) != 0)
            continue;
        const std::string value = Trim(m[3].str());
        std::vector<int> values;
        if (value.front() == '{')
            for (auto it = std::sregex_iterator(value.begin(), value.end(), number);
                 it != std::sregex_iterator(); ++it)
                values.push_back(std::stoi((*it)[1].str()));
        else if (std::regex_match(value, std::regex(R"(\d+)")))
            values.push_back(std::stoi(value));
        else
            continue;
        file.constants[m[1].str()] = values;
        auto& all = everywhere[m[1].str()];
        all.insert(all.end(), values.begin(), values.end());
    }
}

// A text id worked out at run time, and the ids it can take.
struct ComputedRange
{
    const char* file;
    const char* expression;
    int first;
    int last;
};

// Each computed id the code looks up, with its range as the code bounds it.
constexpr ComputedRange kComputedRanges[] = {
    {"UI/Lobby/SmallTownPopups.cpp", "1100000 + m_btHero", 1100001, 1100027}, // heroes 1-27
    {"UtilFunction/UtilGUI.cpp", "60001 + country", 60001, 60182},            // the 182 countries
    {"UI/Game/GameEnd/BattleRoyalGameEndUI.cpp", "kCommentTextBase + rank", 10001, 10100}, // ranks 1-100
    {"UI/Ranking/League/LeagueMatchGuideUI.cpp", "kFirstPageText + i", 300, 306},          // its 7 pages
    {"UI/Ranking/UIPopupLobbyMedal.cpp", "kMedalNameText + index", 40001, 40058},          // the 58 medals
    {"UI/Ranking/UIPopupLobbyMedal.cpp", "kLeagueMedalNameText + static_cast<int>(m_uSheetIndex % 7)", 49001,
     49007},
    {"UI/Shop/UIEquipShop.cpp", "kModeText + mode", 505, 506}, // all items, owned items
    {"UI/Shop/UIEquipShop.cpp", "kModeText + m_byMode", 505, 506},
    {"Social/CMobileStringFilter.cpp", "10001 + r", 10001, 10100},              // rand() % 100
    {"Ranking/LeagueMatchUtil.cpp", "kFirstRegionText + region - 1", 275, 279}, // the 5 regions
};

class SourceScan
{
public:
    SourceScan()
    {
        const fs::path root = SourceRoot() / "Classes";
        for (const auto& entry : fs::recursive_directory_iterator(root))
        {
            const auto ext = entry.path().extension();
            if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".h"))
                continue;
            SourceFile file;
            file.name = fs::relative(entry.path(), root).generic_string();
            file.code = CodeOnly(ReadFile(entry.path()));
            ReadConstants(file, m_everywhere);
            ReadScopes(file);
            m_files.push_back(std::move(file));
        }
        for (const SourceFile& file : m_files)
            for (std::size_t at = file.code.find("Language.GetString("); at != std::string::npos;
                 at = file.code.find("Language.GetString(", at + 1))
            {
                const std::size_t open = at + std::string("Language.GetString(").size();
                TakeArgument(file, Inside(file.code, open), open, file.name);
            }
    }

    Sightings ids;
    std::vector<std::string> problems;
    std::set<std::string> computedSeen; // "file|expression"

private:
    // An argument that is a text id, the branches of a choice, or a parameter that a helper passes on.
    void TakeArgument(const SourceFile& file, const std::string& argument, std::size_t at,
                      const std::string& where)
    {
        std::string e = Trim(argument);
        const std::size_t question = e.find(" ? ");
        if (question != std::string::npos)
        {
            std::string branches = e.substr(question + 3);
            const std::size_t colon = branches.find(" : ");
            TakeArgument(file, branches.substr(0, colon), at, where);
            if (colon != std::string::npos)
                TakeArgument(file, branches.substr(colon + 3), at, where);
            return;
        }
        static const std::regex cast(R"(^static_cast<[\w:]+>\((.*)\)$)");
        std::smatch m;
        if (std::regex_match(e, m, cast))
            e = Trim(m[1].str());
        if (e.find('"') != std::string::npos)
            return; // a text, not an id
        static const std::regex literal(R"(\d+)");
        static const std::regex constant(R"((?:\w+::)*(k[A-Z]\w*)(?:\[[^\]]*\])?)");
        static const std::regex parameter(R"([a-z]\w*)");
        if (std::regex_match(e, literal))
            ids[std::stoi(e)].insert(where);
        else if (std::regex_match(e, m, constant))
            TakeConstant(file, m[1].str(), where);
        else if (std::regex_replace(e, std::regex("->"), ".").find_first_of("+-") != std::string::npos)
            TakeComputed(file, e);
        else if (std::regex_match(e, parameter))
            TakeCallers(file, e, at);
        // Anything else (a field, a call) is an id from data or from the server.
    }

    void TakeConstant(const SourceFile& file, const std::string& name, const std::string& where)
    {
        auto it = file.constants.find(name);
        const std::vector<int>* values = it != file.constants.end() ? &it->second : nullptr;
        if (values == nullptr)
            if (auto g = m_everywhere.find(name); g != m_everywhere.end())
                values = &g->second;
        if (values == nullptr)
        {
            problems.push_back(where + ": text id constant " + name + " has no whole-number value");
            return;
        }
        for (int v : *values)
            ids[v].insert(where);
    }

    void TakeComputed(const SourceFile& file, const std::string& expression)
    {
        for (const ComputedRange& range : kComputedRanges)
            if (file.name == range.file && expression == range.expression)
            {
                computedSeen.insert(file.name + "|" + expression);
                for (int id = range.first; id <= range.last; ++id)
                    ids[id].insert(file.name + " (" + expression + ")");
                return;
            }
        problems.push_back(file.name + ": computed text id \"" + expression +
                           "\" has no range in kComputedRanges");
    }

    // A helper's parameter looked up as a text id: the ids are those its callers pass. They are
    // followed in the helper's own file and, unless it is the file's own (a lambda, in a nameless
    // namespace, static, or inside a function), in every file that can name it: by its qualified
    // name anywhere, or by its name alone inside its namespace or class.
    void TakeCallers(const SourceFile& file, const std::string& param, std::size_t at)
    {
        const std::size_t from = at > 4000 ? at - 4000 : 0;
        const std::string before = file.code.substr(from, at - from);
        // The nearest function or lambda head before: the helper, when its parameter list declares it.
        static const std::regex head(
            R"(((?:\w+::)*\w+)\s*(=\s*\[[^\]]*\]\s*)?\(([^;{}()]*)\)\s*(?:const\s*)?(?:override\s*)?(?:->\s*[\w:<>*&]+\s*)?\{)");
        static const std::set<std::string> keywords = {"if", "for", "while", "switch", "catch", "return"};
        std::string name;
        std::string params;
        bool lambda = false;
        std::size_t headAt = 0;
        for (auto it = std::sregex_iterator(before.begin(), before.end(), head); it != std::sregex_iterator();
             ++it)
            if (keywords.count((*it)[1].str()) == 0)
            {
                name = (*it)[1].str(), params = (*it)[3].str();
                lambda = (*it)[2].matched;
                headAt = from + static_cast<std::size_t>(it->position(0));
            }
        int index = -1;
        const auto list = TopLevelParts(params);
        for (std::size_t i = 0; i < list.size(); ++i)
            if (std::regex_search(Trim(list[i].substr(0, list[i].find('='))),
                                  std::regex("\\b" + param + "$")))
                index = static_cast<int>(i);
        if (index < 0)
            return;
        // A text id is a whole number; a parameter of another type carries no id on.
        static const std::regex wholeNumber(
            R"(^(?:const\s+)?(?:(?:unsigned|signed)\s+)?(?:int|short|long|unsigned|(?:std::)?u?int(?:8|16|32|64)_t)\s+\w+$)");
        const std::string& declared = list[static_cast<std::size_t>(index)];
        if (!std::regex_match(Trim(declared.substr(0, declared.find('='))), wholeNumber))
            return;

        // Where the helper can be called from: its name's qualifier, else the namespace or class
        // it is written in.
        std::string scope;
        bool own = lambda;
        const std::vector<const Scope*> around = ScopesAt(file, headAt);
        for (const Scope* s : around)
        {
            if (s->kind == Scope::Kind::Namespace || s->kind == Scope::Kind::Class)
                scope = LastName(s->name);
            else
                own = true;
        }
        if (const auto colons = name.rfind("::"); colons != std::string::npos)
        {
            scope = LastName(name.substr(0, colons));
            name = name.substr(colons + 2);
        }
        static const std::regex staticHead(R"(\bstatic\s+[\w:<>*&\s]*$)");
        const bool member = !around.empty() && around.back()->kind == Scope::Kind::Class;
        const std::size_t lead = std::min<std::size_t>(headAt, 200);
        if (!member && scope.empty() && std::regex_search(file.code.substr(headAt - lead, lead), staticHead))
            own = true;

        const std::string key = file.name + "|" + name + "|" + std::to_string(index);
        if (!m_helpers.insert(key).second)
            return;
        for (const SourceFile& caller : m_files)
        {
            const bool same = caller.name == file.name;
            if (!same && own)
                continue;
            for (std::size_t nameAt = caller.code.find(name); nameAt != std::string::npos;
                 nameAt = caller.code.find(name, nameAt + 1))
            {
                // The name as a word, then its bracket.
                std::size_t open = nameAt + name.size();
                while (open < caller.code.size() &&
                       std::isspace(static_cast<unsigned char>(caller.code[open])))
                    ++open;
                if ((nameAt > 0 && IsWordChar(caller.code[nameAt - 1])) || open >= caller.code.size() ||
                    caller.code[open] != '(')
                    continue;
                ++open;
                if (!same && !CallReaches(caller, nameAt, scope, name))
                    continue;
                const auto args = TopLevelParts(Inside(caller.code, open));
                if (static_cast<int>(args.size()) > index)
                    TakeArgument(caller, args[static_cast<std::size_t>(index)], open,
                                 caller.name + ":" + name);
            }
        }
    }

    std::vector<SourceFile> m_files;
    std::map<std::string, std::vector<int>> m_everywhere;
    std::set<std::string> m_helpers;
};

// ---- the content ------------------------------------------------------------------------------

// The ids of the layouts' language labels.
Sightings LayoutIds()
{
    Sightings ids;
    static const std::regex number(R"re("ConvertedLanguageNumber"\s*:\s*(\d+))re");
    for (const auto& entry : fs::directory_iterator(fs::path(BuildSettings::kSourceResourcesDir) / "ui_json"))
    {
        const std::string text = ReadFile(entry.path());
        for (auto it = std::sregex_iterator(text.begin(), text.end(), number); it != std::sregex_iterator();
             ++it)
            ids[std::stoi((*it)[1].str())].insert(entry.path().filename().string());
    }
    return ids;
}

// The table sources split into words, a quoted text being one word; "\" at a line's end goes on.
std::vector<std::vector<std::string>> TableLines(const std::string& text)
{
    std::vector<std::vector<std::string>> lines(1);
    std::string word;
    bool quoted = false;
    bool inWord = false;
    for (std::size_t i = 0; i < text.size(); ++i)
    {
        const char c = text[i];
        if (quoted)
        {
            if (c == '\\' && i + 1 < text.size())
                word += text[++i];
            else if (c == '"')
                quoted = false;
            else
                word += c;
            continue;
        }
        if (c == '"')
        {
            quoted = inWord = true;
        }
        else if (c == '#')
        {
            while (i + 1 < text.size() && text[i + 1] != '\n')
                ++i;
        }
        else if (c == '\\' && i + 1 < text.size() && text[i + 1] == '\n')
        {
            ++i;
        }
        else if (std::isspace(static_cast<unsigned char>(c)))
        {
            if (inWord)
                lines.back().push_back(word);
            word.clear();
            inWord = false;
            if (c == '\n')
                lines.emplace_back();
        }
        else
        {
            word += c;
            inWord = true;
        }
    }
    if (inWord)
        lines.back().push_back(word);
    return lines;
}

// The ids of every whole-number column of the data tables named for a text ("m_nDescTextID"),
// 0 being none.
Sightings TableIds(std::vector<std::string>& problems)
{
    Sightings ids;
    for (const auto& entry : fs::directory_iterator(fs::path(BuildSettings::kSourceResourcesDir) / "tables"))
    {
        if (entry.path().extension() != ".tbl")
            continue;
        const std::string table = entry.path().filename().string();
        std::vector<std::string> columns;
        std::vector<std::size_t> textColumns;
        for (const auto& words : TableLines(ReadFile(entry.path())))
        {
            if (words.empty() || words[0] == "layout")
                continue;
            if (words[0] == "columns")
            {
                columns.assign(words.begin() + 1, words.end());
                textColumns.clear();
                for (std::size_t c = 0; c < columns.size(); ++c)
                    if ((columns[c].rfind("m_n", 0) == 0 || columns[c].rfind("m_u", 0) == 0) &&
                        columns[c].find("Text") != std::string::npos)
                        textColumns.push_back(c);
                continue;
            }
            if (textColumns.empty())
                continue;
            if (words.size() != columns.size())
            {
                problems.push_back(table + ": a row of " + std::to_string(words.size()) + " values for " +
                                   std::to_string(columns.size()) + " columns");
                continue;
            }
            for (std::size_t c : textColumns)
                if (const int id = std::stoi(words[c]); id != 0)
                    ids[id].insert(table + " " + columns[c] + " of row " + words[0]);
        }
    }
    return ids;
}

class SampleTextsTest : public testsupport::SampleLanguageTables
{
protected:
    SampleTextsTest() : SampleLanguageTables("sampletexts") {}

    // Each id that reads "Empty String" in English or Spanish, with where it was found.
    static void ExpectEveryLanguageHolds(const Sightings& ids)
    {
        for (int language : {0, 5})
        {
            pf::Prefs::Get().SetInt("Lang", language);
            ASSERT_TRUE(ReferenceManager::Language.Initialize()) << language;
            for (const auto& [id, places] : ids)
            {
                std::string where;
                for (const auto& place : places)
                    where += "\n  " + place;
                EXPECT_STRNE(ReferenceManager::Language.GetString(id), "Empty String")
                    << "text " << id << " in language " << language << ", asked for by:" << where;
            }
        }
    }
};

TEST_F(SampleTextsTest, EveryTextIdTheCodeNamesIsInEachLanguage)
{
    const SourceScan scan;
    for (const auto& problem : scan.problems)
        ADD_FAILURE() << problem;
    for (const ComputedRange& range : kComputedRanges)
        EXPECT_EQ(scan.computedSeen.count(std::string(range.file) + "|" + range.expression), 1u)
            << "no lookup of " << range.expression << " in " << range.file << " any more";
    // The scan finds the lookups at all: the title's lost-server text, a country, a helper's id, an
    // id handed to another file's helper (the clan-joined alert).
    EXPECT_EQ(scan.ids.count(191), 1u);
    EXPECT_EQ(scan.ids.count(60182), 1u);
    EXPECT_EQ(scan.ids.count(90004), 1u);
    EXPECT_EQ(scan.ids.count(90041), 1u);
    ExpectEveryLanguageHolds(scan.ids);
}

TEST_F(SampleTextsTest, EveryTextIdOfTheLayoutsAndTablesIsInEachLanguage)
{
    std::vector<std::string> problems;
    Sightings ids = LayoutIds();
    ASSERT_FALSE(ids.empty());
    const Sightings tables = TableIds(problems);
    for (const auto& problem : problems)
        ADD_FAILURE() << problem;
    // The cash shop's descriptions are among them.
    EXPECT_EQ(tables.count(6302), 1u);
    for (const auto& [id, places] : tables)
        ids[id].insert(places.begin(), places.end());
    ExpectEveryLanguageHolds(ids);
}

} // namespace
