#include "Network/CSendManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace
{

class SendBufferTest : public ::testing::Test
{
protected:
    std::unique_ptr<CSendManager> buf{new CSendManager()};
    std::vector<std::uint8_t> Content() const
    {
        return std::vector<std::uint8_t>(buf->GetData(), buf->GetData() + buf->GetLength());
    }
};

TEST_F(SendBufferTest, FillsExactlyToCapacityAndRefusesOneMore)
{
    std::vector<std::uint8_t> block(131062, 0xAB);
    EXPECT_TRUE(buf->Add(block.data(), static_cast<int>(block.size())));
    EXPECT_TRUE(buf->AddValue<std::uint8_t>(1));
    EXPECT_EQ(buf->GetLength(), 131063u);
    EXPECT_FALSE(buf->IsOverflowed());
    EXPECT_FALSE(buf->AddValue<std::uint8_t>(2));
    EXPECT_EQ(buf->GetLength(), 131063u);
    EXPECT_TRUE(buf->IsOverflowed());
    buf->ResetBuffer();
    EXPECT_EQ(buf->GetLength(), 0u);
    EXPECT_FALSE(buf->IsOverflowed());
}

TEST_F(SendBufferTest, AppendIsAllOrNothing)
{
    std::vector<std::uint8_t> block(131060, 0);
    ASSERT_TRUE(buf->Add(block.data(), static_cast<int>(block.size())));
    EXPECT_FALSE(buf->AddValue<std::uint32_t>(0xDEADBEEF)); // 3 bytes free
    EXPECT_EQ(buf->GetLength(), 131060u);
    EXPECT_TRUE(buf->AddValue<std::uint8_t>(7));
    EXPECT_EQ(buf->GetLength(), 131061u);
    EXPECT_TRUE(buf->IsOverflowed()); // the message as a whole is still incomplete
    EXPECT_FALSE(buf->Add(block.data(), -1));
}

TEST_F(SendBufferTest, TypedAppendsAreLittleEndian)
{
    buf->AddValue<std::uint8_t>(0x11);
    buf->AddValue(true);
    buf->AddValue<std::int16_t>(-2);
    buf->AddValue<std::uint16_t>(0x1234);
    buf->AddValue<std::int32_t>(-1);
    buf->AddValue<std::uint32_t>(0x01020304);
    buf->AddValue(1.0f);
    buf->AddValue<std::uint64_t>(0x0102030405060708ull);
    const std::vector<std::uint8_t> expect{0x11, 0x01, 0xFE, 0xFF, 0x34, 0x12, 0xFF, 0xFF, 0xFF,
                                           0xFF, 0x04, 0x03, 0x02, 0x01, 0x00, 0x00, 0x80, 0x3F,
                                           0x08, 0x07, 0x06, 0x05, 0x04, 0x03, 0x02, 0x01};
    EXPECT_EQ(Content(), expect);
}

TEST_F(SendBufferTest, AddToHeadMovesTheContentUp)
{
    const std::uint8_t tail[] = {1, 2, 3};
    const std::uint8_t head[] = {9, 8};
    buf->Add(tail, 3);
    EXPECT_TRUE(buf->AddToHead(head, 2));
    EXPECT_EQ(Content(), (std::vector<std::uint8_t>{9, 8, 1, 2, 3}));
    const char16_t text[] = {u'A', u'\x0102'};
    EXPECT_TRUE(buf->Add(text, 2));
    EXPECT_EQ(buf->GetLength(), 9u);
    EXPECT_EQ(Content()[5], 'A');
    EXPECT_EQ(Content()[8], 0x01);
}

// Appending at the end and at the head refuse the same blocks, leave the content as it was and mark
// the message incomplete.
TEST_F(SendBufferTest, BothAppendsRefuseWhatDoesNotFit)
{
    using Append = bool (CSendManager::*)(const void*, int);
    const struct
    {
        const char* name;
        Append append;
    } ways[] = {{"end", &CSendManager::Add}, {"head", &CSendManager::AddToHead}};
    std::vector<std::uint8_t> block(131062, 0x5A);
    for (const auto& way : ways)
    {
        SCOPED_TRACE(way.name);
        buf->ResetBuffer();
        ASSERT_TRUE(buf->Add(block.data(), static_cast<int>(block.size())));
        const std::uint8_t two[] = {1, 2};
        EXPECT_FALSE((buf.get()->*way.append)(two, 2)); // one byte free
        EXPECT_TRUE(buf->IsOverflowed());
        EXPECT_EQ(buf->GetLength(), 131062u);
        EXPECT_EQ(Content().front(), 0x5A);

        buf->ResetBuffer();
        EXPECT_FALSE((buf.get()->*way.append)(nullptr, 1));
        EXPECT_TRUE(buf->IsOverflowed());
        buf->ResetBuffer();
        EXPECT_FALSE((buf.get()->*way.append)(two, -1));
        EXPECT_TRUE(buf->IsOverflowed());
        buf->ResetBuffer();
        EXPECT_TRUE((buf.get()->*way.append)(nullptr, 0));
        EXPECT_FALSE(buf->IsOverflowed());
        EXPECT_EQ(buf->GetLength(), 0u);
    }
}

} // namespace
