#pragma once
// The main menu's one-line notice after a crash: when this start found the note that a crash of
// the last run left, the line names where the note is, in the menu's language; otherwise it is
// empty. It is shown once a run, on the first menu.

#include "platform/Component.h"
#include "platform/Label.h"
#include "platform/Ref.h"

#include <string>

namespace gh {

template <class T> class TypeBuilder;

class CrashNoticeScr : public Component {
public:
    Ref<Label> noticeText; // the line; empty while there is nothing to say

    void start() override;
    void update() override;

    /// The notice for a note at `path`, with the home folder written as "~".
    [[nodiscard]] static std::string noticeFor(const std::string& path, bool russian);

    static void describe(TypeBuilder<CrashNoticeScr>& t);

private:
    std::string note_;  // the note's path; empty: nothing to show
    int language_ = -1; // the language the line was written in
};

} // namespace gh
