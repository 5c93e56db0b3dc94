/*
 * Loads the mission table and empties it, passing on the table's own result.
 */
#include "Reference/MissionRef.h"

bool MissionRef::Initialize()
{
    return m_csvMission.LoadCSV(kFileName);
}

void MissionRef::Release()
{
    m_csvMission.Clear();
}
