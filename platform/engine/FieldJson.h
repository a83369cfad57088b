#pragma once
// Field values to and from their scene-file form.

#include <string>

#include "platform/engine/FieldValue.h"
#include "platform/engine/Json.h"

namespace rq {

// Deeper values than this are refused: no field needs them, and they would only cost stack.
constexpr int kMaxFieldDepth = 64;

// False with `error` set for values nested deeper than kMaxFieldDepth.
bool FieldFromJson(const Json& j, FieldValue& out, std::string& error);
Json FieldToJson(const FieldValue& v);

}  // namespace rq
