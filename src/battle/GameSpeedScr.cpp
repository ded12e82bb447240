#include "battle/GameSpeedScr.h"

#include "battle/GameManagerScr.h"
#include "runtime/Engine.h"
#include "runtime/Input.h"
#include "runtime/TypeRegistry.h"

#include <string>

namespace gh {

bool GameSpeedScr::battleOver() const {
    GameManagerScr* gm = GameManagerScr::Instance.get();
    return gm && gm->isBattleOver();
}

void GameSpeedScr::ChangeSpeed() { SetSpeed(engine().gameSpeed() % Engine::kMaxGameSpeed + 1); }

void GameSpeedScr::SetSpeed(int speed) {
    // A battle that is over stays at 1x: the end panels are not to be hurried.
    engine().setGameSpeed(battleOver() ? 1 : speed);
    show();
}

void GameSpeedScr::update() {
    if (battleOver()) {
        if (engine().gameSpeed() != 1) engine().setGameSpeed(1);
    } else if (input().keyDown(Key::SpeedCycle)) {
        ChangeSpeed();
    } else if (input().padDown(PadButton::RightShoulder)) {
        SetSpeed(engine().gameSpeed() + 1);
    } else if (input().padDown(PadButton::LeftShoulder)) {
        SetSpeed(engine().gameSpeed() - 1);
    } else {
        // The digits that a shop's items did not take (Navigation.h).
        for (auto [key, speed] : {std::pair{Key::Digit1, 1}, std::pair{Key::Digit2, 2}, std::pair{Key::Digit3, 3}})
            if (input().keyDown(key)) SetSpeed(speed);
    }
    // The speed may also be set from outside (a script): the label follows it every frame.
    show();
}

void GameSpeedScr::show() {
    const int speed = engine().gameSpeed();
    if (Label* l = speedText.get()) l->text = std::to_string(speed) + "x";
    if (Image* i = background.get()) i->color = speed > 1 ? fastColor : normalColor;
}

void GameSpeedScr::describe(TypeBuilder<GameSpeedScr>& t) {
    t.field("speedText", &GameSpeedScr::speedText)
        .field("background", &GameSpeedScr::background)
        .field("normalColor", &GameSpeedScr::normalColor)
        .field("fastColor", &GameSpeedScr::fastColor)
        .method("ChangeSpeed", &GameSpeedScr::ChangeSpeed)
        .method("SetSpeed", &GameSpeedScr::SetSpeed);
}

} // namespace gh
