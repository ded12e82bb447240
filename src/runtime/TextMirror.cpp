/*
 * Copies one label's text to another in each update while both exist, so whatever writes the
 * source need not know of the copy.
 */
#include "runtime/TextMirror.h"

#include "runtime/GameObject.h"
#include "runtime/TypeRegistry.h"

namespace gh {

void TextMirror::start() {
    if (target) return;
    for (const auto& c : gameObject().components())
        if (auto* label = componentAs<Label>(c.get())) {
            target = gameObject().refTo(label);
            return;
        }
}

void TextMirror::update() {
    Label* to = target.get();
    const Label* from = source.get();
    // The target is written only when the texts differ.
    if (to && from && to->text != from->text) to->text = from->text;
}

void TextMirror::describe(TypeBuilder<TextMirror>& t) { t.field("source", &TextMirror::source).field("target", &TextMirror::target); }

} // namespace gh
