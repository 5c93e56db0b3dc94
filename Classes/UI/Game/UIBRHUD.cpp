#include "UI/Game/UIBRHUD.h"

#include "UI/Foundation/UIFactory.h"
#include "UI/Game/UIBattleRoyalMiniMap.h"
#include "UI/Game/UIBattleRoyalUserCount.h"

#include <type_traits>

namespace
{
// The mini-map comes from the window factory once it is a window; a plain node makes itself.
template <class M> M* MakeMiniMap()
{
    if constexpr (std::is_base_of_v<IUserInterface, M>)
        return UIFactory::CreateUI<M>();
    else
        return M::create();
}
} // namespace

bool UIBRHUD::Initialize()
{
    if (m_bInitialized)
        return false;
    m_pUserCount = UIFactory::CreateUI<UIBattleRoyalUserCount>();
    m_pMiniMap = MakeMiniMap<UIBattleRoyalMiniMap>();
    if (m_pUserCount == nullptr || m_pMiniMap == nullptr)
        return false;
    addChild(m_pUserCount);
    addChild(m_pMiniMap);
    setLocalZOrder(kZOrder);
    m_bInitialized = true;
    return true;
}
