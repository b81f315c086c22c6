/*
 * Runs a root's drawing, placing, hit tests and list of shown widgets through one recursion,
 * WalkBelow, which carries fade and clip down the object tree. Enabled roots are kept in a shared
 * list, and the first of them supplies the design size from which the static functions derive
 * scale and conversions. OnAfterFrame refits the camera and places the widgets; Draw paints them
 * and then the bars.
 */
#include "platform/ui/Root.h"

#include "platform/core/Application.h"
#include "platform/core/Immortal.h"
#include "platform/graphics/Canvas.h"
#include "platform/ui/TouchRouter.h"

namespace Kelvane::ui {
namespace {

constexpr int kCameraDepth = 100;
/// Anything fainter counts as gone for the player.
constexpr float kFaintestShown = 0.05f;
/// How far the height may stray from the design's before bars make up the rest: from 12:5 to 5:4 there are none.
constexpr float kLeastHeightShare = 700 / Root::kHeight;
constexpr float kMostHeightShare = 900 / Root::kHeight;

/// What an object takes over from the widgets above it.
struct Inherited {
  float alpha = 1;
  std::optional<Rect> clip;
};

// Calls visit(object, its widget or null, inherited) in drawing order, leaving out what is inactive or transparent.
template <class Visit>
void WalkBelow(const Object& parent, const Inherited& inherited, const Visit& visit) {
  for (Object* object : parent.Children()) {
    if (!object->IsActive()) continue;
    Widget* widget = object->Get<Widget>();
    // Fades multiply: 0.5 below 0.5 gives 0.25. A disabled widget still fades and clips what is
    // below it, though the visit gets null for it.
    Inherited own{inherited.alpha * (widget ? widget->color.a : 1), inherited.clip};
    if (own.alpha <= 0) continue;
    visit(*object, widget && widget->IsEnabled() ? widget : nullptr, own);
    // Narrowed only after the visit, so a widget's own rectangle clips what lies below it but not
    // the widget itself.
    if (widget && widget->clips) own.clip = own.clip.value_or(widget->WorldRect()).Intersection(widget->WorldRect());
    WalkBelow(*object, own, visit);
  }
}

std::vector<Root*>& RunningRoots() { return Immortal<std::vector<Root*>>(); }

Rect StageRect() { return Rect::FromCorners(Root::Size() / -2.0f, Root::Size() / 2.0f); }

void DrawBars(Canvas& canvas) {
  const Vec2 stage = Root::Size() / 2.0f;
  const Vec2 display = Root::DisplaySize() / 2.0f;
  if (stage == display) return;
  // Bars lie along one axis only. A display of 1800 by 700 units around a stage of 1680 by 700
  // gets two of 60 by 700, starting at x = -900 and x = 840.
  const Vec2 barSize =
      display.x > stage.x ? Vec2(display.x - stage.x, 2 * display.y) : Vec2(2 * display.x, display.y - stage.y);
  canvas.SetAlpha(1);
  canvas.SetClip(std::nullopt);
  canvas.SetTransform(Mat4(1));
  canvas.Use(nullptr);
  for (const Vec2 corner : {-display, display - barSize}) {
    canvas.Quad(Rect::FromCorners(corner, corner + barSize), {0, 0, 1, 1}, {0, 0, 0, 255});
  }
}

bool MayShow(const Widget& widget, const std::optional<Rect>& clip) {
  // Outlines and shadows reach a little beyond a widget.
  constexpr float kOverhang = 16;
  const Rect rect = widget.WorldRect();
  const Rect reach = Rect::FromCorners(rect.Min() - kOverhang, rect.Max() + kOverhang);
  return !reach.Intersection(clip.value_or(StageRect())).IsEmpty();
}

}  // namespace

Object& Root::Create(Object& parent) {
  Object& object = parent.CreateChild("Interface");
  object.layer = kLayer;
  object.Add<Root>();
  Camera& camera = object.Add<Camera>();
  camera.depth = kCameraDepth;
  camera.cullingMask = Camera::MaskOf(kLayer);
  camera.clear = Camera::Clear::None;
  camera.fit = Fit();
  return object;
}

Root* Root::First() { return RunningRoots().empty() ? nullptr : RunningRoots().front(); }

ViewFit Root::Fit() {
  // Used while no root is running, so that the conversions still have a design size.
  static const Root& defaults = Immortal<Root>();
  const Root& root = First() ? *First() : defaults;
  const auto height = static_cast<float>(std::max(root.manualHeight, 1));
  return {height, kLeastWidth, std::max(static_cast<float>(root.manualWidth), kLeastWidth), height * kLeastHeightShare};
}

Vec2 Root::DisplaySize() { return Fit().SizeAt(Display::Aspect()); }

Vec2 Root::Size() {
  const ViewFit fit = Fit();
  // With a height of 720 the stage grows no taller than 900; the rest of the display is left to
  // DrawBars.
  return glm::min(fit.SizeAt(Display::Aspect()), Vec2(fit.maxWidth, fit.height * kMostHeightShare));
}

float Root::PixelsPerUnit() { return static_cast<float>(Display::height) / DisplaySize().y; }

// Pixels count downwards and the world upwards, hence the flip of y. At 1.5 pixels per unit and a
// display of 1280 by 720 units, pixel (0, 0) becomes (-640, 360).
Vec2 Root::ToWorld(Vec2 pixel) { return (pixel / PixelsPerUnit() - DisplaySize() / 2.0f) * Vec2(1, -1); }

Vec2 Root::ToPixel(Vec2 world) { return (world * Vec2(1, -1) + DisplaySize() / 2.0f) * PixelsPerUnit(); }

Root::Root() { drawsDescendants = true; }

// Defined here, where TouchRouter is a complete type, as its unique_ptr needs for deleting it.
Root::~Root() = default;

std::vector<Root::Shown> Root::ShownWidgets() const {
  std::vector<Shown> shown;
  // Starting with the stage's rectangle gives every visit a clip, which the dereferences below
  // rely on.
  WalkBelow(Owner(), {1, StageRect()}, [&](Object& /*object*/, Widget* widget, const Inherited& own) {
    if (!widget || own.alpha < kFaintestShown || widget->WorldRect().Intersection(*own.clip).IsEmpty()) return;
    shown.push_back({widget, *own.clip});
  });
  return shown;
}

Widget* Root::WidgetAt(Vec2 point) const {
  Widget* topmost = nullptr;
  WalkBelow(Owner(), {}, [&](Object& object, Widget* widget, const Inherited& own) {
    if (!widget || !widget->catchesTouches || own.alpha < kFaintestShown) return;
    if (own.clip && !own.clip->Contains(point)) return;
    // An upright rectangle around a turned widget takes in corners that the widget doesn't cover,
    // so the point is tested in its own space too. Later hits replace earlier ones, because later
    // means drawn further in front.
    if (widget->WorldRect().Contains(point) && widget->LocalRect().Contains(object.ToLocal(Vec3(point, 0)))) {
      topmost = widget;
    }
  });
  return topmost;
}

void Root::Draw(Canvas& canvas) {
  WalkBelow(Owner(), {}, [&](Object& object, Widget* widget, const Inherited& own) {
    canvas.SetAlpha(own.alpha);
    canvas.SetClip(own.clip);
    if (widget && MayShow(*widget, own.clip)) {
      canvas.SetTransform(object.LocalToWorld());
      widget->Draw(canvas);
    }
    for (const auto& component : object.Components()) {
      auto* drawable = dynamic_cast<Drawable*>(component.get());
      if (drawable && drawable->IsEnabled()) canvas.Draw(*drawable);
    }
  });
  DrawBars(canvas);
}

void Root::OnEnable() {
  RunningRoots().push_back(this);
  if (!_touches) _touches = std::make_unique<TouchRouter>(*this);
  Input::OnPointer() += {this, &Root::OnPointer};
}

void Root::OnDisable() {
  std::erase(RunningRoots(), this);
  Input::OnPointer() -= {this, &Root::OnPointer};
}

void Root::OnAfterFrame() {
  if (Camera* camera = Owner().Get<Camera>()) camera->fit = Fit();
  WalkBelow(Owner(), {}, [](Object& object, Widget* /*widget*/, const Inherited& /*own*/) {
    // Looked up again because the walk passes null for a disabled widget, which is to be placed as
    // well. Parents come before their children; fully transparent branches are left out.
    if (Widget* widget = object.Get<Widget>()) widget->Place();
  });
}

void Root::OnPointer(const PointerEvent& event) { _touches->Route(event); }

}  // namespace Kelvane::ui
