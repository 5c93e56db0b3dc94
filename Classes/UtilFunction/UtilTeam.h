// Whether two users fight on the same side, with the custom teams of duo play.
#pragma once

struct UserInfor;

namespace UtilTeam
{

// userSeq is the local player's custom-team mate (never the local player itself).
bool IsSameCustomTeam(unsigned int userSeq);
bool IsSameTeam(const UserInfor* a, const UserInfor* b);

} // namespace UtilTeam
