#include "UtilFunction/UtilManager.h"

#include "Clan/GuildMgr.h"
#include "Cloud/GameData.h"
#include "Events/EventMgr.h"
#include "Map/VillageGridMgr.h"
#include "Social/FMatchMgr.h"
#include "UI/Foundation/NameSpriteGenerator.h"

#include <vector>

namespace UtilManager
{

void AddManager(CommonMgr* manager)
{
    Cloud::GameData::GetCommonManagers().push_back(manager);
}

void RegisterAllManagers()
{
    AddManager(GuildMgr::getInstance());
    AddManager(EventMgr::getInstance());
    AddManager(FMatchMgr::getInstance());
    AddManager(VillageGridMgr::GetInstance());
    AddManager(NameSpriteGenerator::getInstance());
}

void InitializeAllManagers()
{
    NameSpriteGenerator::getInstance()->init();
}

void ReleaseAllManagers()
{
    auto& list = Cloud::GameData::GetCommonManagers();
    // Taken out first: a destructor that looks at the list must not see itself or a deleted one.
    std::vector<CommonMgr*> managers;
    managers.swap(list);
    for (std::size_t i = 0; i < managers.size(); ++i)
    {
        // A manager registered twice is deleted once.
        bool seen = false;
        for (std::size_t j = 0; j < i && !seen; ++j)
            seen = managers[j] == managers[i];
        if (!seen)
            delete managers[i];
    }
}

} // namespace UtilManager
