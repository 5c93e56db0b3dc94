// The town.
#pragma once

struct UserInfor;

namespace Map14
{

void Load();

// Switches the town music to the zone holding the player; the zones come with the town map.
void CheckAndThenPlayBGMTownTheme(const UserInfor& user);

// The town music cross-fade step, once per town frame; the zones come with the town map.
void UpdateBGM(float dt);

// Restarts the town music of the current zone at volume 0.5 (after a window with its own music).
void TurnOnBGM();

} // namespace Map14
