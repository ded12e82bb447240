#pragma once
// One speech bubble of a tutorial: the text of the stored language is typed into a label
// letter by letter with a click per letter, then the monologue waits for its end condition
// and counts as finished. A reading monologue ends on Continue (or a press on the bubble);
// one that asks the player to act waits for the act itself (the shop opened on the lit cell, a
// tower bought, the next wave begun, a droid finished by the response unit), whatever else
// the player presses meanwhile. A press while the text types shows it whole; only a press
// after that moves on, so no message ends unread.

#include "runtime/Component.h"
#include "runtime/Ref.h"

#include <string>
#include <vector>

namespace gh {

class Text;
class UndyingDroid;
template <class T> class TypeBuilder;

/// How a monologue ends once its text is typed; plain ints in scene files.
namespace MonologType {
enum : int {
    onClick = 0,     // a press on Continue or the bubble
    timeUp = 1,      // DelayBtwLines seconds (or a press)
    deadAMC = 2,     // no undying droid left on the field
    shopOpened = 3,  // the tower shop opened on the tutorial's lit cell (any cell where it has none)
    towerBought = 4, // a tower bought since the monologue showed (of TowerToBuy's type unless -1)
    waveStarted = 5, // the next wave has begun
    // A droid finished by the response unit (it waits for one to come). A droid that reaches
    // the base instead is told by GotThroughKey's words, and the monologue types itself again
    // when the next droid comes.
    finishedAMC = 6,
};
}

class MonologScr : public Component {
public:
    std::string Words;             // the text to type; chosen at start by the stored language
    Ref<Text> TextBox;             // the label the text is typed into
    float DelayBtwLetters = 0.04f; // seconds of game time after each letter
    // Seconds the whole text stays before a timeUp monologue ends; with finishedAMC, how long
    // the words for a droid that got through stay at least.
    float DelayBtwLines = 2;
    int EscapeType = MonologType::onClick;
    int TowerToBuy = -1;       // towerBought: the TowerType asked for; -1 any tower
    std::string GotThroughKey; // finishedAMC: dictionary key of the words for a droid that got through
    bool finished = false;     // set by the monologue itself once it has ended

    void start() override;
    void update() override;
    /// The typing routine: types Words, waits for the end condition, sets finished.
    Routine DelayText();
    /// A press on the bubble or its Continue while this monologue shows: while the text types,
    /// it shows whole at once; after that it ends a reading (onClick or timeUp) monologue.
    void Continue();

    static void describe(TypeBuilder<MonologScr>& t);

private:
    enum class DroidOutcome { None, Finished, GotThrough };
    struct Watched {
        Ref<UndyingDroid> droid;
        bool down = false; // at the last look
    };

    [[nodiscard]] bool endConditionHolds() const;
    [[nodiscard]] bool droidOnField() const;
    void watchDroids();

    std::string _typing;                        // what the label is being given now
    bool _whole = false;                        // the whole of it shows
    bool _pressed = false;                      // pressed since it showed whole
    bool _acted = false;                        // the asked act was seen
    std::vector<Ref<GameObject>> _towersBefore; // towerBought: the towers standing when it showed
    int _wavesBefore = 0;                       // waveStarted: the waves begun when it showed
    std::vector<Watched> _droids;               // finishedAMC
    DroidOutcome _outcome = DroidOutcome::None;
};

} // namespace gh
