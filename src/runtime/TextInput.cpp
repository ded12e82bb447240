/*
 * Edits one line of UTF-8 text at a caret kept as a byte offset. New text passes through
 * cleanUtf8() and the byte limit in insert(), while the deleting and moving methods step over
 * whole characters. update() applies the frame's input while the field is focused, and focus() and
 * blur() switch the backend's text input on and off. The editing methods end in refresh(), which
 * rewrites the label.
 */
#include "runtime/TextInput.h"

#include "runtime/Backend.h"
#include "runtime/Engine.h"
#include "runtime/Input.h"
#include "runtime/Log.h"
#include "runtime/TypeRegistry.h"

namespace gh {

namespace {

// The bytes after the first one of a UTF-8 character have the form 10xxxxxx.
bool isContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

/// The length of the UTF-8 sequence that starts at `i`, or 0 when it is broken.
size_t sequenceAt(const std::string& s, size_t i) {
    const auto c = static_cast<unsigned char>(s[i]);
    // The high bits of the first byte give the length: 0xC3 >> 5 is 6, so two bytes. A
    // continuation byte matches no case and gives 0.
    size_t n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
    if (n == 0 || i + n > s.size()) return 0;
    for (size_t k = 1; k < n; ++k)
        if (!isContinuation(static_cast<unsigned char>(s[i + k]))) return 0;
    if (n == 2 && c < 0xC2) return 0; // an overlong form
    return n;
}

} // namespace

std::string cleanUtf8(const std::string& text) {
    std::string out;
    for (size_t i = 0; i < text.size();) {
        const size_t n = sequenceAt(text, i);
        if (n == 0) {
            // Only one byte is skipped, so a valid character right after a broken start is kept.
            ++i;
            continue;
        }
        const auto c = static_cast<unsigned char>(text[i]);
        // Newlines and tabs are control characters too, which keeps the field to one line.
        if (!(n == 1 && (c < 0x20 || c == 0x7f))) out.append(text, i, n);
        i += n;
    }
    return out;
}

void TextInput::start() {
    // The text may have been filled in without insert(), so it is cleaned before the caret is
    // placed.
    text = cleanUtf8(text);
    caret_ = text.size();
    refresh();
}

void TextInput::focus() {
    // A click while editing leaves the caret where it is.
    if (focused_) return;
    focused_ = true;
    caret_ = text.size();
    engine().backend().setTextInput(true);
    refresh();
}

void TextInput::blur() {
    if (!focused_) return;
    focused_ = false;
    engine().backend().setTextInput(false);
    refresh();
}

void TextInput::setText(const std::string& value) {
    text.clear();
    caret_ = 0;
    insert(value);
    refresh();
}

void TextInput::insert(const std::string& utf8) {
    std::string clean = cleanUtf8(utf8);
    // Whole characters only, as many as fit.
    size_t take = 0;
    while (take < clean.size()) {
        const size_t n = sequenceAt(clean, take);
        // With maxBytes 64 and 63 bytes held, a two-byte character ends the loop, even if a
        // shorter one follows it.
        if (text.size() + take + n > static_cast<size_t>(std::max(0, maxBytes))) break;
        take += n;
    }
    if (caret_ > text.size()) caret_ = text.size();
    text.insert(caret_, clean, 0, take);
    caret_ += take;
    refresh();
}

void TextInput::backspace() {
    if (caret_ == 0 || caret_ > text.size()) return;
    size_t from = caret_ - 1;
    // Walks back to the character's first byte, so all its bytes go together.
    while (from > 0 && isContinuation(static_cast<unsigned char>(text[from])))
        --from;
    text.erase(from, caret_ - from);
    caret_ = from;
    refresh();
}

void TextInput::deleteForward() {
    if (caret_ >= text.size()) return;
    // sequenceAt() gives 0 for broken text; at least one byte is taken so that the key still has
    // an effect.
    const size_t n = std::max<size_t>(1, sequenceAt(text, caret_));
    text.erase(caret_, n);
    refresh();
}

void TextInput::moveCaret(int characters) {
    for (; characters < 0 && caret_ > 0; ++characters) {
        --caret_;
        while (caret_ > 0 && isContinuation(static_cast<unsigned char>(text[caret_])))
            --caret_;
    }
    // The minimum of one byte keeps the caret advancing over broken text.
    for (; characters > 0 && caret_ < text.size(); --characters)
        caret_ += std::max<size_t>(1, sequenceAt(text, caret_));
    refresh();
}

void TextInput::update() {
    Input& in = input();
    // A press anywhere else ends the editing (pointer events come before the frame's update).
    const bool pressedHere = pressedThisFrame_;
    // Cleared before any return, or a press from an earlier frame would hide a later press
    // elsewhere.
    pressedThisFrame_ = false;
    if (focused_ && in.pointerDown() && !pressedHere) blur();
    if (!focused_) return;
    if (!in.typedText().empty()) insert(in.typedText());
    if (in.editKeyDown(Input::EditKey::Backspace)) backspace();
    if (in.editKeyDown(Input::EditKey::Delete)) deleteForward();
    if (in.editKeyDown(Input::EditKey::Left)) moveCaret(-1);
    if (in.editKeyDown(Input::EditKey::Right)) moveCaret(1);
    // There are at least as many bytes as characters and moveCaret() stops at the ends, so this
    // reaches the start.
    if (in.editKeyDown(Input::EditKey::Home)) moveCaret(-static_cast<int>(text.size()));
    if (in.editKeyDown(Input::EditKey::End)) moveCaret(static_cast<int>(text.size()));
    if (in.editKeyDown(Input::EditKey::Enter)) {
        // Editing ends before the bindings run, so a focus() called from one of them is not undone
        // here.
        blur();
        invokeBindings(onSubmit, json(text), log());
    }
}

void TextInput::onDestroy() {
    // A field destroyed while focused would otherwise leave the system's text input on.
    if (focused_ && sceneOrNull()) engine().backend().setTextInput(false);
}

void TextInput::refresh() {
    Label* label = textLabel.get();
    if (!label) return;
    // The caret bar goes into the label only, never into `text`.
    if (focused_)
        label->text = text.substr(0, caret_) + "|" + text.substr(caret_);
    else
        label->text = text.empty() ? placeholder : text;
}

void TextInput::describe(TypeBuilder<TextInput>& t) {
    t.field("text", &TextInput::text)
        .field("placeholder", &TextInput::placeholder)
        .field("textLabel", &TextInput::textLabel)
        .field("maxBytes", &TextInput::maxBytes)
        .field("onSubmit", &TextInput::onSubmit)
        .method("Focus", &TextInput::focus)
        .method("Blur", &TextInput::blur)
        .method("Insert", &TextInput::insert)
        .method("Backspace", &TextInput::backspace)
        .method("SetText", &TextInput::setText);
}

} // namespace gh
