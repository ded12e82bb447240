#pragma once
// One speech bubble of a tutorial: the text of the stored language is typed into a label
// letter by letter with a click per letter, then the monologue waits for its end condition
// (a press, a time-out, or the last undying droid gone) and counts as finished.

#include "platform/Component.h"
#include "platform/Ref.h"

#include <string>

namespace gh {

class Text;
template <class T> class TypeBuilder;

/// How a monologue ends once its text is typed; plain ints in scene files.
namespace MonologType {
enum : int { onClick = 0, timeUp = 1, deadAMC = 2 };
}

class MonologScr : public Component {
public:
    std::string Words;             // the text to type; chosen at start by the stored language
    Ref<Text> TextBox;             // the label the text is typed into
    float DelayBtwLetters = 0.04f; // seconds of game time after each letter
    float DelayBtwLines = 2;       // seconds the whole text stays before a timeUp monologue ends
    int EscapeType = MonologType::onClick;
    bool finished = false; // set by the monologue itself once it has ended

    void start() override;
    /// The typing routine: types Words, waits for the end condition, sets finished.
    Routine DelayText();

    static void describe(TypeBuilder<MonologScr>& t);

private:
    [[nodiscard]] bool endConditionHolds() const;
};

} // namespace gh
