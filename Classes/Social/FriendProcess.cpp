#include "Social/FriendProcess.h"

#include "Common/MyClientData.h"

#include "pf/Prefs.h"

#include <algorithm>
#include <vector>

namespace FriendProcess
{
namespace
{
bool s_bNotice[2] = {};

template <class T> bool Lists(const std::vector<T>& list, std::uint32_t userSeq)
{
    return std::any_of(list.begin(), list.end(), [userSeq](const T& r) { return r.uUserSeq == userSeq; });
}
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

bool IsMyFriend(std::uint32_t userSeq)
{
    const MyClientData* me = Common::GetMyClientData();
    return me != nullptr && Lists(me->vecFriends, userSeq);
}

bool IsRequestedAlready(std::uint32_t userSeq, RequestType type)
{
    const MyClientData* me = Common::GetMyClientData();
    if (me == nullptr)
        return false;
    if (type == kRequestSent)
        return Lists(me->vecSentRequests, userSeq);
    if (type == kRequestReceived)
        return Lists(me->vecReceivedRequests, userSeq);
    return Lists(me->vecSentRequests, userSeq) || Lists(me->vecReceivedRequests, userSeq);
}

} // namespace FriendProcess
