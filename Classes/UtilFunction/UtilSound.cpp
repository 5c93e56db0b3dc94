/*
 * Plays the button click through the shared GameSoundMgr instance and returns Play2D's result.
 */
#include "UtilFunction/UtilSound.h"

#include "App/GameSoundMgr.h"

namespace UtilSound
{

std::uint32_t PlayButtonClick()
{
    return GameSoundMgr::s_inst.Play2D("button.ogg", 1.0f, false, 1.0f, 0.0f);
}

} // namespace UtilSound
