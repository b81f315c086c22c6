// Random identifiers, digests and the unsigned tokens of the local stand-ins.
#pragma once

#include <string>
#include <string_view>

#include "platform/sdk/WireJson.h"

namespace Kelvane::sdk {

/// That many bytes from the system's secure source, in hexadecimal.
std::string RandomHex(size_t byteCount);

std::string Sha256Hex(std::string_view text);
/// A deliberately slow digest (PBKDF2), in hexadecimal.
std::string HashPassword(std::string_view password, std::string_view salt);
/// Compares in a time that doesn't tell where the two differ.
bool AreSecretsEqual(std::string_view a, std::string_view b);

/// A token shaped like a JWT, with no signature: it proves nothing, and only the embedded cloud accepts it.
std::string MakeUnsignedToken(const WireJson& claims);
/// The claims of a JWT-shaped token, unverified; null for anything else.
WireJson ReadTokenClaims(std::string_view token);

}  // namespace Kelvane::sdk
