// The composite button of the screens: flat properties over parts that are found by name below it.
#pragma once

#include <string>

#include "platform/ui/Controls.h"
#include "platform/ui/Label.h"

namespace Kelvane {
class ParticleSystem;
}

namespace Kelvane::Fenwar2 {

/// Sits beside a ui::Button. A part that the view has not set is looked up on first use, as the child
/// "Sprite_Background", "Label_Caption", "Vfx_Warning" and so on. A property whose part is missing does nothing.
class Item_SmartButton : public Component {
 public:
  Handle<ui::SpriteWidget> spriteBackground;
  Handle<ui::SpriteWidget> spriteForeground;
  Handle<ui::SpriteWidget> spriteInnerBevel;
  Handle<ui::SpriteWidget> spriteOuterBevel;
  Handle<ui::Label> labelCaption;
  Handle<ui::Label> labelWarning;
  Handle<ui::SpriteWidget> spriteCaption;
  Handle<ui::SpriteWidget> spriteWarning;
  Handle<ParticleSystem> vfxCaption;
  Handle<ParticleSystem> vfxWarning;
  /// Add to it to make the button swell and settle.
  float clickScale = 0;

  ui::Widget* Widget();
  ui::Button* Button();

  bool ButtonIsEnabled();
  /// Also dims the button and stops its effects, or the reverse.
  void SetButtonIsEnabled(bool enabled);

  void SetLabelCaptionText(std::string_view text) { SetText(labelCaption, "Label_Caption", text); }
  void SetLabelWarningText(std::string_view text) { SetText(labelWarning, "Label_Warning", text); }

  void SetSpriteBackgroundSpriteName(std::string_view name) { SetSprite(spriteBackground, "Sprite_Background", name); }
  void SetSpriteForegroundSpriteName(std::string_view name) { SetSprite(spriteForeground, "Sprite_Foreground", name); }
  void SetSpriteInnerBevelSpriteName(std::string_view name) { SetSprite(spriteInnerBevel, "Sprite_InnerBevel", name); }
  void SetSpriteOuterBevelSpriteName(std::string_view name) { SetSprite(spriteOuterBevel, "Sprite_OuterBevel", name); }
  void SetSpriteCaptionSpriteName(std::string_view name) { SetSprite(spriteCaption, "Sprite_Caption", name); }
  void SetSpriteWarningSpriteName(std::string_view name) { SetSprite(spriteWarning, "Sprite_Warning", name); }

  void SetSpriteBackgroundColor(Color color) { SetColor(spriteBackground, "Sprite_Background", color); }
  void SetSpriteForegroundColor(Color color) { SetColor(spriteForeground, "Sprite_Foreground", color); }
  void SetSpriteInnerBevelColor(Color color) { SetColor(spriteInnerBevel, "Sprite_InnerBevel", color); }
  void SetSpriteOuterBevelColor(Color color) { SetColor(spriteOuterBevel, "Sprite_OuterBevel", color); }
  void SetSpriteCaptionColor(Color color) { SetColor(spriteCaption, "Sprite_Caption", color); }
  void SetSpriteWarningColor(Color color) { SetColor(spriteWarning, "Sprite_Warning", color); }

  void SetVfxCaptionStartColor(Color color) { SetStartColor(vfxCaption, "Vfx_Caption", color); }
  void SetVfxWarningStartColor(Color color) { SetStartColor(vfxWarning, "Vfx_Warning", color); }
  void SetVfxCaptionIsPlayed(bool played) { SetPlayed(vfxCaption, "Vfx_Caption", played); }
  void SetVfxWarningIsPlayed(bool played) { SetPlayed(vfxWarning, "Vfx_Warning", played); }

 protected:
  void OnFrame() override;

 private:
  template <class T>
  T* Part(Handle<T>& part, std::string_view childName);
  void SetText(Handle<ui::Label>& part, std::string_view childName, std::string_view text);
  void SetSprite(Handle<ui::SpriteWidget>& part, std::string_view childName, std::string_view name);
  void SetColor(Handle<ui::SpriteWidget>& part, std::string_view childName, Color color);
  void SetStartColor(Handle<ParticleSystem>& part, std::string_view childName, Color color);
  void SetPlayed(Handle<ParticleSystem>& part, std::string_view childName, bool played);

  Handle<ui::Widget> _widget;
  Handle<ui::Button> _button;
};

}  // namespace Kelvane::Fenwar2
