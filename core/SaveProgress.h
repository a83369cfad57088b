#pragma once
// The game's explicit saves: the few moments that must reach the disk at once (the social
// reward flags, the stored fuel gauge). Counted per world so a run can tell how often it saved.

namespace rq {

class World;

struct ProgressSaves {
    int count = 0;
};

void SaveProgress(World& world);
int ProgressSaveCount(World& world);

}  // namespace rq
