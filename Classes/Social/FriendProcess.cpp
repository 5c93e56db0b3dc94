#include "Social/FriendProcess.h"

namespace FriendProcess
{
namespace
{
bool s_bNotice[2] = {};
} // namespace

void SetNewFriendNotice(int kind, bool flag)
{
    if (kind == 1 || kind == 2)
        s_bNotice[kind - 1] = flag;
}

bool GetNewFriendNotice(int kind)
{
    return (kind == 1 || kind == 2) && s_bNotice[kind - 1];
}

} // namespace FriendProcess
