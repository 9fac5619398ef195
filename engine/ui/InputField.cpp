/*
 * Edits a string from the frame's typed text while the field is focused, and mirrors it into the
 * text component and the placeholder. Focus is kept both here and in UI, and ActivateInputField
 * and DeactivateInputField change the two together. TakeTyping applies the input and reports
 * changes, while OnLayout keeps the caret blinking.
 */
#include "engine/ui/InputField.h"

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/UISystem.h"

namespace rw {
namespace {
// Counts the bytes that aren't continuation bytes (10xxxxxx), so a two-byte letter counts once.
size_t Utf8Length(const std::string& s) {
  size_t n = 0;
  for (unsigned char c : s)
    if ((c & 0xC0) != 0x80) ++n;
  return n;
}
// Drops bytes from the end up to and including the lead byte, so no partial sequence stays behind.
void PopUtf8(std::string& s) {
  while (!s.empty()) {
    auto c = static_cast<unsigned char>(s.back());
    s.pop_back();
    if ((c & 0xC0) != 0x80) break;
  }
}
}  // namespace

bool InputField::Accepts(uint32_t c, const std::string& current) const {
  if (c < 32 || c == 127) return false;
  switch (contentType) {
    case InputContentType::IntegerNumber: return (c >= '0' && c <= '9') || (c == '-' && current.empty());
    case InputContentType::DecimalNumber:
      return (c >= '0' && c <= '9') || (c == '-' && current.empty()) ||
             (c == '.' && current.find('.') == std::string::npos);
    case InputContentType::Alphanumeric:
      return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    case InputContentType::EmailAddress: return c < 128 && c != ' ';
    default: return true;
  }
}

void InputField::ActivateInputField() {
  if (!IsInteractable()) return;
  UI::SetFocusedField(this);
  Focused_ = true;
  Blink_ = 0;
}

// Focused_ falls before anything else runs, so a nested call returns at once and onEndEdit fires
// once per edit.
void InputField::DeactivateInputField() {
  if (!Focused_) return;
  Focused_ = false;
  if (UI::FocusedField() == this) UI::SetFocusedField(nullptr);
  ShowText();
  onEndEdit.Invoke(text);
}

void InputField::OnDisable() {
  Selectable::OnDisable();
  if (Focused_) DeactivateInputField();
}

bool InputField::OnPointerClick(PointerEvent&) {
  ActivateInputField();
  return true;
}

void InputField::TakeTyping() {
  if (!Focused_) return;
  // Compared after typing and Backspace, so a letter typed and removed in the same frame raises no
  // onValueChanged.
  std::string before = text;
  const std::string& typed = Input::TextInput();
  for (size_t i = 0; i < typed.size();) {
    // Take one UTF-8 sequence at a time.
    auto c0 = static_cast<unsigned char>(typed[i]);
    size_t len = c0 < 0x80 ? 1 : (c0 >> 5) == 6 ? 2 : (c0 >> 4) == 14 ? 3 : 4;
    std::string ch = typed.substr(i, len);
    i += len;
    uint32_t cp = len == 1 ? c0 : 0x80;  // anything beyond ASCII counts as a letter
    if (characterLimit > 0 && static_cast<int>(Utf8Length(text)) >= characterLimit) break;
    if (Accepts(cp, text)) text += ch;
  }
  if (Input::GetKeyDown("Backspace")) PopUtf8(text);
  if (text != before) onValueChanged.Invoke(text);
  if (Input::GetKeyDown("Return") || Input::GetKeyDown("Escape")) DeactivateInputField();
  ShowText();
}

void InputField::OnLayout() {
  Selectable::OnLayout();
  Blink_ += Time::UnscaledDeltaTime();
  ShowText();
}

void InputField::ShowText() {
  if (Text* t = textComponent.Get()) {
    std::string shown = contentType == InputContentType::Password ? std::string(Utf8Length(text), '*') : text;
    t->supportRichText = false;
    // The caret shows for the first half of each second: Blink_ at 0.3 gives 0, at 0.7 it gives 1.
    bool caret = Focused_ && static_cast<int>(Blink_ * 2) % 2 == 0;
    t->text = shown + (caret ? "|" : "");
  }
  if (Graphic* p = placeholder.Get()) p->SetEnabled(text.empty() && !Focused_);
}

}  // namespace rw
