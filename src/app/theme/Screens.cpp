/*
 * Builds the frames of whole screens out of the theme's smaller parts. A layer is a pair of nested
 * objects: the outer one fades and the inner one moves, both driven by one pose function that the
 * screen's animator plays forwards to show and backwards to hide. Locks and sheets build on that
 * nesting. Lists join a scroll view, a grid and a row template, and store them in the screen for
 * its own code to use.
 */
#include "app/theme/Screens.h"

#include <fmt/format.h>

#include "platform/graphics/Animator.h"
#include "platform/ui/Tween.h"

namespace Kelvane::Fenwar2::theme {
namespace {

/// Where a layer is while hidden.
struct HiddenPose {
  Vec2 shift{};
  float scale = 1;
};

// The shift is where the layer comes from, with y pointing up: `Rise` starts 48 below its place
// and `FromTop` 130 above it. Only `Pop` changes the scale.
HiddenPose HiddenPoseOf(Motion motion) {
  constexpr float kSlide = 130;
  switch (motion) {
    case Motion::Rise:
      return {{0, -48}};
    case Motion::Pop:
      return {{}, 0.85f};
    case Motion::FromTop:
      return {{0, kSlide}};
    case Motion::FromBottom:
      return {{0, -kSlide}};
    case Motion::FromLeft:
      return {{-kSlide, 0}};
    case Motion::FromRight:
      return {{kSlide, 0}};
    case Motion::Fade:
      break;
  }
  return {};
}

/// Shows its widget while a list has no active row.
class EmptyNotice final : public Component {
 public:
  EmptyNotice(ui::Widget& notice, Object& rows) : _notice(notice), _rows(rows) {}

 protected:
  void OnAfterFrame() override {
    // A list without any children also counts as having no active row. The notice is hidden
    // through its alpha, not by deactivating the object that carries this component.
    _notice->color.a = std::ranges::none_of(_rows->Children(), &Object::IsActive) ? 1 : 0;
  }

