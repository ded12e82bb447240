#pragma once
// A panel of the menu (the lobby shop, the settings, the hire panel, a confirmation) that
// buttons open and close. The Escape key (Android's back) or a pad's B closes the panel opened
// last.

#include "runtime/Component.h"

namespace gh {

template <class T> class TypeBuilder;

class MenuPanelScr : public Component {
public:
    bool closeOnEscape = true;

    void Open();
    void Close();
    void Toggle();

    void update() override;

    static void describe(TypeBuilder<MenuPanelScr>& t);

private:
    long long openedAt_ = -1;  // frame of the last opening, to find the panel on top
    long long escapedAt_ = -1; // frame in which Escape closed this panel
};

} // namespace gh
