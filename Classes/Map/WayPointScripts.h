// The way-point scripts built into the program (JSON text read by the way-point store).
#pragma once

namespace WayPointScripts
{

// Slot 11's script.
extern const char* const kSlot11;
// Slot 13's script in its two pieces, read joined.
extern const char* const kSlot13First;
extern const char* const kSlot13Second;

} // namespace WayPointScripts
