/*
 * Arranges the children of an object in cells and, under a scroll view, centres one of them or
 * wraps them around. The lists of children leave out inactive ones. A view position is the
 * negative of the place it brings to the middle, hence the sign changes where the two meet.
 * Finished drags and wheel steps both end in CenterOn, which sends the view off before it reports
 * the child.
 */
#include "platform/ui/Grid.h"

#include "platform/ui/ScrollView.h"

namespace Kelvane::ui {
namespace {

std::vector<Object*> ActiveChildrenOf(const Object& parent) {
  std::vector<Object*> children = parent.Children();
  std::erase_if(children, [](const Object* child) { return !child->IsActive(); });
  return children;
}

}  // namespace

void Grid::OnFrame() {
  if (_due) Reposition();
}

void Grid::Reposition() {
  // Cleared first, so that a RepositionLater called by an onReposition listener still counts for a
  // later frame.
  _due = false;
  const std::vector<Object*> children = ActiveChildrenOf(Owner());
  const int count = static_cast<int>(children.size());
  const int perLine = maxPerLine > 0 ? std::min(maxPerLine, count) : count;
  for (int i = 0; i < count; ++i) {
    const Vec2 extent(perLine - 1, (count - 1) / perLine);
    // With 5 children and 3 per line the extent is (2, 1), so child 4 gets (1, 1) - (1, 0.5) = (0,
    // 0.5), half a cell below the origin. Without children perLine is 0, but the loop that divides
    // by it doesn't run.
    Vec2 cell = Vec2(i % perLine, i / perLine) - extent / 2.0f;
    if (arrangement == Arrangement::Vertical) std::swap(cell.x, cell.y);
    children[i]->SetLocalPosition(cell * Vec2(cellWidth, -cellHeight));
  }
  onReposition();
}

void CenterOnChild::OnCreate() {
  ScrollView* view = View();
  // The drag and the wheel are connected only here, so `snaps` must be set by now.
  if (!view || !snaps) return;
  view->onDragFinished = {this, &CenterOnChild::OnDragFinished};
  view->onWheel = {this, &CenterOnChild::OnWheel};
}

// The limits of a carousel are the places of its first and last child.
void CenterOnChild::OnFrame() {
  ScrollView* view = View();
  const std::vector<Object*> children = ActiveChildrenOf(Owner());
  if (!view || !snaps || children.empty()) return;
  Vec2 min = PlaceOf(*children.front());
  Vec2 max = min;
  for (const Object* child : children) {
    min = glm::min(min, PlaceOf(*child));
    max = glm::max(max, PlaceOf(*child));
  }
  view->bounds = Rect::FromCorners(min, max);
  view->padding = view->WindowSize() / 2.0f;
}

void CenterOnChild::CenterOn(Object& child) {
  _centered = child;
  if (ScrollView* view = View()) view->SpringTo(-PlaceOf(child));
  onCenter(&child);
}

void CenterOnChild::Step(int steps) {
  const ScrollView* view = View();
  const std::vector<Object*> children = ActiveChildrenOf(Owner());
  if (!view || children.empty()) return;
  const int last = static_cast<int>(children.size()) - 1;
  // Counts from the view's destination rather than its position, so that steps made during a
  // movement add up.
  CenterOn(*children[std::clamp(NearestTo(view->Destination(), children) + steps, 0, last)]);
}

ScrollView* CenterOnChild::View() const { return Owner().GetInParents<ScrollView>(); }

int CenterOnChild::NearestTo(Vec2 viewPosition, const std::vector<Object*>& children) const {
  const auto distance = [&](const Object* child) { return glm::distance(PlaceOf(*child), -viewPosition); };
  return static_cast<int>(std::ranges::min_element(children, {}, distance) - children.begin());
}

Vec2 CenterOnChild::PlaceOf(const Object& child) const {
  const ScrollView* view = View();
  Vec2 place{};
  // Sums local positions up to the content, so scales and rotations on the way don't count. The
  // caller must know that there is a view.
  for (const Object* object = &child; object && object != view->content; object = object->Parent()) {
    place += Vec2(object->LocalPosition());
  }
  return place;
}

// However hard the flick, it carries no further than the next child.
void CenterOnChild::OnDragFinished() {
  const std::vector<Object*> children = ActiveChildrenOf(Owner());
  if (children.empty()) return;
  const Vec2 position = View()->Position();
  const int nearest = NearestTo(position, children);
  // Needs no check against the list's ends: the clamp only moves a valid index closer to another
  // valid one.
  int chosen = std::clamp(NearestTo(View()->Destination(), children), nearest - 1, nearest + 1);
  // With children at 0, 300 and 600 and the view flung from -200 to -700, the nearest is 300 and
  // still ahead, so the view stops there. From -350 it is already behind, and the view goes on to
  // 600.
  const bool nearestIsAhead = glm::dot(-PlaceOf(*children[nearest]) - position, View()->Destination() - position) > 0;
  if (nearestIsAhead) chosen = nearest;
  CenterOn(*children[chosen]);
}

void CenterOnChild::OnWheel(float notches) {
  _wheel -= notches;
  const int steps = ToInt(_wheel);
  // What is left of a notch waits for the next call, so that small turns add up to a step.
  _wheel -= static_cast<float>(steps);
  if (steps != 0) Step(steps);
}

void WrapContent::OnAfterFrame() {
  const ScrollView* view = endless ? Owner().GetInParents<ScrollView>() : nullptr;
  if (!view) return;
  const std::vector<Object*> rows = ActiveChildrenOf(Owner());
  const int axis = view->movement == ScrollView::Movement::Horizontal ? 0 : 1;
  const float span = static_cast<float>(itemSize) * static_cast<float>(rows.size());
  if (span <= 0) return;
  for (Object* row : rows) {
    Vec3 position = row->LocalPosition();
    // Shifts by whole spans until the row is within half a span of the view's middle. Five rows of
    // 100 span 500: with the view at 0, a row at 300 gives round(0.6) = 1 and moves to -200.
    position[axis] -= span * std::round((position[axis] + view->Position()[axis]) / span);
    row->SetLocalPosition(position);
  }
}

}  // namespace Kelvane::ui
