/*
 * Hashes the bytes with MD5 in one pass and gives the 16-byte digest as 32 lowercase digits, a
 * byte of 10 becoming "0a".
 */
#include "platform/core/Digest.h"

#include <array>

#include <fmt/format.h>
#include <nettle/md5.h>

namespace Kelvane {

std::string Md5Hex(std::string_view bytes) {
  md5_ctx context{};
  md5_init(&context);
  if (!bytes.empty()) md5_update(&context, bytes.size(), reinterpret_cast<const std::uint8_t*>(bytes.data()));
  std::array<std::uint8_t, MD5_DIGEST_SIZE> digest{};
  md5_digest(&context, digest.size(), digest.data());
  return fmt::format("{:02x}", fmt::join(digest, ""));
}

}  // namespace Kelvane
