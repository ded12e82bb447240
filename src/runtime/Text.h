#pragma once
// The plain text label.

#include "runtime/Label.h"

namespace gh {

template <class T> class TypeBuilder;

class Text : public Label {
public:
    static void describe(TypeBuilder<Text>& t);
};

} // namespace gh
