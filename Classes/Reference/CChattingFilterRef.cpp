/*
 * Loads the filter's word table from kFileName and empties it.
 */
#include "Reference/CChattingFilterRef.h"

bool CChattingFilterRef::Initialize()
{
    return m_csvFilter.LoadCSV(kFileName);
}

void CChattingFilterRef::Release()
{
    m_csvFilter.Clear();
}
