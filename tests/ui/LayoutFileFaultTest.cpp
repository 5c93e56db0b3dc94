// A broken layout file on the road the game reads it: the match-end window is made from a copy of
// the built content whose layout is cut, removed, holds a NUL byte or nests too deep. The window
// still comes into being without its layout, and the first error line of the log names the file
// and what is wrong with it, once.
#include "UI/Foundation/UIFactory.h"
#include "UI/Foundation/UIJsonParser.h"
#include "UI/Game/GameEnd/UIGameEndNormal.h"

#include "BuildSettings.h"
#include "support/ParamNames.h"
#include "support/TempDir.h"

#include "pf/Assets.h"
#include "pf/Device.h"
#include "pf/Widgets.h"
#include "pf/test/Rig.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace
{

constexpr const char* kLayout = "ui_json/GameEnd.json";

std::string Bad(const std::string& why)
{
    return std::string("[UIJsonParser]bad layout ") + kLayout + ": " + why;
}

// The layout with one more member that holds `arrays` arrays inside each other, just inside the
// root: the deepest of them is level arrays + 1.
std::string Nested(const std::string& intact, int arrays)
{
    const std::string member = "\"Deep\": " + std::string(arrays, '[') + std::string(arrays, ']') + ", ";
    return intact.substr(0, 1) + member + intact.substr(1);
}

// Where the array of level 65 opens in Nested(intact, 64).
std::size_t SixtyFifthLevel()
{
    return std::string("{\"Deep\": ").size() + 63;
}

struct LayoutFault
{
    const char* name;
    // The file made from the intact one; none removes it.
    std::optional<std::string> (*make)(const std::string& intact);
    // The start of the one error line about the file (mostly all of it); empty when the file reads.
    std::string (*line)(const std::string& intact);
};

void PrintTo(const LayoutFault& fault, std::ostream* os)
{
    *os << fault.name;
}

const LayoutFault kFaults[] = {
    {"intact", [](const std::string& intact) -> std::optional<std::string> { return intact; },
     [](const std::string&) { return std::string(); }},
    {"cut in half",
     [](const std::string& intact) -> std::optional<std::string>
     { return intact.substr(0, intact.size() / 2); },
     [](const std::string& intact)
     {
         // The reader's own words follow, and they depend on where the cut falls.
         return Bad("not JSON at offset " + std::to_string(intact.size() / 2) + ": ");
     }},
    {"removed", [](const std::string&) -> std::optional<std::string> { return std::nullopt; },
     [](const std::string&) { return std::string("[UIJsonParser]missing layout ") + kLayout; }},
    {"one NUL byte",
     [](const std::string& intact) -> std::optional<std::string>
     {
         std::string text = intact;
         text[text.size() / 2] = '\0';
         return text;
     },
     [](const std::string& intact)
     { return Bad("a NUL byte at offset " + std::to_string(intact.size() / 2)); }},
    {"nested 65 deep",
     [](const std::string& intact) -> std::optional<std::string> { return Nested(intact, 64); },
     [](const std::string&)
     { return Bad("nested deeper than 64 levels at offset " + std::to_string(SixtyFifthLevel())); }},
    {"nested 64 deep",
     [](const std::string& intact) -> std::optional<std::string> { return Nested(intact, 63); },
     [](const std::string&) { return std::string(); }},
    {"an array at the root",
     [](const std::string& intact) -> std::optional<std::string> { return "[" + intact + "]"; },
     [](const std::string&) { return Bad("the root is not an object"); }},
};

class LayoutFileFaultTest : public ::testing::TestWithParam<LayoutFault>
{
protected:
    // A copy of the built content as the only search roots, as the host reads a content folder.
    void SetUp() override
    {
        ASSERT_TRUE(content.Ok());
        std::error_code ec;
        std::filesystem::copy(BuildSettings::kBuildResourcesDir, content.Path(),
                              std::filesystem::copy_options::recursive, ec);
        ASSERT_FALSE(ec) << ec.message();
        std::ifstream in(content.File(kLayout), std::ios::binary);
        intact.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        ASSERT_GT(intact.size(), 2u);
        ASSERT_EQ(intact[0], '{');
        pf::Files::Get().ClearSearchRoots();
        pf::Files::Get().AddSearchRoot(content.Path());
        pf::Files::Get().AddSearchRoot(content.File("tables"));
    }

    std::vector<pf::SysLog::Line> Errors() const
    {
        std::vector<pf::SysLog::Line> errors;
        for (const pf::SysLog::Line& line : pf::SysLog::Get().All())
            if (line.priority == pf::LogPriority::Error)
                errors.push_back(line);
        return errors;
    }

    testsupport::TempDir content{"layoutfault"};
    pf::test::Rig rig;
    std::string intact;
};

TEST_P(LayoutFileFaultTest, FirstErrorLineNamesTheFileAndTheFault)
{
    const LayoutFault& fault = GetParam();
    const std::optional<std::string> text = fault.make(intact);
    if (text)
        ASSERT_TRUE(content.Write(kLayout, *text));
    else
        ASSERT_TRUE(std::filesystem::remove(content.File(kLayout)));
    const std::string expected = fault.line(intact);
    rig.Log().Clear();

    // Twice, as the next match makes the window again: each read tells its fault once.
    for (int match = 0; match < 2; ++match)
    {
        SCOPED_TRACE("window " + std::to_string(match + 1));
        const std::size_t before = Errors().size();
        UIGameEndNormal* window = UIFactory::CreateUI<UIGameEndNormal>();
        ASSERT_NE(window, nullptr) << "the match goes on without its layout";
        pf::Ref<UIGameEndNormal> held(window);
        const std::vector<pf::SysLog::Line> errors = Errors();
        std::vector<std::string> aboutFile;
        std::vector<std::string> fromReader;
        for (std::size_t i = before; i < errors.size(); ++i)
        {
            if (errors[i].text.find(kLayout) != std::string::npos)
                aboutFile.push_back(errors[i].text);
            if (errors[i].tag == UIJsonParser::kLogTag)
                fromReader.push_back(errors[i].text);
        }
        if (expected.empty())
        {
            EXPECT_EQ(aboutFile, std::vector<std::string>());
            EXPECT_EQ(fromReader, std::vector<std::string>());
            EXPECT_NE(window->GetIfAny<pf::Button>(UIGameEndBase::Key::exitButton), nullptr);
            continue;
        }
        auto startsWithExpected = [&](const std::string& text) { return text.rfind(expected, 0) == 0; };
        ASSERT_EQ(aboutFile.size(), 1u) << ::testing::PrintToString(aboutFile);
        EXPECT_PRED1(startsWithExpected, aboutFile[0]);
        EXPECT_EQ(fromReader, aboutFile) << "the reader tells nothing else";
        ASSERT_GT(errors.size(), before);
        EXPECT_EQ(errors[before].text, aboutFile[0]) << "the first error line is the file's";
        EXPECT_EQ(errors[before].tag, UIJsonParser::kLogTag);
        EXPECT_EQ(window->GetNameCount(), 0u);
    }
}

INSTANTIATE_TEST_SUITE_P(GameEndLayout, LayoutFileFaultTest, ::testing::ValuesIn(kFaults),
                         testsupport::CaseName());

} // namespace
