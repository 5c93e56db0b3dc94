// The countdown label of a timed buff, counting down from "5".
#pragma once

#include <cstdint>

class GameScene;

namespace pf
{
class Label;
} // namespace pf

namespace UI
{

class CountdownBuff
{
public:
    // The scene child that shows the count.
    static constexpr int kTagCountdownBuff = 1011;
    static constexpr int kZCountdownBuff = 210;

    // The label for the buff, added to the scene; null without a scene.
    static pf::Label* Create(GameScene* scene, std::uint32_t buffId);
};

} // namespace UI
