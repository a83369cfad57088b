#include "platform/engine/EventBinding.h"

#include "platform/engine/World.h"

namespace rq {

namespace {
Component* ReceiverOf(Object& target, const std::string& component, const std::string& operation) {
    for (const auto& c : target.components()) {
        if (!component.empty()) {
            const TypeDesc* named = target.world().types().Find(component);
            if (!named || !c->type().IsA(named)) continue;
        }
        if (c->type().FindOperation(operation)) return c.get();
    }
    return nullptr;
}
}  // namespace

void EventBinding::Invoke(World& world, const Value& eventValue) {
    std::vector<PersistentCall> snapshot = calls;  // a call may change the bindings
    for (const PersistentCall& call : snapshot) {
        Object* target = call.target.get();
        if (!target) continue;  // destroyed since the scene was loaded: skipped, as the game expects
        Component* receiver = ReceiverOf(*target, call.component, call.operation);
        if (!receiver) {
            world.log().Error("'" + target->name() + "' has no " +
                              (call.component.empty() ? "component" : call.component) + " with operation '" +
                              call.operation + "'");
            continue;
        }
        world.CallOperation(*receiver, call.operation, call.hasArgument ? call.argument : eventValue);
    }
    listeners.Raise(eventValue);
}

bool FieldCodec<EventBinding>::Load(EventBinding& v, const Json& j, LoadContext& c, std::string& e) {
    if (!j.is_array()) return e = "expected a list of bindings, got " + detail::JsonTypeName(j), false;
    v.calls.clear();
    for (size_t i = 0; i < j.size(); ++i) {
        const Json& b = j[i];
        std::string where = "binding " + std::to_string(i) + ": ";
        if (!b.is_object()) return e = where + "expected {\"target\", \"operation\", ...}", false;
        for (auto it = b.begin(); it != b.end(); ++it) {
            if (it.key() != "target" && it.key() != "component" && it.key() != "operation" && it.key() != "argument")
                return e = where + "unknown key '" + it.key() + "'", false;
        }
        if (!b.contains("target") || !b["target"].is_string()) return e = where + "missing \"target\" id", false;
        if (!b.contains("operation") || !b["operation"].is_string()) return e = where + "missing \"operation\"", false;
        PersistentCall call;
        std::string refError;
        Object* target = c.ResolveObject(b["target"].get<std::string>(), refError);
        if (!target) return e = where + refError, false;
        call.target = Ref<Object>(target);
        call.operation = b["operation"].get<std::string>();
        if (b.contains("component")) {
            if (!b["component"].is_string()) return e = where + "\"component\" must be a type name", false;
            call.component = b["component"].get<std::string>();
            if (!target->world().types().Find(call.component))
                return e = where + "unknown component type '" + call.component + "'", false;
        }
        Component* receiver = ReceiverOf(*target, call.component, call.operation);
        if (!receiver) {
            return e = where + "unknown operation '" + call.operation + "' on " +
                       (call.component.empty() ? "object '" + b["target"].get<std::string>() + "'" : call.component),
                   false;
        }
        const OpDesc* op = receiver->type().FindOperation(call.operation);
        if (b.contains("argument")) {
            if (op->arg == ArgKind::None)
                return e = where + "operation '" + call.operation + "' takes no argument", false;
            std::string argError;
            if (!JsonToValue(b["argument"], op->arg, op->argComponent, c, call.argument, argError))
                return e = where + "argument: " + argError, false;
            call.hasArgument = true;
        }
        v.calls.push_back(std::move(call));
    }
    return true;
}

Json FieldCodec<EventBinding>::Save(const EventBinding& v, SaveContext& c) {
    Json a = Json::array();
    for (const PersistentCall& call : v.calls) {
        Json b;
        b["target"] = call.target ? Json(c.IdOf(call.target.get())) : Json(nullptr);
        if (!call.component.empty()) b["component"] = call.component;
        b["operation"] = call.operation;
        if (call.hasArgument) {
            if (auto* x = std::get_if<bool>(&call.argument))
                b["argument"] = *x;
            else if (auto* i = std::get_if<int>(&call.argument))
                b["argument"] = *i;
            else if (auto* f = std::get_if<float>(&call.argument))
                b["argument"] = *f;
            else if (auto* s = std::get_if<std::string>(&call.argument))
                b["argument"] = *s;
            else if (auto* o = std::get_if<Ref<Object>>(&call.argument))
                b["argument"] = detail::SaveObjectRef(o->get(), c);
            else if (auto* k = std::get_if<Ref<Component>>(&call.argument))
                b["argument"] = detail::SaveComponentRef(k->get(), c);
        }
        a.push_back(std::move(b));
    }
    return a;
}

}  // namespace rq
