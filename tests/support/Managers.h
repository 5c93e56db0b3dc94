// The common managers for tests that need a fresh one.
#pragma once

class CommonMgr;

namespace testsupport
{

// Takes the manager out of the title's list, then deletes it: a title that registered it deletes
// its list when it goes and must not meet it again. Null does nothing.
void DeleteManager(CommonMgr* manager);

} // namespace testsupport
