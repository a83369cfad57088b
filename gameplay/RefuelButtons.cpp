#include "gameplay/RefuelButtons.h"

#include "platform/engine/WorldFind.h"
#include "platform/engine/components/Graphics.h"
#include "platform/engine/components/Selectables.h"

namespace rq {

void SetRefuelButtons(World& world, bool alive) {
    for (Object* o : FindGameObjectsWithTag(world, kRefuelButtonTag)) {
        if (auto* image = o->GetComponent<Image>()) image->SetEnabled(alive);
        if (auto* button = o->GetComponent<Button>()) button->SetEnabled(alive);
        // The label goes with its button: a caption floating without one reads as broken.
        for (Text* label : o->GetComponentsInChildren<Text>(true)) label->SetEnabled(alive);
    }
}

}  // namespace rq
