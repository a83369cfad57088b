#pragma once
// A car body outside the paint screen that shows what was painted there, and paints decals into
// that same copy: its material gets the texture the paint screen kept and its restore container
// the kept map. A body painted first here hands its copy to the paint screen when it goes.

#include "platform/engine/Component.h"

namespace rq {

class PaintedBody : public Behaviour {
public:
    static void Reflect(TypeInfo<PaintedBody>& t);

protected:
    void Start() override;
    void OnDestroy() override;
};

}  // namespace rq
