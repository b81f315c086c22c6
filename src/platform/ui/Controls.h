// Buttons, toggles and bars. Each sits on an object whose widget is its touch area.
#pragma once

#include <string>

#include "platform/ui/Pictures.h"
#include "platform/ui/Touch.h"

namespace Kelvane::ui {

/// A disabled button still catches touches, and answers none.
class Button final : public TouchTarget {
 public:
  Multicast<> onClick;

  /// Grows a little under the mouse and shrinks under a press. Optional.
  Handle<Object> face;
  /// Takes `defaultColor`, or `highlightColor` under the mouse or a press. Optional.
  Handle<Widget> tinted;
  Color defaultColor;
  Color highlightColor;
  bool silent = false;

  void OnHover(bool over) override { _hovered = over; }
  void OnPress(bool down) override { _pressed = down && !Touch::Current().IsRightButton(); }
  void OnClick() override;

 protected:
  void OnCreate() override;
  void OnAnimate() override;
  void OnDisable() override;

 private:
  void ShowState(float blend);

  bool _hovered = false;
  bool _pressed = false;
};

/// Switched by a click. Put a Button beside it for the motion and the sound.
class Toggle final : public TouchTarget {
 public:
  /// Called for every change, also one made by code.
  Multicast<> onChange;

  /// Of the toggles in one scene with the same group at most one is on, and a click never switches it off.
  std::string group;
  /// Switches the toggle on before its first frame.
  bool startsOn = false;
  /// Objects that are active only while the toggle is on, or off. Optional.
  Handle<Object> shownWhenOn;
  Handle<Object> shownWhenOff;

  /// The toggle whose onChange is running.
  static Toggle* Current();

  bool IsOn() const { return _on; }
  /// The others of the group go off first, and always say so.
  void SetOn(bool on, bool notify = true);

  void OnClick() override;

 protected:
  void OnCreate() override;
  void OnFirstFrame() override;

 private:
  void SwitchOthersOff();
  void ShowState();

  bool _on = false;
};

enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

/// Shows a value from 0 to 1 as the filled part of `foreground`.
class ProgressBar : public TouchTarget {
 public:
  /// Called for every change, also one made by code.
  Multicast<> onChange;

  Direction direction = Direction::LeftToRight;
  Handle<Widget> background;
  /// Laid out as for the value 1.
  Handle<SpriteWidget> foreground;
  /// Kept at the end of the filled part, so it must have no anchors. Optional.
  Handle<Object> thumb;

  float Value() const { return _value; }
  /// Held to 0..1; NaN gives 0.
  void SetValue(float value, bool notify = true);
  /// Where the filled part ends, in the world.
  Vec3 ThumbPosition() const;

 protected:
  void OnAfterFrame() override { ShowValue(); }
  virtual void ShowValue();

  /// The part of the foreground between two values.
  Rect Region(float from, float to) const;
  /// The value that a point of the world stands for, not held to 0..1.
  float ValueAt(Vec2 point) const;

 private:
  float _value = 0;
};

/// A bar that the player sets by pressing or dragging.
class Slider final : public ProgressBar {
 public:
  void OnPress(bool down) override;
  bool WantsDrag() const override { return true; }
  void OnDrag(Vec2 delta) override;

 protected:
  void OnCreate() override;
};

}  // namespace Kelvane::ui
