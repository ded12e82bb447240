#pragma once
// The main menu's one-line notice after a crash: when this start found the note that a crash of
// the last run left, the line names where the note is, in the menu's language; otherwise it is
// empty. It is shown once a run, on the first menu. The start of a run may leave a notice of its
// own for the first menu too (a level named on the command line that cannot be played).

#include "runtime/Component.h"
#include "runtime/Label.h"
#include "runtime/Ref.h"

#include <string>
#include <utility>

namespace gh {

template <class T> class TypeBuilder;

class CrashNoticeScr : public Component {
public:
    Ref<Label> noticeText; // the line; empty while there is nothing to say

    void start() override;
    void update() override;

    /// A notice for the next main menu, in English and Russian (shown below a crash's, once).
    static void setStartNotice(std::string english, std::string russian);

    /// The notice for a note at `path`, with the home folder written as "~".
    [[nodiscard]] static std::string noticeFor(const std::string& path, bool russian);

    static void describe(TypeBuilder<CrashNoticeScr>& t);

private:
    static inline std::pair<std::string, std::string> startNotice_;
    std::string note_;                          // the note's path; empty: nothing to show
    std::pair<std::string, std::string> start_; // the start's own notice, English and Russian
    int language_ = -1;                         // the language the line was written in
};

} // namespace gh
