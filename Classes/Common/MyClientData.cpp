/*
 * Holds the single account record and hands out its address.
 */
#include "Common/MyClientData.h"

namespace Common
{
MyClientData myClientData;

MyClientData* GetMyClientData()
{
    return &myClientData;
}
} // namespace Common