 private:
  Handle<ui::Widget> _notice;
  Handle<Object> _rows;
};

void AddEmptyNotice(Object& parent, Object& rows, std::string_view textKey, std::string icon) {
  auto& notice = ui::AddWidget(parent, "Empty", Anchors::Fill());
  Icon(notice.Owner(), "Icon", At({0, 60}, Vec2(120)), std::move(icon), Color{}.WithAlpha(0.75f));
  Text(notice.Owner(), "labelEmpty", At({0, -60}, {520, 90}), Font::Body, 24, textKey);
  notice.Owner().Add<EmptyNotice>(notice, rows);
}

}  // namespace

Object& Layer(PanelController& screen, const std::string& panelName, Motion motion, float seconds) {
  const Handle<ui::Panel> panel = ui::AddWidget<ui::Panel>(screen.Owner(), panelName, Anchors::Fill());
  const Handle<ui::Widget> moving = ui::AddWidget(panel->Owner(), "Moving", Anchors::Fill());
  // `shown` runs from 0, hidden, to 1, in place. For `Pop`, `away` is 1 at the start, which gives
  // a scale of 1 - 0.15 = 0.85, and 0 at the end, which gives 1; in between, `OutBack` overshoots,
  // so the layer grows a little past its size. The handles are captured by value because the clips
  // outlive this function.
  const auto pose = [=, hidden = HiddenPoseOf(motion)](float shown) {
    const float away = 1 - Eased(motion == Motion::Pop ? Ease::OutBack : Ease::Out, shown);
    panel->color.a = Eased(motion == Motion::Fade ? Ease::InOut : Ease::Out, shown);
    moving->shift = hidden.shift * away;
    moving->Owner().SetLocalScale(1 + (hidden.scale - 1) * away);
  };

  auto& animator = screen.Owner().GetOrAdd<Animator>();
  for (const std::string state : {"Show", "Hide"}) {
    AnimationClip clip(seconds);
    // Hiding is the same pose run backwards: with 0.25 seconds, at 0.05 the one clip is at 0.2 and
    // the other at 0.8. `seconds` is a divisor, so it must be above 0.
    clip.Track([=, shows = state == "Show"](float time) { pose(shows ? time / seconds : 1 - time / seconds); });
    // Gives "BeforeShow" and "AfterShow", or the same for "Hide", at the two ends of the clip,
    // with the panel's name as the argument.
    clip.Event(0, "Before" + state, panelName).Event(seconds, "After" + state, panelName);
    animator.AddState(panelName, state, std::move(clip));
  }
  return moving->Owner();
}

Object& Cover(PanelController& screen, float darkness) {
  Object& layer = Layer(screen, "Panel_Fade", Motion::Fade);
  auto& cover = ui::AddWidget<ui::TextureWidget>(layer, "Cover", Anchors::Fill());
  cover.color = kNight.WithAlpha(darkness);
  cover.catchesTouches = true;
  return layer;
}

void Lock(PanelController& screen, Object& layer, bool sparesTopBar, float darkness) {
  // `layer` must be what `Layer` returned: its parent is the fading panel, so the lock fades with
  // the layer but doesn't move with it.
  auto& lock = ui::AddWidget(*layer.Parent(), "widgetLock", Anchors::Fill(0, sparesTopBar ? kTopBarHeight : 0, 0, 0));
  lock.catchesTouches = true;
  // Siblings added later lie on top. Without this, the lock would cover the moving part and catch
  // the touches meant for it.
  lock.Owner().SetSiblingIndex(0);
  auto& shade = ui::AddWidget<ui::TextureWidget>(lock.Owner(), "Shade", Anchors::Fill());
  shade.color = kNight.WithAlpha(darkness);
  shade.topTint.a = sparesTopBar ? 0 : 1;
  screen.widgetLock = lock.Owner();
}

void FadeFromBlack(Object& interface) {
  auto& black = ui::AddWidget<ui::TextureWidget>(interface, "FadeFromBlack", Anchors::Fill());
  // The tween sits on the same object as the widget that its function refers to, so the two go
  // together.
  black.Owner()
      .Add<ui::Tween>(0.35f, Ease::InOut, ui::Tween::Repeat::Once,
                      [&black](float t) {
                        black.color = {0, 0, 0, 1 - t};
                      })
      .delay = 0.15f;
}

Window Framed(Object& parent, const Anchors& at, std::string_view headingKey, Tone ribbon) {
  // Comes before the window, so that the glow lies behind the wood.
  Halo(parent, at);
  ui::SpriteWidget& wood = Picture(parent, "Window", at, "Frame_Window");
  wood.catchesTouches = true;
  Object& frame = wood.Owner();
  Object& body = Group(frame, "Body", Anchors::Fill(28, 52, 28, 28));
  // Narrow windows get a narrower ribbon: a width of 900 gives 540, a width of 500 gives 440.
  const Anchors ribbonAt = Anchors::Pin(ui::kTop, {0, 34}, {std::min(540.0f, wood.Size().x - 60), 84});
  Object& band = Picture(frame, "Ribbon", ribbonAt, fmt::format("Ribbon_{}", EnumName(ribbon))).Owner();
  return {frame, body, Text(band, "labelHeader", Anchors::Fill(76, 13, 76, 27), Font::Title, 32, headingKey)};
}

Window Sheet(MenuScreen& screen, std::string_view headingKey, Vec2 size) {
  Object& layer = Layer(screen, "Panel_Main", Motion::Rise);
  Lock(screen, layer, true);
  // Half the bar's height centers the sheet in the room under the top bar; 13 more leaves space
  // for the ribbon that rises above the frame.
  const Window window = Framed(layer, At({0, -kTopBarHeight / 2 - 13}, size), headingKey);
  const Anchors corner = Anchors::Pin(ui::kTopRight, {16, 18}, Vec2(66));
  screen.buttonClose = IconButton(window.frame, "buttonClose", corner, Tone::Red, "Icon_Common_Close").Button();
  return window;
}

void RefusalNotice::Show(const std::string& reason) {
  _label->SetText(reason);
  Owner().SetActive(true);
  // Starts the fade over, so a second refusal shows in full even if the first was already fading.
  _fade->Restart();
}

RefusalNotice& Refusal(Object& parent, const Anchors& at) {
  auto& notice = Picture(parent, "Notice", at, "Frame_Plaque");
  ui::Label& label = Text(notice.Owner(), "labelNotice", Anchors::Fill(16, 8, 16, 8), Font::Caption, 26);
  // The plaque stays opaque until t = 5/6, which is 2 of the 2.4 seconds, and fades during the
  // last 0.4; at t = 11/12 its alpha is 0.5.
  auto& fade = notice.Owner().Add<ui::Tween>(2.4f, Ease::Linear, ui::Tween::Repeat::Once,
                                             [&notice](float t) { notice.color.a = Clamp01(6 * (1 - t)); });
  notice.Owner().SetActive(false);
  return notice.Owner().Add<RefusalNotice>(label, fade);
}

void List(ListScreen& screen, Object& parent, float rowHeight, std::string_view emptyTextKey, std::string emptyIcon,
          Template::Builder buildRow) {
  constexpr float kGap = 8;
  constexpr float kBarWidth = 24;
  Object& well = Picture(parent, "Well", Anchors::Fill(), "Frame_Inset").Owner();
  ui::ScrollView& view =
      ScrollView(well, "scrollView", Anchors::Fill(4, 5, kBarWidth, 5), ui::ScrollView::Movement::Vertical);
  view.padding = {0, kGap};
  screen.scrollBarItemList =
      ScrollBar(well, "scrollBarItemList", {{1, -kBarWidth - 4}, {0, 12}, {1, -4}, {1, -12}}, view);

  Object& rows = view.content->CreateChild("goItemList");
  auto& grid = rows.Add<ui::Grid>();
  grid.arrangement = ui::Grid::Arrangement::Vertical;
  // The row width comes from the view's size, so `parent` must already have its final size.
  grid.cellWidth = view.WindowSize().x;
  grid.cellHeight = rowHeight + kGap;
  rows.Add<ui::CenterOnChild>().snaps = false;
  // This size is rounded while the grid's isn't, so the two agree only for whole row heights: 80
  // gives 88 in both.
  rows.Add<ui::WrapContent>().itemSize = RoundToInt(grid.cellHeight);
  // Put in the well, not in the scrolled content, so the notice stays in place.
  AddEmptyNotice(well, rows, emptyTextKey, std::move(emptyIcon));

  screen.goItemList = rows;
  screen.goItemTemplate =
      Template("Row", [size = Vec2(grid.cellWidth - 2 * kGap, rowHeight), buildRow = std::move(buildRow)](Object& row) {
        // The widget and its size come before `buildRow`, which can therefore lay out its parts
        // against them.
        row.Add<ui::Widget>().SetSize(size);
        buildRow(row);
      });
}

}  // namespace Kelvane::Fenwar2::theme
