#pragma once
// Enumerations shared by the whole game: tower and enemy kinds. They are plain ints, as the
// records and scene files store them.

namespace gh {

namespace TowerType {
enum : int { SMG_TOWER = 0, GL_TOWER = 1, VRK_489 = 2, MTF_UNIT = 3, TESLA_TOWER = 4 };
}

namespace EnemyType {
enum : int { humanoid = 0, bug = 1, vrk058 = 2, UndyingDroid = 3 };
}

} // namespace gh
