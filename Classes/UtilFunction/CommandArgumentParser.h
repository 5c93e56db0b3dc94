// Parser of command-line arguments written as key:value.
#pragma once

#include <map>
#include <string>

namespace Korvanta
{
namespace Util
{
namespace String
{

class CommandArgumentParser
{
public:
    // Empties the map, then reads argv[1] .. argv[argc - 1]: every '-' is dropped, the text before
    // the first ':' is the key and the rest the value; without ':' the whole argument is both.
    // A later argument with the same key replaces the earlier value.
    void Load(int argc, char** argv);
    bool IsExistArgument(const std::string& key) const;
    // The value of the key, or an empty text.
    std::string GetArgument(const std::string& key) const;
    // One line per entry, in key order.
    std::string Log() const;

private:
    std::map<std::string, std::string> m_mapArguments;
};

} // namespace String
} // namespace Util
} // namespace Korvanta
