// Makes a map slot (0-29) current: hides the slot that was shown, shows a built slot again or builds it
// once from its map's static tables, with its sky, lights, collision grid and merged meshes.
#pragma once

#include "pf/Math.h"

#include <functional>
#include <string>

class MapObject;

namespace MapLoadSystem
{

// The node name of every slot's directional light.
extern const char* const DirLightName;

// Called per created object with its 0-based row; may be empty.
using ObjectCallback = std::function<void(MapObject*, int)>;

void LoadMap(unsigned char slot);
// Hides the shown slot, shows this one when built, and renews the two map cameras.
void PrepareFor(unsigned char slot);
// Hides everything of the shown slot.
void DisableLoadedObjects();
// Shows everything of a built slot (objects marked hidden stay hidden).
void EnableLoadedObjects(unsigned char slot);
// Builds a slot once: its map, its sky, its light, the grid and the merged meshes.
void InitObjects(unsigned char slot);
void CreateMapObjects(unsigned char slot, int count, const char* const* meshNames, const float* angles,
                      const pf::Float3* positions, const bool* skipOpacity, const bool* isBase,
                      const bool* skipCollision, const bool* camCollision, const ObjectCallback& callback);
void InitSkyBox(unsigned char slot, const std::string& name);
void InitDirectionalLight(unsigned char slot, const pf::Float3& direction, const pf::Rgb8& colour,
                          unsigned int lightFlag);

// The builder seam: a fixture map stands in a slot. Its builder replaces what InitObjects runs for the
// slot's map, and its reset (when given) replaces the map's Reset, which still runs only for the slots
// that have one. Empty functions restore the slot's own map.
using SlotBuilder = std::function<void(unsigned char slot)>;
using SlotReset = std::function<void()>;
void SetSlotBuilder(unsigned char slot, SlotBuilder builder, SlotReset reset = nullptr);
void ResetSlotBuilders();

} // namespace MapLoadSystem
