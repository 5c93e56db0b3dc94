/*
 * Fetches the shared AssetRules object from the Runtime services.
 */
#include "pf/Assets.h"
#include "pf/Runtime.h"

namespace pf
{

AssetRules& AssetRules::Get()
{
    return Runtime::Service<AssetRules>();
}

} // namespace pf
