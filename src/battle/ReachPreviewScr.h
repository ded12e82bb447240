#pragma once
// A circle on the field that shows how far a tower reaches. The tower shop shows one around its
// cell for the item under the pointer (or pressed, on a touch screen), so the player sees what
// a tower would cover before buying it; the tower panel shows one for the reach the tower
// would have after its upgrade, beside the tower's own range circle. The circle is made from
// a template at run time and removed by whoever made it.

#include "runtime/Component.h"
#include "runtime/Math.h"
#include "runtime/Ref.h"
#include "runtime/Resources.h"

namespace gh {

class GameObject;
class Scene;
template <class T> class TypeBuilder;

class ReachPreviewScr : public Component {
public:
    /// Places the circle around `centre` (world) so that it shows the reach `reach` (world units).
    void Show(Vec3 centre, float reach);
    void Hide();

    /// A new, hidden circle from the template at the scene's root; null (with an error line
    /// naming `owner`) when the template is missing or carries no ReachPreviewScr.
    static ReachPreviewScr* create(Scene& scene, const TemplateRef& circle, const GameObject& owner);

    static void describe(TypeBuilder<ReachPreviewScr>& t);
};

} // namespace gh
