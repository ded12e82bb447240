#pragma once
// The send button on the response unit's monitor panel.

#include "enemies/MTFScr.h"
#include "platform/Component.h"
#include "platform/Ref.h"

namespace gh {

class MTFbtnScr : public Component {
public:
    Ref<MTFScr> MTFUnit; // the first member found when the button starts

    void start() override;
    void GoMTF();

    static void describe(TypeBuilder<MTFbtnScr>& t);
};

} // namespace gh
