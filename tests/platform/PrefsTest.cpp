/*
 * Checks a typed key-value store kept in memory and written to a text file in the rig's writable
 * folder. Each line of that file holds a key, a type and a value separated by tabs. Setters change
 * only memory, a flush writes through a temporary file beside the real one, and a reload discards
 * whatever was not flushed.
 */
#include "pf/Prefs.h"
#include "pf/Device.h"
#include "pf/test/Rig.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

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
    // Tab and newline are the file's own separators, so they must be escaped on writing, and so
    // must the backslash.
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
    // The key exists but holds an int; a getter of another type gives its default instead of
    // converting.
    EXPECT_EQ(p.GetString("Ctr", "d"), "d");
    EXPECT_FALSE(p.GetBool("Ctr", false));
}

TEST(PrefsTest, EachRigStartsFromAnEmptyStore)
{
    {
        // The inner scope ends this rig before the next one starts, so even a flushed value must
        // not carry over.
        Rig rig;
        rig.Prefs().SetInt("Reg", 2);
        ASSERT_TRUE(rig.Prefs().Flush());
    }
    Rig rig;
    EXPECT_FALSE(rig.Prefs().Has("Reg"));
}

std::string ReadFile(const std::string& path)
{
    // Binary mode keeps the bytes exact for comparison. A file that cannot be opened reads as an
    // empty string.
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST(PrefsTest, CorruptLinesAreSkippedAndTheRestIsKept)
{
    Rig rig;
    {
        std::ofstream out(rig.WritableDir() + "/prefs.kv", std::ios::binary);
        // Good lines stand first and last, which shows that reading goes on past the bad ones.
        // Among those are a number with a trailing letter and a string ending in a lone backslash.
        out << "Lang\tint\t5\n"
            << "garbage without tabs\n"
            << "Ctr\tint\t7x\n"
            << "SB\tbool\t2\n"
            << "GM1\tbytes\tabc\n"
            << "GstI\tstring\tok\\\n"
            << "CS\tfloat\t0.5\n";
    }
    auto& p = rig.Prefs();
    p.ReloadFromDisk();
    EXPECT_EQ(p.GetInt("Lang"), 5);
    EXPECT_FLOAT_EQ(p.GetFloat("CS"), 0.5f);
    EXPECT_FALSE(p.Has("Ctr"));
    EXPECT_FALSE(p.Has("SB"));
    EXPECT_FALSE(p.Has("GM1"));
    EXPECT_FALSE(p.Has("GstI"));
    EXPECT_TRUE(rig.Log().Contains("malformed"));

    // The next flush replaces the file with a complete one.
    ASSERT_TRUE(p.Flush());
    p.ReloadFromDisk();
    EXPECT_EQ(p.GetInt("Lang"), 5);
    EXPECT_EQ(ReadFile(rig.WritableDir() + "/prefs.kv").find("garbage"), std::string::npos);
}

TEST(PrefsTest, AFailedFlushLeavesTheStoredFileAsItWas)
{
    Rig rig;
    auto& p = rig.Prefs();
    p.SetInt("Reg", 1);
    ASSERT_TRUE(p.Flush());
    const std::string path = rig.WritableDir() + "/prefs.kv";
    const std::string before = ReadFile(path);

    // A folder where the temporary file must go makes the write fail.
    ASSERT_EQ(::mkdir((path + ".tmp").c_str(), 0755), 0);
    // The new value reaches memory only; the failed flush must leave the old file byte for byte.
    p.SetInt("Reg", 2);
    EXPECT_FALSE(p.Flush());
    EXPECT_EQ(p.FlushCount(), 1);
    EXPECT_EQ(p.FailedFlushCount(), 1);
    EXPECT_EQ(ReadFile(path), before);
    ::rmdir((path + ".tmp").c_str());
    // A failed flush keeps the change marked as pending, so this one writes once the folder is
    // gone.
    EXPECT_TRUE(p.FlushIfChanged()) << "the change was still to be written";
    EXPECT_EQ(p.FlushCount(), 2);
}

TEST(PrefsTest, AWriteCutOffIsRemovedAtTheNextLoad)
{
    Rig rig;
    const std::string path = rig.WritableDir() + "/prefs.kv";
    {
        // Both streams are unnamed temporaries, closed at the end of their statements, so the
        // files are complete on disk before the reload.
        std::ofstream(path) << "Reg\tint\t3\n";
        std::ofstream(path + ".tmp") << "Reg\tint\t";
    }
    rig.Prefs().ReloadFromDisk();
    EXPECT_EQ(rig.Prefs().GetInt("Reg", 0), 3);
    EXPECT_NE(::access((path + ".tmp").c_str(), F_OK), 0);
}

} // namespace
