// What the big countdown numbers of the battle share: the label style, the one-second shrinking step
// and the beat.
#pragma once

#include <functional>
#include <string>

namespace pf
{
class Label;
class SceneNode;
} // namespace pf

namespace UI
{

constexpr int kZCountdown = 5100;
constexpr const char* kCountdownFont = "fonts/ArchivoBlack-Regular.ttf";
constexpr const char* kCountdownBeat = "count_biff.ogg";

// The countdown font's centred text at that size; the system font when the font file is missing.
pf::Label* CreateCountdownText(const std::string& text, float size);

// The common style: size 100 in the upper middle, white at opacity 180 with a black shadow and a
// Tormo outline and glow; tagged, not yet added.
pf::Label* CreateCountdownLabel(std::string&& text, int tag);

// A label for the scene's child of that tag; a label already shown there is replaced.
void ReplaceCountdownLabel(pf::SceneNode& scene, pf::Label* label, int tag);

// The label shrinks to nothing over a second, then the callback runs with it.
void RunCountdownStep(pf::SceneNode* label, std::function<void(pf::SceneNode*)> callback);

// Writes the number, puts the scale back, runs the step again and beats once.
void CountOn(pf::SceneNode* label, int number, std::function<void(pf::SceneNode*)> callback);

// The number the label shows; 0 for anything else.
int CountdownNumber(const pf::SceneNode* label);

void PlayCountdownBeat();

} // namespace UI
