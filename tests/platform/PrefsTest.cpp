#include "pf/Prefs.h"
#include "pf/test/Rig.h"

#include <gtest/gtest.h>

#include <string>

namespace
{

using pf::test::Rig;

TEST(PrefsTest, EveryTypeSurvivesAFlushAndReload)
{
    Rig rig;
    auto& p = rig.Prefs();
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

TEST(PrefsTest, MissingKeyOrOtherTypeGivesDefault)
{
    Rig rig;
    auto& p = rig.Prefs();
    p.SetInt("Ctr", 4);
    EXPECT_EQ(p.GetInt("nothing", 9), 9);
    EXPECT_EQ(p.GetString("Ctr", "d"), "d");
    EXPECT_FALSE(p.GetBool("Ctr", false));
}

TEST(PrefsTest, EachRigStartsFromAnEmptyStore)
{
    {
        Rig rig;
        rig.Prefs().SetInt("Reg", 2);
        ASSERT_TRUE(rig.Prefs().Flush());
    }
    Rig rig;
    EXPECT_FALSE(rig.Prefs().Has("Reg"));
}

} // namespace
