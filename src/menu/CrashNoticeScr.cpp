/*
 * Writes the first menu's notice line from a crash note, a notice left by the program's start, or
 * both. start() takes both sources and update() does the writing, once per language change.
 */
#include "menu/CrashNoticeScr.h"

#include "localisation/LangsList.h"
#include "runtime/CrashNote.h"
#include "runtime/TypeRegistry.h"

#include <cstdlib>
#include <utility>

namespace gh {

void CrashNoticeScr::setStartNotice(std::string english, std::string russian) { startNotice_ = {std::move(english), std::move(russian)}; }

void CrashNoticeScr::start() {
    note_ = CrashNote::takeNotice();
    // Taking the notice empties the shared copy, so a later menu finds nothing to show.
    start_ = std::exchange(startNotice_, {});
    if (noticeText) noticeText->text.clear();
}

void CrashNoticeScr::update() {
    // Written again when the language changes.
    if ((note_.empty() && start_.first.empty()) || !noticeText || language_ == LangsList::currLang) return;
    // The field begins at -1, which matches no language, so the first update writes the line.
    language_ = LangsList::currLang;
    const bool russian = language_ == Language::Russian;
    const std::string own = russian ? start_.second : start_.first;
    noticeText->text = note_.empty() ? own : noticeFor(note_, russian) + (own.empty() ? "" : "\n" + own);
}

std::string CrashNoticeScr::noticeFor(const std::string& path, bool russian) {
    std::string shown = path;
    const char* home = std::getenv("HOME");
    // The slash keeps the match to whole folder names: with home "/home/user", "/home/user/a"
    // becomes "~/a", but "/home/user2/a" stays as it is.
    if (home && *home && shown.starts_with(std::string(home) + "/")) shown = "~" + shown.substr(std::string(home).size());
    return russian ? "Прошлый запуск завершился сбоем, отчёт о нём: " + shown : "The last run ended in a crash; its note is in " + shown;
}

void CrashNoticeScr::describe(TypeBuilder<CrashNoticeScr>& t) { t.field("noticeText", &CrashNoticeScr::noticeText); }

} // namespace gh
