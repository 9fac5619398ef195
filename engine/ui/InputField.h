#pragma once
// A one-line text entry: a click focuses it (the window's text input then goes into
// `text`), Backspace removes the last character, Return or a click elsewhere ends the
// edit (onEndEdit). `textComponent` shows the text (dots for passwords) with a caret
// while focused; `placeholder` shows while the text is empty and not being edited.

#include <string>

#include "engine/core/Handle.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIEvent.h"

namespace rw {

enum class InputContentType { Standard, IntegerNumber, DecimalNumber, Alphanumeric, EmailAddress, Password };

class InputField : public Selectable {
  RW_COMPONENT(InputField)
  std::string text;
  int characterLimit = 0;  // 0: no limit (characters, not bytes)
  InputContentType contentType = InputContentType::Standard;
  Handle<Text> textComponent;
  Handle<Graphic> placeholder;
  UIEvent<const std::string&> onValueChanged;
  UIEvent<const std::string&> onEndEdit;

  bool isFocused() const { return Focused_; }
  void ActivateInputField();
  void DeactivateInputField();

  bool OnPointerClick(PointerEvent&) override;
  void OnLayout() override;
  void OnDisable() override;
  void RemapReferences(const CloneMap& map) override {
    Selectable::RemapReferences(map);
    map.Remap(textComponent);
    map.Remap(placeholder);
  }
  // Takes this frame's typed text and edit keys; the interface calls it for the
  // focused field.
  void TakeTyping();
  // Whether `c` may be typed into a field of this content type at this point.
  bool Accepts(uint32_t c, const std::string& current) const;

 private:
  void ShowText();
  bool Focused_ = false;
  float Blink_ = 0;
};

}  // namespace rw
