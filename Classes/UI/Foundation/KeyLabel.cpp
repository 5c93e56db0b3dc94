/*
 * Answers every request for a key label with null: init fails, so create releases the new object
 * again.
 */
#include "UI/Foundation/KeyLabel.h"

KeyLabel* KeyLabel::create(int key, const char* text, bool iconFirst)
{
    KeyLabel* label = new KeyLabel();
    if (!label->init(key, text, iconFirst))
    {
        label->release();
        return nullptr;
    }
    label->autorelease();
    return label;
}

bool KeyLabel::init(int /*key*/, const char* /*text*/, bool /*iconFirst*/)
{
    return false;
}
