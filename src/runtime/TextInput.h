#pragma once
// A one-line text field: a click gives it the focus (and asks the system for text input, the
// on-screen keyboard on phones); typed UTF-8 text goes in at the caret; Backspace and Delete
// take out whole characters; Left, Right, Home and End move the caret; Enter or a click
// elsewhere ends the editing. Its label shows the text with the caret, or the placeholder.

#include "runtime/Component.h"
#include "runtime/Describe.h"
#include "runtime/Label.h"
#include "runtime/Ref.h"

#include <string>
#include <vector>

namespace gh {

class TextInput : public Component {
public:
    std::string text;
    std::string placeholder;             // shown while the text is empty and the field not focused
    Ref<Label> textLabel;                // shows the text
    int maxBytes = 64;                   // the text never grows beyond this many bytes of UTF-8
    std::vector<MethodBinding> onSubmit; // called on Enter, with the text

    [[nodiscard]] bool isFocused() const { return focused_; }
    /// The caret as a byte offset into `text`, always on a character boundary.
    [[nodiscard]] size_t caret() const { return caret_; }
    void focus();
    void blur();
    /// As typing does: inserts at the caret what fits of this UTF-8 text (control characters
    /// and broken sequences left out).
    void insert(const std::string& utf8);
    void backspace();
    void deleteForward();
    void moveCaret(int characters);
    void setText(const std::string& value);

    [[nodiscard]] bool handlesClick() const override { return true; }
    void onPointerDown() override { pressedThisFrame_ = true; }
    void onPointerClick() override { focus(); }
    void start() override;
    void update() override;
    void onDestroy() override;
    static void describe(TypeBuilder<TextInput>& t);

private:
    void refresh();
    bool focused_ = false;
    size_t caret_ = 0;
    bool pressedThisFrame_ = false;
};

/// The valid UTF-8 characters of a text, without control characters.
[[nodiscard]] std::string cleanUtf8(const std::string& text);

} // namespace gh
