/*
 * Answers what is on screen and where it can be tapped, from the active root's list of shown
 * widgets. Both tap queries test a widget's centre: it must lie within the clip, and the root's
 * own hit test decides what a touch there would reach. Points are returned in pixels, and without
 * an active root the lists are empty.
 */
#include "platform/ui/Probe.h"

#include "platform/core/World.h"
#include "platform/ui/Label.h"
#include "platform/ui/Root.h"

namespace Kelvane::ui {
namespace {

bool HasPath(const Object& object, std::string_view path) {
  const std::size_t slash = path.rfind('/');
  if (slash == path.npos) return object.name == path;
  if (object.name != path.substr(slash + 1)) return false;
  for (const Object* above = object.Parent(); above; above = above->Parent()) {
    // The folders needn't be direct parents: "Shop/Buy" also matches a Buy in a Panel in a Shop.
    // Every ancestor is tried, as a nearer one of the right name may lack the rest of the path.
    if (HasPath(*above, path.substr(0, slash))) return true;
  }
  return false;
}

}  // namespace

TapPoint FindTapPoint(std::string_view objectName) {
  TapPoint result{std::nullopt, "no visible widget has that name"};
  const Root* root = World::FindActive<Root>();
  if (!root) return result;

  const std::vector<Root::Shown> shown = root->ShownWidgets();
  for (auto each = shown.rbegin(); each != shown.rend(); ++each) {
    const Object& object = each->widget->Owner();
    const Vec2 center = each->widget->WorldRect().Center();
    if (!HasPath(object, objectName) || !each->clip.Contains(center)) continue;
    const Widget* hit = root->WidgetAt(center);
    // A hit on a relative counts: for a label inside a button, the button takes the touch.
    if (hit && (hit->Owner().IsWithin(object) || object.IsWithin(hit->Owner()))) return {Root::ToPixel(center), {}};
    // Kept while the search goes on, so if no candidate works, the last one tested gives the
    // reason.
    result.reason = hit ? "it is covered by " + hit->Owner().name : "it takes no touches";
  }
  return result;
}

std::vector<Touchable> Touchables() {
  std::vector<Touchable> touchables;
  if (const Root* root = World::FindActive<Root>()) {
    for (const Root::Shown& shown : root->ShownWidgets()) {
      const Vec2 center = shown.widget->WorldRect().Center();
      if (!shown.widget->catchesTouches || !shown.clip.Contains(center)) continue;
      // Stricter than FindTapPoint: the widget itself must be hit, so one covered at its centre is
      // left out.
      if (root->WidgetAt(center) == shown.widget)
        touchables.push_back({shown.widget->Owner().name, Root::ToPixel(center)});
    }
  }
  return touchables;
}

std::vector<std::string> VisibleTexts() {
  std::vector<std::string> texts;
  if (const Root* root = World::FindActive<Root>()) {
    for (const Root::Shown& shown : root->ShownWidgets()) {
      const auto* label = dynamic_cast<const Label*>(shown.widget);
      // Gives the text as it was set, markup included. Neither the clip nor covering widgets are
      // checked here.
      if (label && !label->Text().empty()) texts.push_back(label->Text());
    }
  }
  return texts;
}

}  // namespace Kelvane::ui
