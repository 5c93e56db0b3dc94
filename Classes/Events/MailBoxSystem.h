// The mail box store: what the screens ask of it before the mail box itself is built.
#pragma once

#include <cstdint>

class MailBoxSystem
{
public:
    // The number of the newest mail the mail box holds.
    static std::uint32_t GetLastMailNo() { return s_uiLastMailNo; }
    static void SetLastMailNo(std::uint32_t mail) { s_uiLastMailNo = mail; }
    // A town exists; a new town also means the unread count is not ready yet.
    static void SetTownExist(bool exist);
    static bool IsTownExist() { return s_bTownExist; }
    static bool IsReadyToCount() { return s_bReadyToCount; }
    static void SetReadyToCount(bool ready) { s_bReadyToCount = ready; }
    // Empties the store.
    static void Release();

private:
    static std::uint32_t s_uiLastMailNo;
    static bool s_bTownExist;
    static bool s_bReadyToCount;
};
