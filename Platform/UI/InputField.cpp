/*
 * Holds the edited text and keeps its label in step. Typing, Backspace and SetText meet in Set,
 * which cleans and cuts the value, then updates the label and notifies if it differs. OnSelect and
 * OnDeselect switch the focus that typing and keys depend on, and ending a focused edit raises
 * onEndEdit.
 */
#include "Platform/UI/InputField.h"

#include "Common/System/TextForm.h"
#include "Platform/Scene/SceneObject.h"

namespace Platform::UI {

// Counts the bytes that start a character, skipping UTF-8 continuation bytes (10xxxxxx), so a
// two-byte letter counts once.
int InputField::CharacterCount(std::string_view s) {
    int n = 0;
    for (unsigned char c : s)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

std::string InputField::Truncate(std::string_view s, int count) {
    if (count < 0) count = 0;
    std::size_t i = 0;
    for (int n = 0; i < s.size(); ++i) {
        if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) {
            // Stops at the start of the next character, so the last one kept retains all its
            // bytes.
            if (n == count) break;
            ++n;
        }
    }
    return std::string(s.substr(0, i));
}

void InputField::SetCharacterLimit(int limit) {
    characterLimit = limit < 0 ? 0 : limit;
    SetText(text);
}

void InputField::Set(std::string value, bool notify) {
    // Cleaned before counting, because the count relies on well-formed UTF-8.
    value = System::SanitizeUtf8(value);
    if (characterLimit > 0 && CharacterCount(value) > characterLimit) value = Truncate(value, characterLimit);
    // An unchanged value ends here, so a handler that sets the same text again does not loop.
    if (value == text) return;
    text = std::move(value);
    UpdateLabel();
    if (notify) onValueChanged.Raise(text);
}

void InputField::ActivateInputField() {
    if (auto* events = EventSystem::Current())
        events->SetSelected(&GameObject());
    else
        OnSelect();
}

void InputField::DeactivateInputField() {
    if (!focused) return;
    auto* events = EventSystem::Current();
    // Clears the selection only while this field holds it, leaving another object's selection
    // alone.
    if (events && events->Selected() == &GameObject())
        events->SetSelected(nullptr);
    else
        OnDeselect();
}

void InputField::OnSelect() {
    if (!IsInteractable() || focused) return;
    focused = true;
    UpdateLabel();
}

void InputField::OnDeselect() {
    if (!focused) return;
    // Cleared before the event, so a handler that deactivates the field again returns at once.
    focused = false;
    UpdateLabel();
    onEndEdit.Raise(text);
}

void InputField::OnTextInput(std::string_view utf8) {
    if (!focused || !IsInteractable()) return;
    std::string typed;
    for (char c : utf8) {
        if (c == '\n' || c == '\r' || c == '\t') continue;
        if (contentType == ContentType::IntegerNumber) {
            // A minus is accepted only as the very first character of the number.
            bool sign = c == '-' && text.empty() && typed.empty();
            if (!(c >= '0' && c <= '9') && !sign) continue;
        }
        typed += c;
    }
    if (typed.empty()) return;
    std::string next = text + typed;
    if (characterLimit > 0 && CharacterCount(next) > characterLimit) next = Truncate(next, characterLimit);
    SetText(std::move(next));
}

void InputField::OnKeyDown(KeyCode key) {
    if (!focused) return;
    if (key == KeyCode::Backspace && !text.empty()) {
        // Steps back over continuation bytes to remove a whole character.
        std::size_t end = text.size() - 1;
        while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80)
            --end;
        SetText(text.substr(0, end));
    } else if (key == KeyCode::Return || key == KeyCode::Escape) {
        DeactivateInputField();
    }
}

void InputField::UpdateLabel() {
    if (auto* label = textComponent.Get()) {
        std::string shown;
        if (contentType == ContentType::Password) {
            int n = CharacterCount(text);
            // One mask per character, not per byte.
            for (int i = 0; i < n; ++i)
                shown += asteriskChar;
        } else {
            shown = text;
        }
        if (focused) shown += "|"; // the caret stays at the end
        label->text = std::move(shown);
    }
    if (auto* p = placeholder.Get()) p->SetEnabled(text.empty() && !focused);
}

} // namespace Platform::UI
