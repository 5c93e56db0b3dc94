/*
 * Owns the two managers through file-level pointers; User and Effect return null before Initialize
 * and after Finalize.
 */
#include "Common/Manager.h"

#include "Common/UserInfoManager.h"
#include "Effects/EffectMgr.h"

namespace
{
UserInfoManager* userManager = nullptr;
EffectManager* effectManager = nullptr;
} // namespace

namespace Manager
{

void Initialize()
{
    UserInfoManager* users = new UserInfoManager();
    delete userManager;
    userManager = users;

    EffectManager* effects = new EffectManager();
    delete effectManager;
    effectManager = effects;
}

void Finalize()
{
    // The pointer is cleared before the delete, so Effect returns null while the destructor runs.
    EffectManager* effects = effectManager;
    effectManager = nullptr;
    delete effects;

    UserInfoManager* users = userManager;
    userManager = nullptr;
    delete users;
}

UserInfoManager* User()
{
    return userManager;
}

EffectManager* Effect()
{
    return effectManager;
}

} // namespace Manager
