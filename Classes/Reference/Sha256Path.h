// The SHA-256 compression behind CHash: "shani" (x86-64 SHA extensions), "armv8" (arm64 SHA-2
// instructions) and "portable". The fastest one the processor has is used unless
// SARNTORMO_FORCE_PORTABLE_CRYPTO asks for the portable one. All give the same digests.
#pragma once

#include <string>
#include <vector>

namespace Sha256Path
{

// The name of the implementation in use.
const char* Active();
// Every implementation this processor runs, the portable one last.
std::vector<std::string> Available();
// Switches CHash to the named implementation; false when the processor lacks it.
bool Select(const std::string& name);

} // namespace Sha256Path
