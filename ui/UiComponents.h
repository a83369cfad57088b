#pragma once
// The menus' component types: scene buttons, level lists, music, languages and the loading screen.

namespace rq {

class TypeRegistry;

void RegisterUiComponents(TypeRegistry& registry);

}  // namespace rq
