#pragma once

namespace rq {
class TypeRegistry;
// The orbit camera, the view panel and the small camera helpers and rotators.
void RegisterCameraViewComponents(TypeRegistry& registry);
}  // namespace rq
