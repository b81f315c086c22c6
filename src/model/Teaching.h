// The records that teach the game: notes to read, and tutorial steps to watch.
#pragma once

#include "model/Common.h"

namespace Kelvane::Vesk {

class ModelFoot_Note final : public ModelFoot<ModelFoot_Note> {
 public:
  std::string IconName;
  std::string DescriptionText;

 protected:
  void OnLoad(IModelHost* parent, const Json& node) override {
    ModelFoot::OnLoad(parent, node);
    IconName = "Icon_Tutorial_" + Name();
    DescriptionText = Localized("String_Hint_" + Name());
  }
};

class ModelFoot_Tutorial final : public ModelFoot<ModelFoot_Tutorial> {
 public:
  /// 0 until the step has been shown, then 1.
  VeskFieldInt state;
  std::string HeaderText;
  std::string DescriptionText;

 protected:
  void OnLoad(IModelHost* parent, const Json& node) override {
    ModelFoot::OnLoad(parent, node);
    HeaderText = Localized("String_Tutorial_Header_" + Name());
    DescriptionText = Localized("String_Tutorial_Description_" + Name());
    OpenField(state, "State", 0);
  }
};

}  // namespace Kelvane::Vesk
