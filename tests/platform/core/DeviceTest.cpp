#include <gmock/gmock.h>

#include "platform/core/Device.h"
#include "platform/core/Files.h"
#include "platform/core/Resources.h"
#include "tests/support/Support.h"

namespace Kelvane {
namespace {

using Testing::ScratchFolder;

TEST(Resources, AnOverlayWinsAndNoPathLeavesTheFolders) {
  ASSERT_FALSE(Files::Replace(ScratchFolder() / "base/A.json", "base", Files::kSaveFile));
  ASSERT_FALSE(Files::Replace(ScratchFolder() / "base/B.txt", "only base", Files::kSaveFile));
  ASSERT_FALSE(Files::Replace(ScratchFolder() / "Secret.txt", "secret", Files::kSaveFile));
  Resources::SetRoots({ScratchFolder() / "base"});
  Testing::WriteResource("A.json", "overlay");

  EXPECT_EQ(Resources::Load<TextResource>("A")->text, "overlay");
  EXPECT_EQ(Resources::LoadAsync<TextResource>("B").Get()->text, "only base");
  for (const std::string& path :
       {std::string("Missing"), std::string("../Secret"), (ScratchFolder() / "Secret").string()}) {
    EXPECT_EQ(Resources::Load<TextResource>(path), nullptr) << path;
  }
}

TEST(Resources, OnlyWhatNobodyHoldsIsUnloaded) {
  Testing::WriteResource("Held.txt", "");
  Testing::WriteResource("Dropped.txt", "");
  const auto held = Resources::Load<TextResource>("Held");
  const std::weak_ptr dropped = Resources::Load<TextResource>("Dropped");
  EXPECT_FALSE(dropped.expired());

  Resources::UnloadUnused();

  EXPECT_TRUE(dropped.expired());
  EXPECT_EQ(Resources::Load<TextResource>("Held"), held);
}

TEST(Device, ASecondLockOnTheDataFolderIsRefusedUntilTheFirstGoes) {
  auto first = std::make_unique<FolderLock>(Device::DataFolder());
  EXPECT_FALSE(first->IsHeldElsewhere());
  EXPECT_TRUE(FolderLock(Device::DataFolder()).IsHeldElsewhere());
  first.reset();
  EXPECT_FALSE(FolderLock(Device::DataFolder()).IsHeldElsewhere());
}

TEST(Device, IdentifierAndPreferencesTravelWithTheDataFolder) {
  const std::string identifier(32, 'a');
  ASSERT_FALSE(Files::Replace(Device::DataFolder() / "device-id", identifier, Files::kSaveFile));
  Preferences::Set("a=b", "two\nlines");

  std::filesystem::rename(ScratchFolder() / "data", ScratchFolder() / "moved");
  ::setenv("XDG_DATA_HOME", (ScratchFolder() / "moved").c_str(), 1);

  EXPECT_EQ(Device::Identifier(), identifier);
  EXPECT_EQ(Preferences::Get("a=b"), "two\nlines");
  EXPECT_EQ(Preferences::Get("a", "none"), "none");
}

TEST(Device, LanguageComesFromTheLocale) {
  const std::pair<const char*, SystemLanguage> cases[] = {{"de_AT.UTF-8", SystemLanguage::German},
                                                          {"nb:en", SystemLanguage::Norwegian},
                                                          {"vi_VN", SystemLanguage::Vietnamese},
                                                          {"C.UTF-8", SystemLanguage::English},
                                                          {"tlh", SystemLanguage::Unknown}};
  for (const auto& [locale, language] : cases) {
    ::setenv("LANGUAGE", locale, 1);
    EXPECT_EQ(Device::Language(), language) << locale;
  }
}

}  // namespace
}  // namespace Kelvane
