// The list of packet-handling managers that the title screen offers every received message to.
#pragma once

class CommonMgr;

namespace UtilManager
{

void AddManager(CommonMgr* manager);
// Clan, events, friend match, battle-royale grid, nickname decorations: the order messages are offered.
void RegisterAllManagers();
void InitializeAllManagers();
// Deletes every registered manager in list order and empties the list; the next registration
// makes fresh ones.
void ReleaseAllManagers();

} // namespace UtilManager
