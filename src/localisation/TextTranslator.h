#pragma once
// A label that shows the phrase of its key in the current language. It registers with the
// scene's dictionary when the scene starts and follows every language switch from then on.

#include "runtime/Component.h"

#include <string>

namespace gh {

template <class T> class TypeBuilder;

class TextTranslator : public Component {
public:
    std::string key;

    /// Sets the text of every label kind on this object to the phrase of `key`.
    void ReTranslate();

    void start() override;
    void onDestroy() override;

    static void describe(TypeBuilder<TextTranslator>& t);
};

} // namespace gh
