#pragma once
// The engine's own component types (widgets, camera, renderers, lights, effects, animation),
// registered by their scene-file names in every world's type registry.

namespace rq {

class TypeRegistry;

void RegisterEngineComponents(TypeRegistry& r);

}  // namespace rq
