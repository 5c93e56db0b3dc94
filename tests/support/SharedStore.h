#pragma once

namespace testsupport
{

// Puts every group of the shared store (Cloud::*) back to the values a new process starts with.
// The test main does it as each test starts, so no test sees what an earlier one in the same
// process left there.
void ResetSharedStore();

} // namespace testsupport
