/*
 * Encrypts the save's text with DES in CBC mode and wraps it in Base64, and undoes both. Encrypt
 * pads the text to whole blocks, and Decrypt uses that padding to tell whether the result is
 * whole. DecryptBeginning skips this check to rescue the start of a file that was cut short. All
 * of them start the chain from the key itself, which DeviceKey builds from a setting and the
 * device's identifier.
 */
#include <algorithm>

#include <nettle/base64.h>
#include <nettle/cbc.h>
#include <nettle/des.h>

#include "framework/prefs/StoreFile.h"
#include "platform/core/Device.h"
#include "platform/core/Files.h"
#include "platform/core/Json.h"
#include "platform/core/Log.h"

namespace Kelvane {

namespace {

constexpr std::string_view kDefaultKeyPrefix = "Fnw2";
constexpr std::size_t kKeyHalf = 4;
constexpr std::string_view kBase64Digits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr std::size_t kBase64Group = 4;

using Bytes = std::vector<std::uint8_t>;

std::string KeyPrefix() {
  const std::filesystem::path file = Device::ConfigFolder() / "store.json";
  std::string prefix(kDefaultKeyPrefix);
  const Files::Found found = Files::Look(file, Files::kSettingFile);
  if (found.IsMissing()) return prefix;
  if (!found.bytes) {
    Log::Error("{} can't be read ({}). Using the default key prefix.", file.string(), found.problem);
    return prefix;
  }

  const std::optional<Json> settings = Json::Parse(*found.bytes);
  if (settings) settings->Read("KeyPrefix", prefix);
  // Read may have put a text of another length into prefix, so the fallback below builds the
  // default anew.
  if (settings && prefix.size() == kKeyHalf) return prefix;
  Log::Error("{} must be a JSON object whose \"KeyPrefix\" has four characters. Using the default.", file.string());
  return std::string(kDefaultKeyPrefix);
}

des_ctx Schedule(const StoreFile::Key& key) {
  des_ctx cipher{};
  des_set_key(&cipher, key.data());  // It reports a weak key, but sets that up like any other.
  return cipher;
}

// Nettle's CBC functions expect a block function that takes an untyped context, so this adapts the
// DES ones to that signature.
template <auto kStep>
void Blocks(const void* cipher, std::size_t size, std::uint8_t* to, const std::uint8_t* from) {
  kStep(static_cast<const des_ctx*>(cipher), size, to, from);
}

void DecryptBlocks(const StoreFile::Key& key, Bytes& bytes) {
  const des_ctx cipher = Schedule(key);
  // The CBC call overwrites its chain value as it goes, so it gets a copy and the key stays
  // intact.
  StoreFile::Key chain = key;
  cbc_decrypt(&cipher, Blocks<des_decrypt>, DES_BLOCK_SIZE, chain.data(), bytes.size(), bytes.data(), bytes.data());
}

std::string ToBase64(const Bytes& bytes) {
  std::string text(BASE64_ENCODE_RAW_LENGTH(bytes.size()), '\0');
  base64_encode_raw(text.data(), bytes.size(), bytes.data());
  return text;
}

std::optional<Bytes> FromBase64(std::string_view text) {
  base64_decode_ctx decoder{};
  base64_decode_init(&decoder);
  // The macro gives an upper bound: 12 characters reserve 9 bytes, but with one "=" at the end
  // they hold 8. The resize below cuts the rest.
  Bytes bytes(BASE64_DECODE_LENGTH(text.size()));
  std::size_t size = 0;
  if (!base64_decode_update(&decoder, &size, bytes.data(), text.size(), text.data())) return std::nullopt;
  if (!base64_decode_final(&decoder)) return std::nullopt;
  bytes.resize(size);
  return bytes;
}

}  // namespace

StoreFile::Key StoreFile::DeviceKey() {
  // Both halves have at most four characters, so the text fits the key. A shorter identifier
  // leaves zeros at the end.
  const std::string text = KeyPrefix() + Device::Identifier().substr(0, kKeyHalf);
  Key key{};
  std::ranges::copy(text, key.begin());
  return key;
}

std::string StoreFile::Encrypt(std::string_view text) const {
  if (text.empty()) return {};
  Bytes bytes(text.begin(), text.end());
  // There is always padding: 13 bytes get 3 more, and 16 get a whole block of 8. So the last byte
  // always tells Decrypt how much to remove.
  const auto padding = static_cast<std::uint8_t>(DES_BLOCK_SIZE - bytes.size() % DES_BLOCK_SIZE);
  bytes.insert(bytes.end(), padding, padding);

  const des_ctx cipher = Schedule(_key);
  Key chain = _key;
  cbc_encrypt(&cipher, Blocks<des_encrypt>, DES_BLOCK_SIZE, chain.data(), bytes.size(), bytes.data(), bytes.data());
  return ToBase64(bytes);
}

std::optional<std::string> StoreFile::Decrypt(std::string_view text) const {
  if (text.empty()) return std::string();
  std::optional<Bytes> bytes = FromBase64(text);
  if (!bytes || bytes->empty() || bytes->size() % DES_BLOCK_SIZE != 0) return std::nullopt;

  DecryptBlocks(_key, *bytes);
  const std::uint8_t padding = bytes->back();
  // This range must hold before the count is subtracted, or end could fall before the first byte.
  if (padding == 0 || padding > DES_BLOCK_SIZE) return std::nullopt;
  const auto end = bytes->end() - padding;
  if (std::count(end, bytes->end(), padding) != padding) return std::nullopt;
  return std::string(bytes->begin(), end);
}

std::string StoreFile::DecryptBeginning(std::string_view text) const {
  text = text.substr(0, text.find_first_not_of(kBase64Digits));
  // The decoder refuses an incomplete group, so 18 digits are cut to 16. These give 12 bytes, of
  // which the first 8 form a whole block.
  std::optional<Bytes> bytes = FromBase64(text.substr(0, text.size() - text.size() % kBase64Group));
  if (!bytes || bytes->size() < DES_BLOCK_SIZE) return {};
  bytes->resize(bytes->size() - bytes->size() % DES_BLOCK_SIZE);
  // In CBC a block needs only itself and the one before it, so the start decrypts without the
  // missing end.
  DecryptBlocks(_key, *bytes);
  return {bytes->begin(), bytes->end()};
}

}  // namespace Kelvane
