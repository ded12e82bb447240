#pragma once
// A label that shows what another label shows, frame by frame: a second place for a value that
// one component writes (the lobby money inside a panel that covers the top bar, on a phone).

#include "runtime/Component.h"
#include "runtime/Label.h"
#include "runtime/Ref.h"

namespace gh {

template <class T> class TypeBuilder;

class TextMirror : public Component {
public:
    Ref<Label> source; // the label whose text is shown
    Ref<Label> target; // the label that shows it (by default the first label on this object)

    void start() override;
    void update() override;
    static void describe(TypeBuilder<TextMirror>& t);
};

} // namespace gh
