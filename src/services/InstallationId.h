// The random ids under which outside services know this installation.
#pragma once

#include <string>

#include "platform/core/Device.h"
#include "platform/core/Random.h"

namespace Kelvane::Vesk {

/// The id kept under that key of the device's preferences, made on first use.
inline std::string InstallationId(std::string_view key) {
  std::string id = Preferences::Get(key);
  if (id.empty()) {
    id = Random::NewGuid();
    Preferences::Set(key, id);
  }
  return id;
}

}  // namespace Kelvane::Vesk
