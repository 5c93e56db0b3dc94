// The language table is one object for the process: a test that chose a language puts the choice
// back, so that the next test reads its texts in English.
#pragma once

namespace testsupport
{

// Empties the table and chooses English again (device language 0, no stored "Lang"). Needs the
// runtime of the test still running.
void ReleaseLanguageTable();

} // namespace testsupport
