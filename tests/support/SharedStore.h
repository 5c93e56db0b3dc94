#pragma once

#include "Cloud/StoreValues.h"

#include <string>
#include <vector>

namespace testsupport
{

// Puts every group of the shared store (Cloud::*) back to the values a new process starts with.
// The test main does it as each test starts, so no test sees what an earlier one in the same
// process left there.
void ResetSharedStore();

// One value the reset restores, named with its group ("Cloud::MapData m_btNextMode"), as text.
using StoreValue = Cloud::StoreValues::Value;

// Every value the reset restores, in every group, as the store holds them now.
std::vector<StoreValue> SharedStoreValues();
// The same as a new process held them: the test main takes them before any test runs.
void RecordSharedStoreStartValues();
const std::vector<StoreValue>& SharedStoreStartValues();

} // namespace testsupport
