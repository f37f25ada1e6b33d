/*
 * Reaches fields and operations of an object's components by name through the type registry.
 * Lookups on an object go through its components in order and take the first whose type, or a
 * registered base of it, has the name.
 */
#include "platform/reflect/PeerFields.h"

#include "platform/core/Object.h"
#include "platform/reflect/Registry.h"

namespace creak::peer {

Component* withField(const Object* object, std::string_view field) {
    if (!object) return nullptr;
    // Every type entry has "enabled", so that name matches the first component whatever its type.
    for (const auto& c : object->components())
        if (reflect::findField(reflect::typeOf(*c), field)) return c.get();
    return nullptr;
}

Component* withOperation(const Object* object, std::string_view operation) {
    if (!object) return nullptr;
    for (const auto& c : object->components())
        if (reflect::findOperation(reflect::typeOf(*c), operation)) return c.get();
    return nullptr;
}

Value read(const Object* object, std::string_view field) {
    const Component* c = withField(object, field);
    return c ? reflect::findField(reflect::typeOf(*c), field)->get(*c) : Value();
}

bool readBool(const Object* object, std::string_view field) {
    const Value v = read(object, field);
    // A missing field and one that is not a bool both end as false.
    const bool* b = v.as<bool>();
    return b && *b;
}

bool readBool(const Component* component, std::string_view field) {
    if (!component) return false;
    const FieldInfo* f = reflect::findField(reflect::typeOf(*component), field);
    if (!f) return false;
    const Value v = f->get(*component);
    const bool* b = v.as<bool>();
    return b && *b;
}

void write(const Object* object, std::string_view field, const Value& value) {
    // The result of set is dropped, so a value of the wrong kind is refused without notice.
    if (Component* c = withField(object, field))
        reflect::findField(reflect::typeOf(*c), field)->set(*c, value);
}

void call(const Object* object, std::string_view operation, const ValueList& args) {
    // Unlike reflect::callOperation, this logs nothing when the operation is missing or refuses
    // its arguments.
    if (Component* c = withOperation(object, operation))
        reflect::findOperation(reflect::typeOf(*c), operation)->call(*c, args, nullptr);
}

} // namespace creak::peer
