#pragma once
// Grab-and-drag for the camera of a battlefield larger than the screen: the world point under
// the pointer when the primary button went down stays under the pointer while it is held,
// as far as the camera's rectangle of positions allows. Nothing moves while the battle is
// paused; the camera's z is never touched.

#include "runtime/Component.h"
#include "runtime/Math.h"
#include "runtime/Ref.h"

namespace gh {

class Camera;
template <class T> class TypeBuilder;

class CameraControllerScr : public Component {
public:
    Vec2 _startPosX{}; // world point under the pointer at the press; its x is used
    Vec2 _startPosY{}; // the same point, converted again; its y is used
    Ref<Camera> _cam;  // the camera on this object, taken when the scene starts
    // Camera positions allowed, world units (the zoom component sets them for each zoom).
    float MaxX = 0, MinX = 0;
    float MaxY = 0, MinY = 0;

    void start() override;
    void update() override;
    /// Takes the point now under the pointer as the drag start, so that a drag goes on
    /// smoothly after something else (a zoom) moved the view.
    void Regrab();

    static void describe(TypeBuilder<CameraControllerScr>& t);
};

} // namespace gh
