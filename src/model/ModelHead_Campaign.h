// A campaign's record: how far the faction has come on one map of levels.
#pragma once

#include "model/Common.h"

namespace Kelvane::Vesk {

class ModelHead_Campaign final : public ScoredHead<ModelHead_Campaign>, public Progress {
 public:
  enum class StateType { Hidden = -3, Locked, Opened, Started, Finished };

  static inline std::string Format_Campaign_Header;
  static inline std::string Format_Campaign_Description;

  ModelHead_Campaign() : Progress(state, static_cast<int>(StateType::Finished)) {}

  [[nodiscard]] std::string HeadetText() const;
  [[nodiscard]] std::string DescriptionText() const;

  /// A StateType.
  VeskFieldInt state;

 protected:
  void OnLoad(IModelHost* parent, const Json& node) override;
};

}  // namespace Kelvane::Vesk
