#pragma once
// The star display of one level button: the stars of the level's last win, tinted gold.

#include "runtime/Component.h"
#include "runtime/Image.h"
#include "runtime/Math.h"
#include "runtime/Ref.h"

#include <string>
#include <vector>

namespace gh {

template <class T> class TypeBuilder;

class StarsControlScr : public Component {
public:
    /// The tint of a won star.
    static constexpr Color kWonStar = Color::from255(245, 212, 145, 255);

    /// The active images of this object and its children in hierarchy order, collected when
    /// the component is created: entry 0 is the button's own image, entries 1.. the stars.
    std::vector<Ref<Image>> stars;
    std::string starKeyName = "starsOfLevel1"; // the star key the level's battle writes

    void awake() override;
    void start() override;

    static void describe(TypeBuilder<StarsControlScr>& t);
};

} // namespace gh
