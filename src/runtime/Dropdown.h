#pragma once
// A drop-down list. A click opens the list below the control; a click on an entry chooses it.
// Its value-change bindings fire whenever the value changes, also when code sets it. Entries
// may carry a picture each, drawn at the left of the entry's text, and details, a smaller line
// under the text in the open list (the control's caption shows the text alone); the open list
// may be wider than the control.

#include "runtime/Component.h"
#include "runtime/Describe.h"
#include "runtime/Resources.h"
#include "runtime/Text.h"

#include <string>
#include <vector>

namespace gh {

class Dropdown : public Component {
public:
    bool interactable = true;
    std::vector<std::string> options;
    std::vector<SpriteRef> optionSprites;      // picture of option i, where given
    std::vector<std::string> optionDetails;    // a smaller line under option i's text in the open list, where given
    float listWidth = 0;                       // canvas units: the open list's width; 0: the control's
    std::vector<MethodBinding> onValueChanged; // the new value is passed as the int argument
    Ref<Text> captionText;                     // shows the chosen option, when set

    [[nodiscard]] int value() const { return value_; }
    /// Sets the value (clamped to the options); fires the bindings when it changed.
    void setValue(int v);
    void setValueWithoutNotify(int v);
    [[nodiscard]] bool isExpanded() const { return expanded_; }
    void setExpanded(bool e) { expanded_ = e; }
    /// Screen rectangle of option i in the open list: below the control, else above it, in
    /// columns where neither side has room for every entry.
    [[nodiscard]] bool optionRect(size_t i, float& x, float& y, float& w, float& h) const;
    /// Where entry i's text begins in a row `rowHeight` high, from the row's left: after its
    /// picture, where it has one. The text has the room up to a fifth of the height from the right.
    [[nodiscard]] float entryTextInset(size_t i, float rowHeight) const {
        const bool picture = i < optionSprites.size() && optionSprites[i];
        return rowHeight * (picture ? 0.3f + 0.86f : 0.3f);
    }
    /// Entry i's details, or empty.
    [[nodiscard]] const std::string& entryDetails(size_t i) const {
        static const std::string none;
        return i < optionDetails.size() ? optionDetails[i] : none;
    }
    /// The height of entry i's text in a row `rowHeight` high: all of it, or the upper part
    /// above its details, which take the rest in type kDetailsScale times the text's.
    [[nodiscard]] float entryTextHeight(size_t i, float rowHeight) const {
        return entryDetails(i).empty() ? rowHeight : rowHeight * (1 - kDetailsShare);
    }
    static constexpr float kDetailsShare = 0.44f;
    static constexpr float kDetailsScale = 1.f;

    [[nodiscard]] bool handlesClick() const override { return true; }
    [[nodiscard]] bool isInteractable() const override { return interactable; }
    void onPointerClick() override;
    /// While the list is open, up and down choose the entry before or after, and a submit
    /// closes it on the entry chosen.
    bool onNavigate(int dx, int dy) override;
    void onSubmit() override {
        if (interactable) expanded_ = !expanded_;
    }
    void start() override;

    static void describe(TypeBuilder<Dropdown>& t);

private:
    void refreshCaption();
    int value_ = 0;
    bool expanded_ = false;
};

} // namespace gh
