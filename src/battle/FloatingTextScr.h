#pragma once
// A short text over the battlefield that rises and fades, then removes itself: the bounty of a
// destroyed enemy ("+5") and the life lost where an enemy left the field ("-1"). It runs on
// real time, so it reads the same at every battle speed.

#include "runtime/Component.h"
#include "runtime/Label.h"
#include "runtime/Math.h"
#include "runtime/Ref.h"

#include <string>
#include <vector>

namespace gh {

class Image;
template <class T> class TypeBuilder;

class FloatingTextScr : public Component {
public:
    Ref<Label> text;        // the number shown
    float lifetime = 0.9f;  // real seconds
    float rise = 0.45f;     // world units over the lifetime
    float holdShare = 0.4f; // 0..1: the part of the lifetime before it starts to fade

    /// Shows `value`, and starts the rise again from where it is.
    void Show(const std::string& value);

    void start() override;
    void update() override;
    static void describe(TypeBuilder<FloatingTextScr>& t);

private:
    void collect();

    float age_ = 0;
    Vec3 from_{};
    bool placed_ = false;
    std::vector<Label*> labels_;
    std::vector<Image*> images_;
    std::vector<float> alphas_; // each widget's own alpha: labels first, then images
};

} // namespace gh
