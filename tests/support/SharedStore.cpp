#include "support/SharedStore.h"

#include "Cloud/CameraData.h"
#include "Cloud/CharData.h"
#include "Cloud/GUIData.h"
#include "Cloud/GameData.h"
#include "Cloud/InputData.h"
#include "Cloud/MapData.h"
#include "Cloud/NetData.h"
#include "Cloud/PurchaseData.h"
#include "Cloud/WeaponData.h"
#include "Network/SystemPacketReceive.h"

namespace testsupport
{

void ResetSharedStore()
{
    // The store owns the socket manager: forgetting it would leave its sockets open.
    SystemPacketReceive::ReleaseSocketManager();
    Cloud::CameraData::ResetForTest();
    Cloud::CharData::ResetForTest();
    Cloud::GUIData::ResetForTest();
    Cloud::GameData::ResetForTest();
    Cloud::InputData::ResetForTest();
    Cloud::MapData::ResetForTest();
    Cloud::NetData::ResetForTest();
    Cloud::PurchaseData::ResetForTest();
    Cloud::WeaponData::ResetForTest();
}

} // namespace testsupport
