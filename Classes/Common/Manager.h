// Owner of the two objects made at start-up: the player registry and the effect template manager.
#pragma once

class UserInfoManager;
class EffectManager;

namespace Manager
{

// A fresh player registry, then a fresh effect manager; earlier ones are deleted.
void Initialize();
// The effect manager goes first, then the registry.
void Finalize();
UserInfoManager* User();
EffectManager* Effect();

} // namespace Manager
