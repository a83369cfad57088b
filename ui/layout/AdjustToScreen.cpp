#include "ui/layout/AdjustToScreen.h"

#include "platform/engine/Object.h"
#include "platform/engine/WorldLog.h"
#include "platform/engine/components/RectTransform.h"
#include "ui/layout/UIResolutionSet.h"

namespace rq {

void adjustToScreen::Start() {
    World& w = world();
    // Without a UIResolutionSet in some scene so far the multiplier is still 0, which would
    // squash the object to nothing: leave it as laid out.
    if (UIResolutionSet::Shared(w).Multiplier <= 0.f) {
        LogOf(w).Warning("adjustToScreen on '" + name() +
                         "': no layout multiplier yet (the scene needs a UIResolutionSet); left as laid out");
        return;
    }
    Transform& t = transform();
    if (auto* rect = GetComponent<RectTransform>()) {
        rect->anchoredPosition.x = UIResolutionSet::newPosX(w, rect->anchoredPosition.x);
    } else {
        Vector3 p = t.position();
        p.x = UIResolutionSet::newPosX(w, p.x);
        t.SetPosition(p);
    }
    Vector3 s = t.localScale();
    if (ShouldScale) {
        s.x = UIResolutionSet::newScaleValue(w, s.x);
    } else if (scalexy) {
        s.x = UIResolutionSet::newScaleValue(w, s.x);
        s.y = UIResolutionSet::newScaleValue(w, s.y);
    }
    t.SetLocalScale(s);
}

void adjustToScreen::Reflect(TypeInfo<adjustToScreen>& t) {
    t.Base<Behaviour>().Field("ShouldScale", &adjustToScreen::ShouldScale).Field("scalexy", &adjustToScreen::scalexy);
}

}  // namespace rq
