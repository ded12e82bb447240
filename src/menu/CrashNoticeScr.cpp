#include "menu/CrashNoticeScr.h"

#include "localisation/LangsList.h"
#include "platform/CrashNote.h"
#include "platform/TypeRegistry.h"

#include <cstdlib>

namespace gh {

void CrashNoticeScr::start() {
    note_ = CrashNote::takeNotice();
    if (noticeText) noticeText->text.clear();
}

void CrashNoticeScr::update() {
    // Written again when the language changes.
    if (note_.empty() || !noticeText || language_ == LangsList::currLang) return;
    language_ = LangsList::currLang;
    noticeText->text = noticeFor(note_, language_ == Language::Russian);
}

std::string CrashNoticeScr::noticeFor(const std::string& path, bool russian) {
    std::string shown = path;
    const char* home = std::getenv("HOME");
    if (home && *home && shown.starts_with(std::string(home) + "/")) shown = "~" + shown.substr(std::string(home).size());
    return russian ? "Прошлый запуск завершился сбоем, отчёт о нём: " + shown : "The last run ended in a crash; its note is in " + shown;
}

void CrashNoticeScr::describe(TypeBuilder<CrashNoticeScr>& t) { t.field("noticeText", &CrashNoticeScr::noticeText); }

} // namespace gh
