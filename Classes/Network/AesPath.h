// The AES-128 implementations behind the AES_ctx functions: "aesni" (x86-64), "armv8" (arm64 crypto
// extensions) and "portable" (tables). The fastest one the processor has is used unless
// SARNTORMO_FORCE_PORTABLE_CRYPTO asks for the portable one. All give the same bytes.
#pragma once

#include <string>
#include <vector>

namespace AesPath
{

// The name of the implementation in use.
const char* Active();
// Every implementation this processor runs, the portable one last.
std::vector<std::string> Available();
// Switches the AES_ctx functions to the named implementation; false when the processor lacks it.
bool Select(const std::string& name);

} // namespace AesPath
