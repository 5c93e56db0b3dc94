#include "support/LanguageTable.h"

#include "Reference/ReferenceManager.h"

#include "pf/Device.h"
#include "pf/Prefs.h"

namespace testsupport
{

void ReleaseLanguageTable()
{
    pf::DeviceInfo::Get().SetLanguage(0);
    pf::Prefs::Get().Remove("Lang");
    // The choice is made before the file is read, so a missing file still leaves English chosen.
    ReferenceManager::Language.Initialize();
    ReferenceManager::Language.Release();
}

} // namespace testsupport
