/*
 * Turns scenario words into numbers, JSON or engine values, and compares and prints JSON. A word
 * can go two ways: TokenToJson followed by ResolveNamedRefs, which swaps object names for file
 * ids, or TokenToValue, which looks the object up at once. Both fall back to plain text when no
 * other reading fits. Where a function takes an error string, a false result means the reason is
 * in it.
 */
#include "app/scenario/ScenarioValues.h"

#include <fmt/format.h>

#include <charconv>
#include <cmath>

#include "app/scenario/ScenarioContext.h"
#include "platform/engine/Object.h"

namespace rq {

// The whole word must be used up, so "12x" fails although out may already hold 12. A leading plus
// sign and a number too big for long long fail too.
bool ParseInteger(const ScenarioToken& token, long long& out) {
    const std::string& t = token.text;
    auto [ptr, ec] = std::from_chars(t.data(), t.data() + t.size(), out);
    return !t.empty() && ec == std::errc() && ptr == t.data() + t.size();
}

bool ParseNumber(const ScenarioToken& token, double& out) {
    const std::string& t = token.text;
    auto [ptr, ec] = std::from_chars(t.data(), t.data() + t.size(), out);
    // from_chars also accepts "inf" and "nan", which the last test refuses.
    return !t.empty() && ec == std::errc() && ptr == t.data() + t.size() && std::isfinite(out);
}

bool ParseSwitch(const ScenarioToken& token, bool& out) {
    if (token.text == "true") return out = true, true;
    // The comma makes the result true, meaning that the word was read, while out becomes false.
    if (token.text == "false") return out = false, true;
    return false;
}

namespace {
struct OpName {
    CompareOp op;
    const char* text;
};
constexpr OpName kOps[] = {
    {CompareOp::Equal, "=="},  {CompareOp::NotEqual, "!="},     {CompareOp::Less, "<"},  {CompareOp::LessEqual, "<="},
    {CompareOp::Greater, ">"}, {CompareOp::GreaterEqual, ">="}, {CompareOp::Near, "~="},
};

bool SameValue(const Json& a, const Json& b, bool near);

bool SameNumber(const Json& a, const Json& b, bool near) {
    if (near) return std::fabs(a.get<double>() - b.get<double>()) <= kNearTolerance;
    // Narrowing both sides lets a field that holds 0.1f, which is 0.10000000149 as a double, equal
    // a written 0.1.
    if (a.is_number_float() || b.is_number_float())
        return static_cast<float>(a.get<double>()) == static_cast<float>(b.get<double>());
    // As doubles, an unsigned value beyond long long does not wrap: 18446744073709551615 stays
    // different from -1.
    if (a.is_number_unsigned() || b.is_number_unsigned()) return a.get<double>() == b.get<double>();
    return a.get<long long>() == b.get<long long>();
}

// The order of arguments matters: a is the actual value and b the expected one, because the short
// form of a reference is accepted on the expected side alone.
bool SameValue(const Json& a, const Json& b, bool near) {
    if (a.is_number() && b.is_number()) return SameNumber(a, b, near);
    if (a.is_array() && b.is_array()) {
        if (a.size() != b.size()) return false;
        for (size_t i = 0; i < a.size(); ++i)
            if (!SameValue(a[i], b[i], near)) return false;
        return true;
    }
    if (a.is_object() && b.is_object()) {
        // A bare {"ref": id} names the object; the actual value may also say which component.
        if (b.size() == 1 && b.contains("ref") && a.contains("ref")) return a["ref"] == b["ref"];
        // Equal sizes plus each expected key found in the actual object mean that both have the
        // same keys.
        if (a.size() != b.size()) return false;
        for (auto it = b.begin(); it != b.end(); ++it)
            if (!a.contains(it.key()) || !SameValue(a[it.key()], it.value(), near)) return false;
        return true;
    }
    return a == b;
}

// Accepts a number or a flat list of numbers. An empty or nested list is refused, so ~= on [] is
// an error and not a match.
bool OnlyNumbers(const Json& j) {
    if (j.is_number()) return true;
    if (!j.is_array() || j.empty()) return false;
    for (const Json& item : j)
        if (!item.is_number()) return false;
    return true;
}

}  // namespace

bool ParseCompareOp(std::string_view text, CompareOp& out) {
    for (const OpName& o : kOps)
        if (text == o.text) return out = o.op, true;
    return false;
}

const char* CompareOpText(CompareOp op) {
    for (const OpName& o : kOps)
        if (o.op == op) return o.text;
    return "?";
}

// The result says whether the operator applies, and holds says how the comparison came out. When
// the result is false, holds has not been set.
bool CompareJson(const Json& actual, CompareOp op, const Json& expected, bool& holds, std::string& error) {
    switch (op) {
        case CompareOp::Equal:
            holds = SameValue(actual, expected, false);
            return true;
        case CompareOp::NotEqual:
            holds = !SameValue(actual, expected, false);
            return true;
        case CompareOp::Near:
            if (!OnlyNumbers(actual) || !OnlyNumbers(expected)) {
                error = "~= compares numbers or lists of numbers";
                return false;
            }
            // A number against a list gets this far and gives holds = false, not an error.
            holds = SameValue(actual, expected, true);
            return true;
        default:
            break;
    }
    if (!actual.is_number() || !expected.is_number()) {
        error = std::string(CompareOpText(op)) + " compares numbers";
        return false;
    }
    const double a = actual.get<double>(), b = expected.get<double>();
    switch (op) {
        case CompareOp::Less:
            holds = a < b;
            break;
        case CompareOp::LessEqual:
            holds = a <= b;
            break;
        case CompareOp::Greater:
            holds = a > b;
            break;
        // The first switch has returned for ==, != and ~=, so >= is what remains here.
        default:
            holds = a >= b;
            break;
    }
    return true;
}

Json TokenToJson(const ScenarioToken& token) {
    const std::string& t = token.text;
    if (!token.quoted && t.size() > 1 && t[0] == '@') return Json{{"ref", t}};
    const bool tryJson = !token.quoted || (!t.empty() && (t[0] == '[' || t[0] == '{' || t[0] == '"'));
    if (tryJson) {
        // With exceptions off, a word such as car gives a discarded value and falls through to
        // text.
        Json parsed = Json::parse(t, nullptr, false);
        if (!parsed.is_discarded()) return parsed;
    }
    return Json(t);
}

// Rewrites the value in place, going down through lists and objects. If a name is not found it
// stops there, and references replaced earlier stay replaced.
bool ResolveNamedRefs(const ScenarioContext& ctx, Json& value, std::string& error) {
    if (value.is_array()) {
        for (Json& item : value)
            if (!ResolveNamedRefs(ctx, item, error)) return false;
        return true;
    }
    if (!value.is_object()) return true;
    // An object with a text "ref" is not searched further; one without the @, such as
    // {"ref":"car"}, is taken as an id and left alone.
    if (value.contains("ref") && value["ref"].is_string()) {
        const std::string ref = value["ref"].get<std::string>();
        if (ref.size() > 1 && ref[0] == '@') {
            Object* o = ctx.FindObject(std::string_view(ref).substr(1), error);
            if (!o) return false;
            value["ref"] = o->fileId();
        }
        return true;
    }
    for (auto& [key, item] : value.items())
        if (!ResolveNamedRefs(ctx, item, error)) return false;
    return true;
}

bool TokenToValue(const ScenarioContext& ctx, const ScenarioToken& token, Value& out, std::string& error) {
    // Quoted words leave first, so "5" and "true" in quotes stay text.
    if (token.quoted) return out = token.text, true;
    bool b = false;
    if (ParseSwitch(token, b)) return out = b, true;
    long long i = 0;
    // A whole number outside 32 bits falls through to the float reading: 3000000000 becomes 3e9f.
    if (ParseInteger(token, i) && i >= INT32_MIN && i <= INT32_MAX) return out = static_cast<int>(i), true;
    double d = 0.0;
    if (ParseNumber(token, d)) return out = static_cast<float>(d), true;
    if (token.text.size() > 1 && token.text[0] == '@') {
        Object* o = ctx.FindObject(std::string_view(token.text).substr(1), error);
        if (!o) return false;
        out = Ref<Object>(o);
        return true;
    }
    out = token.text;
    return true;
}

std::string DescribeJson(const Json& value) {
    if (value.is_number_float()) return fmt::format("{}", static_cast<float>(value.get<double>()));
    if (value.is_array()) {
        std::string s = "[";
        for (size_t i = 0; i < value.size(); ++i) s += (i ? ", " : "") + DescribeJson(value[i]);
        return s + "]";
    }
    if (value.is_object()) {
        std::string s = "{";
        bool first = true;
        for (auto it = value.begin(); it != value.end(); ++it) {
            s += (first ? "" : ", ") + Json(it.key()).dump() + ": " + DescribeJson(it.value());
            first = false;
        }
        return s + "}";
    }
    return value.dump();
}

}  // namespace rq
