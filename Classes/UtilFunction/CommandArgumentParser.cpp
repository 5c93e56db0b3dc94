#include "UtilFunction/CommandArgumentParser.h"

#include "UtilFunction/UtilString.h"

namespace Korvanta
{
namespace Util
{
namespace String
{

namespace
{
// Each log line is formatted into a buffer of this size.
constexpr std::size_t kLogLineBufferSize = 123;
} // namespace

void CommandArgumentParser::Load(int argc, char** argv)
{
    m_mapArguments.clear();
    if (argv == nullptr)
        return;
    for (int i = 1; i < argc; ++i)
    {
        if (argv[i] == nullptr)
            continue;
        std::string arg = argv[i];
        RemoveCharacters(arg, '-');
        const std::size_t colon = arg.find(':');
        if (colon == std::string::npos)
            m_mapArguments[arg] = arg;
        else
            m_mapArguments[arg.substr(0, colon)] = arg.substr(colon + 1);
    }
}

bool CommandArgumentParser::IsExistArgument(const std::string& key) const
{
    return m_mapArguments.find(key) != m_mapArguments.end();
}

std::string CommandArgumentParser::GetArgument(const std::string& key) const
{
    auto it = m_mapArguments.find(key);
    return it == m_mapArguments.end() ? std::string() : it->second;
}

std::string CommandArgumentParser::Log() const
{
    std::string all;
    for (const auto& [key, value] : m_mapArguments)
    {
        const std::string line = "[CommandArgumentParser]key:" + key + ", value:" + value + "\n";
        // A long line is cut to what the buffer holds, never inside a UTF-8 sequence.
        all += CutUtf8(line, kLogLineBufferSize - 1);
    }
    return all;
}

} // namespace String
} // namespace Util
} // namespace Korvanta
