#pragma once
// The bindings of a widget event (a button's onClick, a slider's onValueChanged): calls of
// operations by name on components of the scene, set in the scene file, plus listeners added
// at run time. A call without an argument of its own passes the event's value (the slider's
// value, the toggle's state) when its operation takes one.

#include <string>
#include <vector>

#include "platform/engine/Notification.h"
#include "platform/engine/Reflection.h"

namespace rq {

struct PersistentCall {
    Ref<Object> target;
    std::string component;  // type name; empty: the first component with the operation
    std::string operation;
    Value argument;
    bool hasArgument = false;
    Value argument2;  // the second argument of an operation that takes two
    bool hasArgument2 = false;
};

class EventBinding {
public:
    std::vector<PersistentCall> calls;
    Notification<const Value&> listeners;

    void Invoke(World& world, const Value& eventValue = {});
    size_t size() const { return calls.size(); }
};

template <>
struct FieldCodec<EventBinding> {
    static bool Load(EventBinding& v, const FieldValue& j, LoadContext& c, std::string& e);
    static FieldValue Save(const EventBinding& v, SaveContext& c);
};

}  // namespace rq
