// Localization over the toolkit's text table.
#pragma once

#include "services/IService_Localization.h"

namespace Kelvane::Vesk {

// Holds no table of its own: lookups go to the shared ui::TextTable, so a language set here counts
// for everyone who reads that table.
class Service_Localization final : public IService_Localization {
 public:
  Service_Localization();

  std::string SetLang(const std::string& lang) override;
  std::string Get(std::string_view key) const override;
  std::string Get(int langIndex, std::string_view key) const override;
  std::string GetFlagIconName(std::string_view lang) const override;
};

}  // namespace Kelvane::Vesk
