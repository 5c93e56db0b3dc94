/*
 * Builds a fixed-form alert and hands it to the town mediator; the overload with a text id looks
 * the string up first, so both kinds pass through one call.
 */
#include "UI/Foundation/Event/UIEventAlert.h"

#include "Reference/ReferenceManager.h"
#include "UI/Foundation/UIMediatorTown.h"
#include "UI/Town/UIAlert.h"

namespace UIEventAlert
{

void Show(UIMediatorTown* mediator, pf::SceneNode* titleIcon, pf::SceneNode* mainIcon,
          const std::string& text)
{
    mediator->ShowAlertPopup(stAlert(titleIcon, mainIcon, nullptr, text, 0, {}, "OK", false));
}

void Show(UIMediatorTown* mediator, pf::SceneNode* titleIcon, pf::SceneNode* mainIcon, int textId)
{
    Show(mediator, titleIcon, mainIcon, ReferenceManager::Language.GetString(textId));
}

} // namespace UIEventAlert
