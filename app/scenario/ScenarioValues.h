#pragma once
// Reading the arguments of scenario lines: numbers, switches, comparisons, field values and
// operation arguments.

#include <string>
#include <string_view>

#include "app/scenario/ScenarioTokenizer.h"
#include "platform/engine/Json.h"
#include "platform/engine/Reflection.h"

namespace rq {

class ScenarioContext;

bool ParseInteger(const ScenarioToken& token, long long& out);
bool ParseNumber(const ScenarioToken& token, double& out);
bool ParseSwitch(const ScenarioToken& token, bool& out);  // true / false

enum class CompareOp { Equal, NotEqual, Less, LessEqual, Greater, GreaterEqual, Near };
bool ParseCompareOp(std::string_view text, CompareOp& out);
const char* CompareOpText(CompareOp op);
inline constexpr double kNearTolerance = 1e-3;

// Whether `actual OP expected` holds. Floats compare as the 32-bit values fields hold; lists and
// vectors compare item by item; an expected {"ref": id} matches any reference to that object.
// False with `error` set when the operator does not apply (ordering texts, ~= on booleans).
bool CompareJson(const Json& actual, CompareOp op, const Json& expected, bool& holds, std::string& error);

// A field value as a line writes it: @NAME is a reference {"ref": "@NAME"}; a plain word is JSON
// when it parses as JSON (5, true, [1,2,3], {"ref":"car"}) and text otherwise; a quoted word is
// text unless it reads as a JSON list, object or string.
Json TokenToJson(const ScenarioToken& token);

// Replaces every {"ref": "@NAME"} by a reference to the object that name finds.
bool ResolveNamedRefs(const ScenarioContext& ctx, Json& value, std::string& error);

// An operation argument: a quoted word is text; true/false; whole numbers are integers, others
// floats; @NAME an object reference; anything else text.
bool TokenToValue(const ScenarioContext& ctx, const ScenarioToken& token, Value& out, std::string& error);

// A value for messages: floats printed as the 32-bit value they hold (0.1, not 0.10000000149).
std::string DescribeJson(const Json& value);

}  // namespace rq
