/*
 * Erases every entry equal to the pointer from the shared manager list before freeing the object,
 * so none is left dangling.
 */
#include "support/Managers.h"

#include "Cloud/GameData.h"
#include "Network/CommonMgr.h"

#include <algorithm>

namespace testsupport
{

void DeleteManager(CommonMgr* manager)
{
    if (manager == nullptr)
        return;
    auto& managers = Cloud::GameData::GetCommonManagers();
    managers.erase(std::remove(managers.begin(), managers.end(), manager), managers.end());
    delete manager;
}

} // namespace testsupport
