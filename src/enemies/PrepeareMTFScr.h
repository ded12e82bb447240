#pragma once
// Takes a response-unit name; keeps no state.

#include "runtime/Component.h"

#include <string>

namespace gh {

template <class T> class TypeBuilder;

class PrepeareMTFScr : public Component {
public:
    void WriteMTF(const std::string& mtfUnit);
    static void describe(TypeBuilder<PrepeareMTFScr>& t);
};

} // namespace gh
