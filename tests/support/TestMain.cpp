// The main of every test executable.
#include "support/SharedStore.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace
{

// A whole run plays every test in one process, in a shuffled order: each starts from the store's
// start values, as it does in a process of its own, whatever ran before it.
class StartValues : public ::testing::EmptyTestEventListener
{
    void OnTestStart(const ::testing::TestInfo&) override { testsupport::ResetSharedStore(); }
};

} // namespace

int main(int argc, char** argv)
{
    ::testing::InitGoogleMock(&argc, argv);
    // What a process that ran nothing holds, for the tests that compare the store with it.
    testsupport::RecordSharedStoreStartValues();
    ::testing::UnitTest::GetInstance()->listeners().Append(new StartValues);
    return RUN_ALL_TESTS();
}
