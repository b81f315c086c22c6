/*
 * Runs the tests with data and configuration folders in the scratch folder and a fixed random
 * seed, then removes that folder, ignoring errors so that the tests alone decide the exit code.
 */
#include <cstdlib>

#include <gmock/gmock.h>

#include "platform/core/Random.h"
#include "platform/core/Resources.h"
#include "tests/support/Support.h"

int main(int argc, char** argv) {
  using namespace Kelvane;
  testing::InitGoogleMock(&argc, argv);

  const auto& scratch = Testing::ScratchFolder();
  ::setenv("XDG_DATA_HOME", (scratch / "data").c_str(), 1);
  ::setenv("XDG_CONFIG_HOME", (scratch / "config").c_str(), 1);
  ::setenv("LANGUAGE", "en_US", 1);
  Resources::SetRepeatable(true);
  Random::Seed(1);

  const int result = RUN_ALL_TESTS();
  std::error_code ignored;
  std::filesystem::remove_all(scratch, ignored);
  return result;
}
