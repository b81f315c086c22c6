// Components for the parent of a list's rows: arranging them, centring on one, and wrapping them around.
#pragma once

#include "platform/core/Delegate.h"
#include "platform/core/Object.h"

namespace Kelvane::ui {

class ScrollView;

/// Arranges the active children of its object in cells around the object's origin. It does so on its first frame and
/// when told to.
class Grid final : public Component {
 public:
  enum class Arrangement { Horizontal, Vertical };

  Arrangement arrangement = Arrangement::Horizontal;
  float cellWidth = 100;
  float cellHeight = 100;
  /// Starts a new row (or column) after so many; 0 never does.
  int maxPerLine = 0;
  Multicast<> onReposition;

  void Reposition();
  /// In the next frame in which the grid is active.
  void RepositionLater() { _due = true; }

 protected:
  void OnFrame() override;

 private:
  bool _due = true;
};

/// Brings a child of its object to the middle of the scroll view above it, as far as the view's limits allow.
class CenterOnChild final : public Component {
 public:
  /// A carousel: any child can reach the middle, every drag ends on one, and the wheel steps from one to the next.
  bool snaps = true;
  /// Called with the child as the view sets out for it.
  Multicast<Object*> onCenter;

  Object* Centered() const { return _centered; }
  void CenterOn(Object& child);
  /// Goes on by so many children from the one nearest to the middle.
  void Step(int steps);

 protected:
  void OnCreate() override;
  void OnFrame() override;

 private:
  ScrollView* View() const;
  int NearestTo(Vec2 viewPosition, const std::vector<Object*>& children) const;
  Vec2 PlaceOf(const Object& child) const;
  void OnDragFinished();
  void OnWheel(float notches);

  Handle<Object> _centered;
  float _wheel = 0;
};

/// Knows the distance between the rows of a scrolling list, and can make the list endless.
class WrapContent final : public Component {
 public:
  int itemSize = 100;
  /// Moves a row that leaves one end of the view to the other. The view needs wide `bounds` for that.
  bool endless = false;

 protected:
  void OnAfterFrame() override;
};

}  // namespace Kelvane::ui
