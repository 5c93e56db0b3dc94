// Registry of the players and bots of the current battle or town, keyed by user sequence.
#pragma once

#include <functional>
#include <list>
#include <unordered_map>

struct UserInfor;

class UserInfoManager
{
public:
    UserInfoManager();
    ~UserInfoManager();
    UserInfoManager(const UserInfoManager&) = delete;
    UserInfoManager& operator=(const UserInfoManager&) = delete;

    // A fresh record registered under seq; for a sequence already registered, the registered record.
    UserInfor* AllocUser(unsigned int seq);
    UserInfor* GetUserByUserSeq(unsigned int seq) const;
    bool IsValidUser(unsigned int seq) const;
    // The first record, in insertion order, with that order byte.
    UserInfor* GetUserByOrder(unsigned char order) const;

    // Callbacks must not add or remove users of this registry. Taken by template so that a walk of the
    // frame loop makes no function object.
    template <typename F> void ForEach(F&& func) const
    {
        for (UserInfor* user : m_lstUsers)
            func(*user);
    }
    // Stops at the first record for which func returns false.
    template <typename F> void ForEachIf(F&& func) const
    {
        for (UserInfor* user : m_lstUsers)
            if (!func(*user))
                return;
    }
    // func runs on each record before it is freed (the scenes detach nodes and buffs there).
    void ClearUsers(const std::function<void(UserInfor&)>& func);
    void RemoveUserByUserSeq(unsigned int seq, const std::function<void(UserInfor&)>& func);

    bool IsEmpty() const { return m_lstUsers.empty(); }
    std::size_t Size() const { return m_lstUsers.size(); }

    // The local player's record or null; whoever frees that record clears it.
    static UserInfor* MyClient;

private:
    static void Free(UserInfor* user);

    // Records in insertion order, so that iteration is stable; the map finds them by sequence.
    std::list<UserInfor*> m_lstUsers;
    std::unordered_map<unsigned int, std::list<UserInfor*>::iterator> m_mapUsers;
};
