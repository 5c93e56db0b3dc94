#include "Social/FriendProcess.h"

#include "pf/Prefs.h"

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

void SaveNewFriendNotice()
{
    pf::Prefs& prefs = pf::Prefs::Get();
    prefs.SetBool("NewFriendExist", s_bNotice[0]);
    prefs.SetBool("NewRequestExist", s_bNotice[1]);
    prefs.Flush();
}

void LoadNewFriendNotice()
{
    pf::Prefs& prefs = pf::Prefs::Get();
    s_bNotice[0] = prefs.GetBool("NewFriendExist", false);
    s_bNotice[1] = prefs.GetBool("NewRequestExist", false);
}

} // namespace FriendProcess
