/*
 * Makes random identifiers and digests as hexadecimal text, and writes and reads JWT-shaped
 * tokens, with nettle doing the cryptography and the base64. The digests all end in Hex, which
 * gives two characters a byte. MakeUnsignedToken and ReadTokenClaims mirror each other through
 * EncodeSegment and DecodeSegment.
 */
#include "platform/sdk/Tokens.h"

#include <array>
#include <span>

#include <fmt/ranges.h>
#include <nettle/base64.h>
#include <nettle/memops.h>
#include <nettle/pbkdf2.h>
#include <nettle/sha2.h>

#include "platform/core/Random.h"

namespace Kelvane::sdk {
namespace {

// Part of what decides a digest but not stored in it: after a change, the same password and salt
// no longer give the digest they gave before.
constexpr unsigned kPasswordRounds = 600'000;

using Digest = std::array<std::uint8_t, SHA256_DIGEST_SIZE>;

const std::uint8_t* BytesOf(std::string_view text) { return reinterpret_cast<const std::uint8_t*>(text.data()); }

// The zero padding keeps two digits for each byte, so 10 becomes "0a" and a SHA-256 digest has 64
// characters.
std::string Hex(std::span<const std::uint8_t> bytes) { return fmt::format("{:02x}", fmt::join(bytes, "")); }

std::string EncodeSegment(std::string_view text) {
  base64_encode_ctx context;
  base64url_encode_init(&context);
  // Room for the longest result; the two calls below return what they really wrote, and the rest
  // is cut off.
  std::string encoded(BASE64_ENCODE_LENGTH(text.size()) + BASE64_ENCODE_FINAL_LENGTH, '\0');
  size_t size = base64_encode_update(&context, encoded.data(), text.size(), BytesOf(text));
  size += base64_encode_final(&context, encoded.data() + size);
  encoded.resize(size);
  // JWT segments carry no padding: the 7 bytes of {"a":1} give 10 characters, not 12.
  std::erase(encoded, '=');
  return encoded;
}

std::string DecodeSegment(std::string_view segment) {
  base64_decode_ctx context;
  base64url_decode_init(&context);
  std::string decoded(BASE64_DECODE_LENGTH(segment.size()), '\0');
  size_t size = 0;
  auto* target = reinterpret_cast<std::uint8_t*>(decoded.data());
  // No base64_decode_final follows, since it would refuse a segment for its missing padding.
  if (!base64_decode_update(&context, &size, target, segment.size(), segment.data())) return {};
  decoded.resize(size);
  return decoded;
}

}  // namespace

std::string RandomHex(size_t byteCount) { return Hex({BytesOf(Random::SecureBytes(byteCount)), byteCount}); }

std::string Sha256Hex(std::string_view text) {
  sha256_ctx context;
  sha256_init(&context);
  sha256_update(&context, text.size(), BytesOf(text));
  Digest digest;
  sha256_digest(&context, digest.size(), digest.data());
  return Hex(digest);
}

std::string HashPassword(std::string_view password, std::string_view salt) {
  Digest digest;
  pbkdf2_hmac_sha256(password.size(), BytesOf(password), kPasswordRounds, salt.size(), BytesOf(salt), digest.size(),
                     digest.data());
  return Hex(digest);
}

bool AreSecretsEqual(std::string_view a, std::string_view b) {
  // memeql_sec takes one size for both, so the lengths must be equal before it runs.
  return a.size() == b.size() && memeql_sec(a.data(), b.data(), a.size());
}

std::string MakeUnsignedToken(const WireJson& claims) {
  // The final dot leaves the signature empty, and gives ReadTokenClaims the second dot that it
  // looks for.
  return EncodeSegment(R"({"alg":"none","typ":"JWT"})") + "." + EncodeSegment(claims.Dump()) + ".";
}

WireJson ReadTokenClaims(std::string_view token) {
  const size_t first = token.find('.');
  const size_t last = token.rfind('.');
  // Equal when there is one dot, and also when there is none, as both are then npos. In "a.b.c"
  // they are 1 and 3, and "b" is decoded.
  if (first == last) return {};
  return WireJson::ParseOrNull(DecodeSegment(token.substr(first + 1, last - first - 1)));
}

}  // namespace Kelvane::sdk
