#pragma once
// The two texts of a monologue on the same object; the monologue picks one by the stored
// language. Not part of the dictionary.

#include "runtime/Component.h"

#include <string>

namespace gh {

template <class T> class TypeBuilder;

class TutorTranslatorTextScr : public Component {
public:
    std::string EngLang;
    std::string RusLang;

    static void describe(TypeBuilder<TutorTranslatorTextScr>& t);
};

} // namespace gh
