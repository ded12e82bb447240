#pragma once
// A member of the response unit: pursues a beaten droid when sent, strikes it, walks back to
// its post.

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Ref.h"

#include <vector>

namespace gh {

class UndyingDroid;
template <class T> class TypeBuilder;

class MTFScr : public Component {
public:
    std::vector<Ref<UndyingDroid>> PreTarget;
    Ref<UndyingDroid> Target;
    float Speed = 2; // world units per second
    Vec3 _startPos{};
    bool GetStartPos = true;
    bool StopRotateAtStartPos = true;

    void start() override;
    void fixedUpdate() override;
    void SetTarget();
    void GoToUDBtn();

    static void describe(TypeBuilder<MTFScr>& t);

private:
    void LookAt(Vec3 point);
};

} // namespace gh
