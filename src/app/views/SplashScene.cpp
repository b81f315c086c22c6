#include "app/theme/Screens.h"
#include "app/views/MenuScenes.h"
#include "app/views/PopupViews.h"
#include "platform/core/Resources.h"
#include "platform/ui/Root.h"
#include "platform/ui/Tween.h"
#include "screens/Contexts.h"
#include "screens/Dialogs.h"
#include "screens/PanelController_DialogBox.h"
#include "screens/PanelController_SplashScreen.h"

namespace Kelvane::Fenwar2 {

using namespace theme;

namespace {

const Vec2 kBackdropSize{1680, 840};
const Vec2 kNoticeSize{900, 600};

/// Always covers the display, and drifts slowly toward the viewer.
void AddBackdrop(Object& layer) {
  auto& backdrop = ui::AddWidget<ui::TextureWidget>(layer, "Backdrop", At({}, kBackdropSize));
  backdrop.texture = Resources::Load<Texture>("Textures/Splash_UI_Backdrop");
  if (backdrop.texture) backdrop.texture->widthInUnits = kBackdropSize.x;
  backdrop.Owner().Add<ui::Tween>(8.0f, Ease::Linear, ui::Tween::Repeat::Once, [&backdrop](float t) {
    const Vec2 needed = ui::Root::Size() / kBackdropSize;
    backdrop.Owner().SetLocalScale(std::max(needed.x, needed.y) * (1 + 0.1f * t));
  });
}

void AddLogo(Object& layer) {
  Object& place = Group(layer, "LogoPlace", At({0, 130}, {768, 312}));
  // The logo's atlas takes longer to decode than the backdrop, and the first frame doesn't wait for it.
  place
      .Add<ui::Tween>(0.5f, Ease::Out, ui::Tween::Repeat::Once,
                      [&place](float t) {
                        place.Get<ui::Widget>()->color.a = t;
                        place.SetLocalScale(0.85f + 0.15f * t);
                      })
      .delay = 0.3f;
  Object& rays = Picture(place, "Rays", At({}, Vec2(900)), "Rays", kGold.WithAlpha(0.35f)).Owner();
  rays.Add<ui::Tween>(60.0f, Ease::Linear, ui::Tween::Repeat::Loop, [&rays](float t) { rays.SetLocalAngle(-360 * t); });
  Object& logo = Icon(place, "Logo", Anchors::Fill(), "Logo").Owner();
  Sparkles(logo, "Sparkles", {660, 130}, kCream, 8);
}

}  // namespace

void BuildSplashScene(Object& scene) {
  scene.Add<Context_Player>();
  PrefetchForMenus();
  auto& screen = Screen<PanelController_SplashScreen>(Interface(scene));
  screen.activeDefault = true;
  Object& layer = Layer(screen, "Panel_Main", Motion::Fade, 0.35f);
  AddBackdrop(layer);
  AddLogo(layer);
  screen.labelVersion = Text(layer, "labelVersion", Anchors::BottomStrip(16, 30), Font::Caption, 18);
}

void BuildFolderNoticeScene(Object& scene, const Files::WriteError& problem) {
  Object& interface = Interface(scene);
  AddBackdrop(Group(interface, "Panel_Backdrop"));
  // Room for the longest name that the notice shows, which breaks where it must, at the text's own size.
  AddDialogBox(interface, kNoticeSize).labelMessage->style.breaksWords = true;
  interface.Add<FolderNotice>(problem);
}

}  // namespace Kelvane::Fenwar2
