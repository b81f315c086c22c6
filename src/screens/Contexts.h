// The objects that start the scenes.
#pragma once

#include <string>

#include "framework/lifecycle/Context.h"
#include "screens/Dialogs.h"

namespace Kelvane::Fenwar2 {

/// The start-up that every scene repeats, and the back key's offer to quit.
class Context_Common : public Vesk::Context<Context_Common> {
 public:
  static inline std::string Version;

  /// The text resource "Version"; "0.0.0.0" when it is missing.
  static std::string ReadVersion();

  /// Before all else of its scene.
  ScriptOrder Order() const override { return ScriptOrder(-2000); }

 protected:
  void OnLoad() override;
  void OnFrame() override;

 private:
  bool _hasOwnLayout = false;
};

class Context_Player final : public Context_Common {
 protected:
  void OnLoad() override;
};

class Context_Game final : public Context_Common {
 protected:
  void OnLoad() override;
  void OnInit() override;
};

class Context_Campaign final : public Context_Common {
 public:
  /// Answers for a prompt to sign in: each starts its provider's sign-in on the button Connect.
  static void OnButtonFacebook(DialogButton button);
  static void OnButtonGoogle(DialogButton button);
  static void OnButtonGameCenter(DialogButton button);
  static void OnButtonPlayGames(DialogButton button);

 protected:
  void OnLoad() override;
  void OnInit() override;
};

}  // namespace Kelvane::Fenwar2
