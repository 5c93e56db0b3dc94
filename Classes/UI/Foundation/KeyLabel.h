// A label with a controller button icon. Controllers are not part of this system: no key label
// is ever made, and every caller accepts none.
#pragma once

#include "pf/Scene.h"

class KeyLabel : public pf::SceneNode
{
public:
    // Always none.
    static KeyLabel* create(int key, const char* text, bool iconFirst);
    KeyLabel() = default;

private:
    bool init(int key, const char* text, bool iconFirst);
};
