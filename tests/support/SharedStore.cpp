/*
 * Resets the shared store and lists its values as text, so that the store after a reset can be
 * compared with a new process. One table of groups drives both, calling each group's own reset and
 * list functions. The start values must be recorded before anything changes the store; a reset
 * leaves that record alone.
 */
#include "support/SharedStore.h"

#include "Cloud/CameraData.h"
#include "Cloud/CharData.h"
#include "Cloud/GUIData.h"
#include "Cloud/GameData.h"
#include "Cloud/InputData.h"
#include "Cloud/MapData.h"
#include "Cloud/NetData.h"
#include "Cloud/PurchaseData.h"
#include "Cloud/StoreValues.h"
#include "Cloud/WeaponData.h"
#include "Network/SystemPacketReceive.h"

namespace testsupport
{

namespace
{

// Each group with its reset and the values the reset restores, so that a group reset here is also
// compared with a new process.
struct Group
{
    const char* name;
    void (*reset)();
    void (*list)(Cloud::StoreValues&);
};

// A group takes part in the reset and in the comparison through its row here, so a new group needs
// one too.
const Group kGroups[] = {
    {"Cloud::CameraData", Cloud::CameraData::ResetForTest, Cloud::CameraData::ListValuesForTest},
    {"Cloud::CharData", Cloud::CharData::ResetForTest, Cloud::CharData::ListValuesForTest},
    {"Cloud::GUIData", Cloud::GUIData::ResetForTest, Cloud::GUIData::ListValuesForTest},
    {"Cloud::GameData", Cloud::GameData::ResetForTest, Cloud::GameData::ListValuesForTest},
    {"Cloud::InputData", Cloud::InputData::ResetForTest, Cloud::InputData::ListValuesForTest},
    {"Cloud::MapData", Cloud::MapData::ResetForTest, Cloud::MapData::ListValuesForTest},
    {"Cloud::NetData", Cloud::NetData::ResetForTest, Cloud::NetData::ListValuesForTest},
    {"Cloud::PurchaseData", Cloud::PurchaseData::ResetForTest, Cloud::PurchaseData::ListValuesForTest},
    {"Cloud::WeaponData", Cloud::WeaponData::ResetForTest, Cloud::WeaponData::ListValuesForTest},
};

std::vector<StoreValue>& StartValues()
{
    // Built on first use, so it does not depend on the order in which statics of different files
    // are set up.
    static std::vector<StoreValue> values;
    return values;
}

} // namespace

void ResetSharedStore()
{
    // The store owns the socket manager: forgetting it would leave its sockets open.
    SystemPacketReceive::ReleaseSocketManager();
    for (const Group& group : kGroups)
        group.reset();
}

std::vector<StoreValue> SharedStoreValues()
{
    std::vector<StoreValue> all;
    for (const Group& group : kGroups)
    {
        // A fresh list per group, so that each name gets the prefix of its own group.
        Cloud::StoreValues values;
        group.list(values);
        for (const Cloud::StoreValues::Value& value : values.Values())
            all.push_back({std::string(group.name) + " " + value.name, value.text});
    }
    return all;
}

void RecordSharedStoreStartValues()
{
    // Keeps the first snapshot, since a later call could pick up values that tests have changed.
    if (StartValues().empty())
        StartValues() = SharedStoreValues();
}

const std::vector<StoreValue>& SharedStoreStartValues()
{
    // Empty until RecordSharedStoreStartValues has run.
    return StartValues();
}

} // namespace testsupport
