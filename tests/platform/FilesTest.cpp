#include "pf/Assets.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace
{

using Bytes = std::vector<std::uint8_t>;

Bytes Pattern(std::size_t n)
{
    Bytes out(n);
    for (std::size_t i = 0; i < n; ++i)
        out[i] = static_cast<std::uint8_t>(i * 131 + i / 251);
    return out;
}

class FilesTest : public ::testing::Test
{
protected:
    testsupport::TempDir m_dir{"filestest"};
    testsupport::FreshRuntime m_runtime{{m_dir.Path()}};
};

TEST_F(FilesTest, ReadAllGivesTheWholeFileAtAnySize)
{
    // Around the size of the probe read that tells the end of a file from growth.
    for (const std::size_t n : {0u, 1u, 16383u, 16384u, 16385u, 300000u})
    {
        const Bytes bytes = Pattern(n);
        ASSERT_TRUE(m_dir.Write("f.bin", bytes));
        const auto got = pf::Files::Get().ReadAll("f.bin");
        ASSERT_TRUE(got.has_value()) << n;
        EXPECT_EQ(*got, bytes) << n;
    }
}

TEST_F(FilesTest, MissingFilesAndFoldersGiveNothing)
{
    ASSERT_TRUE(m_dir.MakeDir("sub"));
    EXPECT_FALSE(pf::Files::Get().ReadAll("absent.bin").has_value());
    EXPECT_FALSE(pf::Files::Get().ReadAll("sub").has_value());
    EXPECT_FALSE(pf::Files::Get().ReadAll("").has_value());
}

// The length is taken, then the file changes before the bytes are read: what is there is read, to
// its end, whether it grew or shrank.
TEST_F(FilesTest, LengthChangingBetweenSizeAndReadEndsCleanly)
{
    struct Case
    {
        const char* name;
        std::size_t before, after;
    };
    const Case cases[] = {
        {"grew a little", 1000, 1001}, {"grew past the probe", 1000, 60000}, {"grew from empty", 0, 20000},
        {"shrank", 50000, 123},        {"shrank to nothing", 4096, 0},       {"grew much", 16384, 1000000},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const std::string path = m_dir.File("changing.bin");
        ASSERT_TRUE(m_dir.Write("changing.bin", Pattern(c.before)));
        const int fd = ::open(path.c_str(), O_RDONLY);
        ASSERT_GE(fd, 0);
        struct stat st
        {
        };
        ASSERT_EQ(::fstat(fd, &st), 0);
        ASSERT_EQ(static_cast<std::size_t>(st.st_size), c.before);
        // Rewritten in place through another descriptor, so the open one sees the new length.
        const Bytes now = Pattern(c.after);
        const int writer = ::open(path.c_str(), O_WRONLY | O_TRUNC);
        ASSERT_GE(writer, 0);
        ASSERT_EQ(::write(writer, now.data(), now.size()), static_cast<ssize_t>(now.size()));
        ::close(writer);
        const auto got = pf::Files::ReadOpened(fd, static_cast<std::size_t>(st.st_size));
        ::close(fd);
        ASSERT_TRUE(got.has_value());
        EXPECT_EQ(*got, now);
    }
}

TEST_F(FilesTest, FilesThatReportNoLengthAreReadToTheirEnd)
{
    // Kernel files give a length of 0 but have content.
    const auto status = pf::Files::Get().ReadAll("/proc/self/status");
    ASSERT_TRUE(status.has_value());
    EXPECT_NE(std::string(status->begin(), status->end()).find("Pid:"), std::string::npos);

    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    const Bytes bytes = Pattern(3000);
    ASSERT_EQ(::write(fds[1], bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
    ::close(fds[1]);
    const auto got = pf::Files::ReadOpened(fds[0], 0);
    ::close(fds[0]);
    ASSERT_TRUE(got.has_value());
    EXPECT_EQ(*got, bytes);
}

TEST_F(FilesTest, ReadErrorGivesNothing)
{
    // Reading a folder's descriptor fails (EISDIR).
    const int fd = ::open(m_dir.Path().c_str(), O_RDONLY | O_DIRECTORY);
    ASSERT_GE(fd, 0);
    EXPECT_FALSE(pf::Files::ReadOpened(fd, 100).has_value());
    ::close(fd);
}

} // namespace
