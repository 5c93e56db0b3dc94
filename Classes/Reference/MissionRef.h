// Owner of the mission table; the mission manager builds its groups from the whole table.
#pragma once

#include "Reference/CSV_DATA.h"
#include "Reference/MissionData.h"

class MissionRef
{
public:
    using MissionTable = CSV_DATA<int, StMissionData>;

    static constexpr const char* kFileName = "mission.dat";

    MissionRef() = default;
    ~MissionRef() { Release(); }

    bool Initialize();
    void Release();
    bool IsLoad() const { return m_csvMission.GetDataCount() > 0; }

    // The table itself (id map, records in file order); empty when the file was missing, never none.
    const MissionTable& GetMissionData() const { return m_csvMission; }

private:
    MissionTable m_csvMission;
};
