// The language table is one object for the process: a test that chose a language puts the choice
// back, so that the next test reads its texts in English.
#pragma once

#include "BuildSettings.h"
#include "support/TempDir.h"

#include "pf/Assets.h"

#include <gtest/gtest.h>

#include <string>

namespace testsupport
{

// Empties the table and chooses English again (device language 0, no stored "Lang"). Needs the
// runtime of the test still running.
void ReleaseLanguageTable();

// Tests of the shipped language files, compiled by the build beside the other data tables; the
// chosen language is stored in a folder of the test's own.
class SampleLanguageTables : public ::testing::Test
{
protected:
    explicit SampleLanguageTables(const std::string& folder) : m_dir(folder) {}
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.Ok());
        pf::Files::Get().SetWritableDir(m_dir.Path());
        pf::Files::Get().AddSearchRoot(std::string(BuildSettings::kBuildResourcesDir) + "/tables");
    }
    void TearDown() override { ReleaseLanguageTable(); }

    TempDir m_dir;
    FreshRuntime m_runtime;
};

} // namespace testsupport
