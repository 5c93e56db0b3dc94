#include "System/MapObjects.h"

namespace MapObjects
{
namespace
{
bool tranparentProcessReserved = false;
} // namespace

void Clear()
{
    tranparentProcessReserved = false;
}

void ReserveTransparentProcess()
{
    tranparentProcessReserved = true;
}

void Update(GameScene&) {}

} // namespace MapObjects
