// The machine's sound device, fed by the mixer.
#pragma once

#include <cstdint>

namespace Kelvane {

/// Sounds for as long as it lives. Without a device the game is silent, and that is no error.
class Speakers {
 public:
  Speakers();
  Speakers(const Speakers&) = delete;
  Speakers& operator=(const Speakers&) = delete;
  ~Speakers();

 private:
  std::uint32_t _device = 0;
};

}  // namespace Kelvane
