/*
 * Runs the calls a widget event is bound to, and turns those bindings into field values and back.
 * Loading resolves the target, component and operation against the scene and converts the
 * arguments to the kinds the operation declares, so a malformed binding is reported with its index
 * at load time. No component pointer is stored: Invoke looks the receiver up again by name and
 * hands the call to the World. Load and Invoke share ReceiverOf, so both pick a component by the
 * same rule. Listeners are raised after the bound calls and are not saved.
 */
#include "platform/engine/EventBinding.h"

#include "platform/engine/World.h"

namespace rq {

namespace {
// Takes the first component, in the object's own order, whose type has the operation; a type name
// narrows the search to components that IsA accepts for it. If two components have the operation
// and no type is named, the earlier one wins, so component order matters. Returns null when
// nothing matches or the type name is unknown.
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

// Writes the argument in the form of the alternative the Value holds; references go through the
// save context, which turns them into their saved form. A Value holding none of these alternatives
// sets no key.
void SaveArgument(FieldValue& b, const char* key, const Value& value, SaveContext& c) {
    if (auto* x = std::get_if<bool>(&value))
        b.Set(key, *x);
    else if (auto* i = std::get_if<int>(&value))
        b.Set(key, *i);
    else if (auto* f = std::get_if<float>(&value))
        b.Set(key, *f);
    else if (auto* s = std::get_if<std::string>(&value))
        b.Set(key, *s);
    else if (auto* o = std::get_if<Ref<Object>>(&value))
        b.Set(key, detail::SaveObjectRef(o->get(), c));
    else if (auto* k = std::get_if<Ref<Component>>(&value))
        b.Set(key, detail::SaveComponentRef(k->get(), c));
}
}  // namespace

void EventBinding::Invoke(World& world, const Value& eventValue) {
    std::vector<PersistentCall> snapshot = calls;  // a call may change the bindings
    for (const PersistentCall& call : snapshot) {
        Object* target = call.target.get();
        if (!target) continue;  // destroyed since the scene was loaded: skipped, as the game expects
        // Looked up at each event because the object's components may differ from those at load
        // time; an earlier call in this loop may have changed them.
        Component* receiver = ReceiverOf(*target, call.component, call.operation);
        if (!receiver) {
            world.log().Error("'" + target->name() + "' has no " +
                              (call.component.empty() ? "component" : call.component) + " with operation '" +
                              call.operation + "'");
            continue;
        }
        if (call.hasArgument2) {
            world.CallOperation(*receiver, call.operation, call.argument, call.argument2);
        } else {
            // A stored argument takes precedence over the event's value: a slider at 0.5 bound
            // with argument 2 passes 2, and bound without one passes 0.5.
            world.CallOperation(*receiver, call.operation, call.hasArgument ? call.argument : eventValue);
        }
    }
    listeners.Raise(eventValue);
}

// Replaces the calls in v. On failure e names the binding and v keeps those loaded before it: if
// binding 0 is good and binding 1 is bad, v holds one call. A value that is not a list leaves v as
// it was.
bool FieldCodec<EventBinding>::Load(EventBinding& v, const FieldValue& j, LoadContext& c, std::string& e) {
    // The comma operator assigns the message first and then yields false as the result; the other
    // error returns work the same way.
    if (!j.IsList()) return e = std::string("expected a list of bindings, got ") + j.KindName(), false;
    v.calls.clear();
    for (size_t i = 0; i < j.Size(); ++i) {
        const FieldValue& b = j[i];
        std::string where = "binding " + std::to_string(i) + ": ";
        if (!b.IsMap()) return e = where + "expected {\"target\", \"operation\", ...}", false;
        // Unknown keys are errors, so a misspelt optional key such as "arguments" is reported
        // instead of silently dropping the argument.
        for (const FieldValue::Entry& entry : b.AsMap()) {
            if (entry.key != "target" && entry.key != "component" && entry.key != "operation" &&
                entry.key != "argument" && entry.key != "argument2")
                return e = where + "unknown key '" + entry.key + "'", false;
        }
        const FieldValue* targetId = b.Find("target");
        const FieldValue* operation = b.Find("operation");
        if (!targetId || !targetId->IsText()) return e = where + "missing \"target\" id", false;
        if (!operation || !operation->IsText()) return e = where + "missing \"operation\"", false;
        PersistentCall call;
        std::string refError;
        Object* target = c.ResolveObject(targetId->AsText(), refError);
        if (!target) return e = where + refError, false;
        call.target = Ref<Object>(target);
        call.operation = operation->AsText();
        if (const FieldValue* component = b.Find("component")) {
            if (!component->IsText()) return e = where + "\"component\" must be a type name", false;
            call.component = component->AsText();
            // Without this check a wrong type name would make ReceiverOf return null, and the
            // message below would blame the operation.
            if (!target->world().types().Find(call.component))
                return e = where + "unknown component type '" + call.component + "'", false;
        }
        Component* receiver = ReceiverOf(*target, call.component, call.operation);
        if (!receiver) {
            return e = where + "unknown operation '" + call.operation + "' on " +
                       (call.component.empty() ? "object '" + targetId->AsText() + "'" : call.component),
                   false;
        }
        // Cannot be null here: ReceiverOf returns a component after finding this same operation on
        // its type.
        const OpDesc* op = receiver->type().FindOperation(call.operation);
        // Leaving "argument" out is no error for a one-argument operation, since Invoke then
        // passes the event's value.
        if (const FieldValue* argument = b.Find("argument")) {
            if (op->arg == ArgKind::None)
                return e = where + "operation '" + call.operation + "' takes no argument", false;
            std::string argError;
            if (!FieldToArg(*argument, op->arg, op->argComponent, c, call.argument, argError))
                return e = where + "argument: " + argError, false;
            call.hasArgument = true;
        }
        const FieldValue* argument2 = b.Find("argument2");
        // Both arguments must be given here, because Invoke does not combine a stored argument
        // with the event's value.
        if (op->arg2 != ArgKind::None) {
            if (!call.hasArgument || !argument2)
                return e = where + "operation '" + call.operation +
                           "' takes two arguments: \"argument\" and \"argument2\"",
                       false;
            std::string argError;
            if (!FieldToArg(*argument2, op->arg2, op->arg2Component, c, call.argument2, argError))
                return e = where + "argument2: " + argError, false;
            call.hasArgument2 = true;
        } else if (argument2) {
            return e = where + "operation '" + call.operation + "' takes no second argument", false;
        }
        v.calls.push_back(std::move(call));
    }
    return true;
}

// Writes the keys Load reads. Optional keys are left out when unset, so a binding without an
// argument still takes the event's value after reloading.
FieldValue FieldCodec<EventBinding>::Save(const EventBinding& v, SaveContext& c) {
    FieldValue::List a;
    for (const PersistentCall& call : v.calls) {
        FieldValue b = FieldValue::MakeMap();
        b.Set("target", call.target ? FieldValue(c.IdOf(call.target.get())) : FieldValue());
        if (!call.component.empty()) b.Set("component", call.component);
        b.Set("operation", call.operation);
        if (call.hasArgument) SaveArgument(b, "argument", call.argument, c);
        if (call.hasArgument2) SaveArgument(b, "argument2", call.argument2, c);
        a.push_back(std::move(b));
    }
    return a;
}

}  // namespace rq
