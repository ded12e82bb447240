#pragma once
// Monologues built in code: each on its own object with its two texts, typing into one label,
// with a click sound on the parent.

#include "dialogue/MonologScr.h"
#include "localisation/TutorTranslatorTextScr.h"
#include "runtime/AudioSource.h"
#include "runtime/GameObject.h"
#include "runtime/Scene.h"
#include "runtime/Text.h"
#include "support/HeadlessFixture.h"

#include <string>

namespace gh::test {

class DialogueFixture : public HeadlessFixture {
protected:
    DialogueFixture() {
        prefs.setString("Language", "English");
        label = &scene().createObject("Bubble").addComponent<Text>();
    }

    /// A monologue under `parent` (a root when null), inactive unless told.
    MonologScr& monolog(const std::string& english, int escape, GameObject* parent = nullptr, bool active = false,
                        const std::string& russian = "") {
        auto& o = scene().createObject("Monolog" + std::to_string(++made_), parent);
        auto& texts = o.addComponent<TutorTranslatorTextScr>();
        texts.EngLang = english;
        texts.RusLang = russian;
        auto& m = o.addComponent<MonologScr>();
        m.TextBox = label->gameObject().refTo(label);
        m.DelayBtwLetters = 0.05f;
        m.DelayBtwLines = 2;
        m.EscapeType = escape;
        o.setActive(active);
        return m;
    }

    double now() { return engine.time().time(); }

    Text* label = nullptr;

private:
    int made_ = 0;
};

} // namespace gh::test
