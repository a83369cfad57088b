/*
 * Enters the engine's built-in component types in a type registry, each under a fixed name. The
 * order of the calls matters, as a type's base has to be there before the type itself.
 */
#include "platform/engine/components/EngineComponents.h"

#include "platform/engine/components/Animation.h"
#include "platform/engine/components/Animator.h"
#include "platform/engine/components/Camera.h"
#include "platform/engine/components/Graphics.h"
#include "platform/engine/components/Lights.h"
#include "platform/engine/components/ParticleSystem.h"
#include "platform/engine/components/RectTransform.h"
#include "platform/engine/components/Renderers.h"
#include "platform/engine/components/Selectables.h"

namespace rq {

// The strings are the names scene files use, so changing one breaks the scenes that mention it,
// even if the C++ class keeps its name.
void RegisterEngineComponents(TypeRegistry& r) {
    // Base types first, so the derived ones find them by their own names.
    r.Register<Canvas>("Canvas");
    r.Register<RectTransform>("RectTransform");
    // Not a widget to be made on its own, as its constructor is protected; it is here because
    // Text, Image and RawImage name it as their base.
    r.Register<Graphic>("Graphic");
    r.Register<Text>("Text");
    r.Register<Image>("Image");
    r.Register<RawImage>("RawImage");
    r.Register<PointerEvents>("PointerEvents");
    r.Register<Selectable>("Selectable");
    r.Register<Button>("Button");
    r.Register<Slider>("Slider");
    r.Register<Toggle>("Toggle");
    r.Register<InputField>("InputField");

    r.Register<Camera>("Camera");
    r.Register<MeshFilter>("MeshFilter");
    r.Register<Renderer>("Renderer");
    r.Register<MeshRenderer>("MeshRenderer");
    r.Register<SkinnedMeshRenderer>("SkinnedMeshRenderer");
    r.Register<Light>("Light");
    r.Register<Projector>("Projector");
    r.Register<ParticleSystem>("ParticleSystem");
    r.Register<Animation>("Animation");
    r.Register<Animator>("Animator");
    // Its hooks do nothing by themselves; it serves as the base for state hook types registered
    // later.
    r.Register<StateMachineBehaviour>("StateMachineBehaviour");
}

}  // namespace rq
