#include "localisation/TextTranslator.h"

#include "localisation/LangsList.h"
#include "runtime/GameObject.h"
#include "runtime/StyledText.h"
#include "runtime/Text.h"
#include "runtime/TypeRegistry.h"

namespace gh {

void TextTranslator::start() {
    // Without a dictionary in the scene the label keeps the text it was designed with.
    LangsList* dict = LangsList::langs.get();
    if (!dict) return;
    dict->registerText(*this);
    ReTranslate();
}

void TextTranslator::onDestroy() {
    if (LangsList* dict = LangsList::langs.get()) dict->unregisterText(*this);
}

void TextTranslator::ReTranslate() {
    // One lookup per label kind, so an object carrying both gets both.
    if (auto* styled = gameObject().getComponent<StyledText>()) styled->text = LangsList::GetWord(key);
    if (auto* plain = gameObject().getComponent<Text>()) plain->text = LangsList::GetWord(key);
}

void TextTranslator::describe(TypeBuilder<TextTranslator>& t) {
    t.field("key", &TextTranslator::key).method("ReTranslate", &TextTranslator::ReTranslate);
}

} // namespace gh
