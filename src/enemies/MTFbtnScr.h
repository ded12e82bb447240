#pragma once
// The send button on the response unit's monitor panel.

#include "enemies/MTFScr.h"
#include "runtime/Component.h"
#include "runtime/Image.h"
#include "runtime/Label.h"
#include "runtime/Math.h"
#include "runtime/Ref.h"

#include <string>

namespace gh {

class MTFbtnScr : public Component {
public:
    Ref<MTFScr> MTFUnit; // the first member found when the button starts
    // Whether a press can act now (a droid is down), shown on the monitor (each optional).
    Ref<Label> statusText;
    Ref<Image> buttonImage;
    Color readyColor{0.55f, 1, 0.6f, 1};
    Color idleColor{0.6f, 0.62f, 0.66f, 1};

    void start() override;
    void update() override;
    void GoMTF();

    static void describe(TypeBuilder<MTFbtnScr>& t);

private:
    std::string language_;
};

} // namespace gh
