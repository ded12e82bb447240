/*
 * Raises a text object while fading its widgets, then destroys it. start() records the position
 * and gathers the labels and images of the tree with their alphas; update() computes height and
 * alpha from the age, and Show() sets the text and resets that age.
 */
#include "battle/FloatingTextScr.h"

#include "runtime/GameObject.h"
#include "runtime/Image.h"
#include "runtime/Scene.h"
#include "runtime/Time.h"
#include "runtime/TypeRegistry.h"

#include <algorithm>
#include <functional>

namespace gh {

void FloatingTextScr::Show(const std::string& value) {
    if (Label* l = text.get()) l->text = value;
    age_ = 0;
    // Before start() has run, from_ is not recorded yet, so a Show() that comes first must leave
    // the object where it was placed.
    if (placed_) transform().setPosition(from_);
}

void FloatingTextScr::start() {
    from_ = transform().position();
    placed_ = true;
    collect();
}

// The widgets of the tree fade together; their own alphas are the starting point.
void FloatingTextScr::collect() {
    // A std::function, because the lambda has to call itself for the children.
    std::function<void(GameObject&)> visit = [&](GameObject& o) {
        for (const auto& c : o.components())
            if (auto* label = dynamic_cast<Label*>(c.get())) labels_.push_back(label);
        if (auto* image = o.getComponent<Image>()) images_.push_back(image);
        for (size_t i = 0; i < o.childCount(); ++i)
            visit(*o.child(i));
    };
    visit(gameObject());
    for (Label* l : labels_)
        alphas_.push_back(l->color.a);
    for (Image* i : images_)
        alphas_.push_back(i->color.a);
}

void FloatingTextScr::update() {
    age_ += time().unscaledDeltaTime();
    const float t = lifetime > 0 ? std::clamp(age_ / lifetime, 0.f, 1.f) : 1.f;
    // Quick at first, settling at the top: the number is read while it slows down.
    const float eased = 1 - (1 - t) * (1 - t);
    // Halfway through the lifetime eased is already 0.75 of the rise.
    transform().setPosition({from_.x, from_.y + rise * eased, from_.z});
    // Held below 1 so that the division by 1 - hold stays defined.
    const float hold = std::clamp(holdShare, 0.f, 0.99f);
    const float fade = t <= hold ? 1.f : 1 - (t - hold) / (1 - hold);
    // One index runs through both loops, so they must keep the order in which collect() stored the
    // alphas.
    size_t k = 0;
    for (Label* l : labels_)
        l->color.a = alphas_[k++] * fade;
    for (Image* i : images_)
        i->color.a = alphas_[k++] * fade;
    if (t >= 1 && !gameObject().isDestroying()) scene().destroy(gameObject());
}

void FloatingTextScr::describe(TypeBuilder<FloatingTextScr>& t) {
    t.field("text", &FloatingTextScr::text)
        .field("lifetime", &FloatingTextScr::lifetime)
        .field("rise", &FloatingTextScr::rise)
        .field("holdShare", &FloatingTextScr::holdShare)
        .method("Show", &FloatingTextScr::Show);
}

} // namespace gh
