#include "pf/Assets.h"
#include "pf/Prefs.h"
#include "pf/Runtime.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace
{

class PrefsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        pf::Runtime::ResetForTest();
        char tmpl[] = "/tmp/pfprefsXXXXXX";
        m_dir = ::mkdtemp(tmpl);
        pf::Files::Get().SetWritableDir(m_dir);
    }
    void TearDown() override
    {
        pf::Runtime::ResetForTest();
        std::string cmd = "rm -rf '" + m_dir + "'";
        (void)std::system(cmd.c_str());
    }
    std::string m_dir;
};

TEST_F(PrefsTest, EveryTypeSurvivesAFlushAndReload)
{
    auto& p = pf::Prefs::Get();
    p.SetBool("SB", true);
    p.SetInt("Lang", -7);
    p.SetFloat("CS", 0.125f);
    p.SetString("GstI", "tab\there\nnew\\line");
    p.SetBytes("GM1", {0x00, 0xff, 0x10});
    ASSERT_TRUE(p.Flush());
    EXPECT_EQ(p.FlushCount(), 1);
    p.SetInt("Lang", 3); // not flushed: lost on reload
    p.ReloadFromDisk();
    EXPECT_TRUE(p.GetBool("SB"));
    EXPECT_EQ(p.GetInt("Lang"), -7);
    EXPECT_FLOAT_EQ(p.GetFloat("CS"), 0.125f);
    EXPECT_EQ(p.GetString("GstI"), "tab\there\nnew\\line");
    EXPECT_EQ(p.GetBytes("GM1"), (pf::Prefs::Bytes{0x00, 0xff, 0x10}));
}

TEST_F(PrefsTest, MissingKeyOrOtherTypeGivesDefault)
{
    auto& p = pf::Prefs::Get();
    p.SetInt("Ctr", 4);
    EXPECT_EQ(p.GetInt("nothing", 9), 9);
    EXPECT_EQ(p.GetString("Ctr", "d"), "d");
    EXPECT_FALSE(p.GetBool("Ctr", false));
}

} // namespace
