/*
 * Checks the reader that turns a flat property list into a map of typed values. Parse works on
 * text, and ReadFile does the same for a named file and logs a warning if that fails. A text that
 * is not accepted gives no map at all, not the part read so far.
 */
#include "pf/Assets.h"
#include "pf/Device.h"
#include "pf/test/Rig.h"

#include <gtest/gtest.h>

namespace
{

TEST(DictionaryReaderTest, ReadsTheValueKindsAndEntities)
{
    const auto map = pf::DictionaryReader::Parse(R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist>
<plist version="1.0">
<dict>
  <key>ENGLISH</key><string>Fish &amp; chips &lt;3</string>
  <key>count</key><integer>-12</integer>
  <key>rate</key><real>0.5</real>
  <key>on</key><true/>
  <key>off</key><false/>
  <key>empty</key><string></string>
</dict>
</plist>)");
    ASSERT_TRUE(map);
    // std::get throws if the variant holds another type, so each of these lines checks the kind as
    // well as the value.
    EXPECT_EQ(std::get<std::string>(map->at("ENGLISH")), "Fish & chips <3");
    EXPECT_EQ(std::get<std::int32_t>(map->at("count")), -12);
    EXPECT_FLOAT_EQ(std::get<float>(map->at("rate")), 0.5f);
    EXPECT_TRUE(std::get<bool>(map->at("on")));
    EXPECT_FALSE(std::get<bool>(map->at("off")));
    EXPECT_EQ(std::get<std::string>(map->at("empty")), "");
}

TEST(DictionaryReaderTest, RefusesWhatIsNotAFlatDictionary)
{
    EXPECT_FALSE(pf::DictionaryReader::Parse("just text"));
    // In turn: a key without a value, a value without a key, a text that breaks off, and a nested
    // array.
    EXPECT_FALSE(pf::DictionaryReader::Parse("<dict><key>a</key></dict>"));
    EXPECT_FALSE(pf::DictionaryReader::Parse("<dict><string>a</string></dict>"));
    EXPECT_FALSE(pf::DictionaryReader::Parse("<dict><key>a</key><string>open"));
    EXPECT_FALSE(pf::DictionaryReader::Parse("<dict><key>a</key><array></array></dict>"));
    // A dictionary without entries is valid, so callers must tell an empty map from no map.
    const auto empty = pf::DictionaryReader::Parse("<dict></dict>");
    ASSERT_TRUE(empty);
    EXPECT_TRUE(empty->empty());
}

TEST(DictionaryReaderTest, MissingAndBrokenFilesLogALine)
{
    pf::test::Rig rig;
    EXPECT_FALSE(pf::DictionaryReader::ReadFile("nothing.xml"));
    ASSERT_TRUE(rig.WriteFixture("bad.xml", "<dict><key>x</key>"));
    EXPECT_FALSE(pf::DictionaryReader::ReadFile("bad.xml"));
    // One warning for the absent file and one for the file that does not parse.
    EXPECT_EQ(rig.Log().Lines(pf::LogPriority::Warn, pf::DictionaryReader::kLogTag).size(), 2u);
}

} // namespace
