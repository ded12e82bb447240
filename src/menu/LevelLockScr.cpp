/*
 * Keeps a level card's looks in step with its button and explains a locked level in the menu's
 * shared hint line. The button's interactable flag is the only source of the lock state, read
 * afresh each frame. A press on a locked card replaces the hint for a while, and update() counts
 * the time down and puts the old text back.
 */
#include "menu/LevelLockScr.h"

#include "core/PrefKeys.h"
#include "menu/LevelManagerMainMenu.h"
#include "runtime/GameObject.h"
#include "runtime/Prefs.h"
#include "runtime/Scene.h"
#include "runtime/Time.h"
#include "runtime/TypeRegistry.h"

#include <algorithm>

namespace gh {

namespace {
void setAlpha(const Ref<Label>& label, float a) {
    if (label) label->color.a = a;
}
} // namespace

void LevelLockScr::start() {
    if (GameObject* line = scene().find("Canvas/Hint"))
        if (auto* label = line->getComponent<Label>()) hint_ = line->refTo(label);
    if (droidIcon) droidIcon->setActive(LevelManagerMainMenu::sendsDroids("level" + std::to_string(level())));
}

// The level is the button's place in the menu's list plus one, so the third button gives 3. Zero
// means there is no menu or the button is not listed.
int LevelLockScr::level() const {
    if (auto* menu = scene().findFirst<LevelManagerMainMenu>())
        for (size_t i = 0; i < menu->buttons.size(); ++i)
            if (menu->buttons[i].get() == gameObject().getComponent<Button>()) return static_cast<int>(i) + 1;
    return 0;
}

bool LevelLockScr::isLocked() const {
    auto* button = gameObject().getComponent<Button>();
    // A card without a button counts as open.
    return button && !button->interactable;
}

void LevelLockScr::update() {
    const bool locked = isLocked();
    if (lockIcon && lockIcon->activeSelf() != locked) lockIcon->setActive(locked);
    // Equal values mean a mismatch here, since this object must show exactly when the card is not
    // locked.
    if (openOnly && openOnly->activeSelf() == locked) openOnly->setActive(!locked);
    setAlpha(number, locked ? lockedAlpha : 1.f);
    setAlpha(caption, locked ? lockedAlpha : 1.f);
    if (messageLeft_ <= 0) return;
    // Unscaled time keeps the countdown independent of the game's time scale.
    messageLeft_ -= time().unscaledDeltaTime();
    // The return above lets this run only on the frame in which the countdown ends, so the hint is
    // restored once.
    if (messageLeft_ <= 0 && hint_) hint_->text = hintText_;
}

void LevelLockScr::onPointerClick() {
    if (!isLocked() || !hint_) return;
    // The win of the level before this one opens it.
    const int level = this->level();
    // Level 1 has no level before it to win, and 0 is a button without a place in the list.
    if (level < 2) return;
    // The hint is saved only while this card's message is not up; otherwise a second press would
    // save the message itself and restore that.
    if (messageLeft_ <= 0) hintText_ = hint_->text;
    const bool russian = prefs().getString(PrefKeys::Language) == "Russian";
    const std::string before = std::to_string(level - 1), self = std::to_string(level);
    hint_->text = russian ? "Уровень " + self + " закрыт: пройдите уровень " + before + ", чтобы открыть его."
                          : "Level " + self + " is locked: win level " + before + " to open it.";
    // Each press on a locked card starts the full time again.
    messageLeft_ = messageSeconds;
}

void LevelLockScr::describe(TypeBuilder<LevelLockScr>& t) {
    t.field("lockIcon", &LevelLockScr::lockIcon)
        .field("openOnly", &LevelLockScr::openOnly)
        .field("droidIcon", &LevelLockScr::droidIcon)
        .field("number", &LevelLockScr::number)
        .field("caption", &LevelLockScr::caption)
        .field("lockedAlpha", &LevelLockScr::lockedAlpha)
        .field("messageSeconds", &LevelLockScr::messageSeconds)
        .method("OnPointerClick", &LevelLockScr::onPointerClick);
}

} // namespace gh
