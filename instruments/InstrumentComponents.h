#pragma once

namespace rq {
class TypeRegistry;
// Dashboards, number plates and the horn button.
void RegisterInstrumentComponents(TypeRegistry& registry);
}  // namespace rq
