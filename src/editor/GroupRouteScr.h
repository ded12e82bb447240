#pragma once
// Keeps the wave editor's groups on the right roads.

#include "runtime/Component.h"
#include "runtime/Ref.h"
#include "runtime/Resources.h"

#include <vector>

namespace gh {

class DropDownMenuScr;
template <class T> class TypeBuilder;

/// Each frame, gives group panel i the enemy template of the route of spawn point i, so the
/// enemies of a group walk the route of the spawn point they start from, whatever order the
/// spawn points were placed in.
class GroupRouteScr : public Component {
public:
    std::vector<Ref<DropDownMenuScr>> _panels;
    Ref<GameObject> SpawnPointParent;
    std::vector<TemplateRef> RouteEnemies; // the enemy templates of routes 1, 2, 3

    void update() override;
    static void describe(TypeBuilder<GroupRouteScr>& t);
};

} // namespace gh
