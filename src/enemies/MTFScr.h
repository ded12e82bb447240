#pragma once
// A member of the response unit: pursues a beaten droid when sent, strikes it, walks back to
// its post.

#include "runtime/Component.h"
#include "runtime/Math.h"
#include "runtime/Ref.h"

#include <memory>
#include <vector>

namespace gh {

class EnemyScr;
class TowerScr;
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

    // Looked up every fixed step before, found once now: components leave an object only with
    // it, and one added later comes after the first. A clone finds its own.
    struct Found {
        Found() = default;
        Found(const Found&) {}
        Found& operator=(const Found&) { return *this; }
        TowerScr* tower = nullptr;
        std::shared_ptr<ObjectLife> targetLife; // the object the enemy part below was found on
        EnemyScr* targetEnemy = nullptr;
    };
    Found found_;
};

} // namespace gh
