#pragma once
// One line of editable text. Pressing it selects it for typing; typed text is appended up to the character
// limit (in characters, 0 for none); Backspace removes the last character; Return, Escape or selecting
// something else ends the edit. The shown text is the text, masked for passwords.
#include <string>

#include "Common/System/Event.h"
#include "Platform/UI/Selectable.h"
#include "Platform/UI/Text.h"

namespace Platform::UI {

class InputField : public Selectable, public IPointerClickHandler, public ISelectHandler {
public:
    enum class ContentType { Standard, IntegerNumber, Password };
    System::Event<void(const std::string&)> onValueChanged;
    System::Event<void(const std::string&)> onEndEdit;
    Ref<Text> textComponent;
    Ref<Graphic> placeholder; // shown while the text is empty
    ContentType contentType = ContentType::Standard;
    std::string asteriskChar = "*";

    const std::string& GetText() const noexcept { return text; }
    // Cut to the character limit; notifies when it changes.
    void SetText(std::string value) { Set(std::move(value), true); }
    void SetTextWithoutNotify(std::string value) { Set(std::move(value), false); }
    int CharacterLimit() const noexcept { return characterLimit; }
    void SetCharacterLimit(int limit);
    bool IsFocused() const noexcept { return focused; }
    // Selects the field for typing, as a press would.
    void ActivateInputField();
    void DeactivateInputField();

    void OnPointerClick(const PointerEventData&) override {}
    void OnSelect() override;
    void OnDeselect() override;
    void OnTextInput(std::string_view utf8) override;
    void OnKeyDown(KeyCode key) override;

    // UTF-8 helpers: characters in `s`, and `s` cut to `count` characters.
    static int CharacterCount(std::string_view s);
    static std::string Truncate(std::string_view s, int count);

protected:
    void Start() override { UpdateLabel(); }

private:
    void Set(std::string value, bool notify);
    void UpdateLabel();
    std::string text;
    int characterLimit = 0;
    bool focused = false;
};

} // namespace Platform::UI
