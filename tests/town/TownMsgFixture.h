// The dispatch fixture with messages written by PacketWriter: the account is the local player's
// and no friend match is asked for.
#pragma once

#include "town/TownDispatchFixture.h"

#include "support/PacketWriter.h"

#include "Cloud/MapData.h"
#include "Common/MyClientData.h"

class TownMsgFixture : public towntest::TownDispatchFixture
{
public:
    static constexpr unsigned int kMe = 1001;

    void SetUp() override
    {
        towntest::TownDispatchFixture::SetUp();
        Common::GetMyClientData()->uUserSeq = kMe;
        Cloud::MapData::SetStageType(0);
    }
    void TearDown() override
    {
        Cloud::MapData::SetStageType(0);
        towntest::TownDispatchFixture::TearDown();
    }

    using towntest::TownDispatchFixture::Receive;
    void Receive(const testsupport::PacketWriter& w, std::size_t drop = 0)
    {
        Receive(w.Bytes(), w.Bytes().size() - drop);
    }

    static void F3(testsupport::PacketWriter& w, const pf::Float3& v) { w.F32(v.x).F32(v.y).F32(v.z); }
};
