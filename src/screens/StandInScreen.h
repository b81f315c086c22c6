// What a local stand-in shows in place of an outside service's own screen.
#pragma once

#include "platform/sdk/local/StandIn.h"
#include "screens/PanelController.h"

namespace Kelvane::Fenwar2 {

/// Lies over whatever layout is current, and destroys its object when it is answered. A clip answers by itself at its
/// end; a sheet that goes with its scene counts as canceled. It runs in unscaled time, since the game may stand still.
class StandInScreen final : public Component {
 public:
  /// All optional.
  Handle<ui::Button> buttonAccept;
  Handle<ui::Button> buttonCancel;
  Handle<ui::ProgressBar> progressBarClip;
  Handle<ui::Label> labelCountdown;

  explicit StandInScreen(sdk::StandInSheet sheet) : _sheet(std::move(sheet)) {}

  void Close(bool accepted);

 protected:
  void OnCreate() override;
  void OnFrame() override;
  void OnDestroy() override { _sheet.close(false); }

 private:
  sdk::StandInSheet _sheet;
  double _endTime = 0;
};

}  // namespace Kelvane::Fenwar2
