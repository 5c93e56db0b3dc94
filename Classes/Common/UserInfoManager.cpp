/*
 * Owns the user records in a list that keeps insertion order, with a map from sequence to list
 * position for direct lookup. Both containers must change together, or a lookup would follow a
 * position that is gone. Records are deleted through one function, which also keeps the local
 * player pointer from dangling.
 */
#include "Common/UserInfoManager.h"

#include "Common/UserInfor.h"

UserInfor* UserInfoManager::MyClient = nullptr;

UserInfoManager::UserInfoManager()
{
    m_mapUsers.max_load_factor(1.0f);
    m_mapUsers.reserve(10);
}

// Records left at the end are freed with the registry.
UserInfoManager::~UserInfoManager()
{
    for (UserInfor* user : m_lstUsers)
        Free(user);
}

// The local player pointer never outlives the record it names.
void UserInfoManager::Free(UserInfor* user)
{
    if (MyClient == user)
        MyClient = nullptr;
    delete user;
}

UserInfor* UserInfoManager::AllocUser(unsigned int seq)
{
    auto found = m_mapUsers.find(seq);
    if (found != m_mapUsers.end())
        return *found->second;
    auto* user = new UserInfor();
    m_lstUsers.push_back(user);
    // List iterators survive inserts and erases of other records, so the stored position holds
    // until this record goes.
    m_mapUsers.emplace(seq, std::prev(m_lstUsers.end()));
    return user;
}

UserInfor* UserInfoManager::GetUserByUserSeq(unsigned int seq) const
{
    auto found = m_mapUsers.find(seq);
    return found == m_mapUsers.end() ? nullptr : *found->second;
}

bool UserInfoManager::IsValidUser(unsigned int seq) const
{
    return m_mapUsers.count(seq) != 0;
}

UserInfor* UserInfoManager::GetUserByOrder(unsigned char order) const
{
    for (UserInfor* user : m_lstUsers)
        if (user->btOrder == order)
            return user;
    return nullptr;
}

void UserInfoManager::ClearUsers(const std::function<void(UserInfor&)>& func)
{
    for (UserInfor* user : m_lstUsers)
    {
        if (func)
            func(*user);
        // Freed pointers stay listed until the clear below, so func must not walk the registry.
        Free(user);
    }
    m_lstUsers.clear();
    m_mapUsers.clear();
}

void UserInfoManager::RemoveUserByUserSeq(unsigned int seq, const std::function<void(UserInfor&)>& func)
{
    if (seq == 0)
        return;
    auto found = m_mapUsers.find(seq);
    if (found == m_mapUsers.end())
        return;
    UserInfor* user = *found->second;
    // Runs while the record is still registered, so func can look it up by sequence.
    if (func)
        func(*user);
    // Shots and tutorial bots keep pointers to other users; none may outlive the record.
    for (UserInfor* other : m_lstUsers)
    {
        if (other->pLastShotTarget == user)
            other->pLastShotTarget = nullptr;
        if (other->pTutorialTarget == user)
            other->pTutorialTarget = nullptr;
    }
    // The map entry holds the list position, so the list erase comes first.
    m_lstUsers.erase(found->second);
    m_mapUsers.erase(found);
    Free(user);
}
