/*
 * Keeps the program's table of component types and answers lookups by C++ type or by name. byType
 * owns the entries and byName points at them; nothing is erased, so those pointers stay good.
 * Field and operation searches climb from a type through its registered bases, and the nearest
 * match hides others of the same name. A component of an unregistered type is treated as the plain
 * "Component" entry, which lives outside both maps.
 */
#include "platform/reflect/Registry.h"

#include "platform/core/Log.h"

#include <algorithm>
#include <map>

namespace creak::reflect {

namespace {

struct Tables {
    std::map<std::type_index, std::unique_ptr<TypeInfo>> byType;
    // The transparent comparison lets find search with a string_view without building a string.
    std::map<std::string, TypeInfo*, std::less<>> byName;
};

Tables& tables() {
    // Built on first use, so static registrations in other source files can run in any order.
    static Tables t;
    return t;
}

// Every component has the field "enabled".
FieldInfo enabledField() {
    return FieldInfo{"enabled",
                     {ValueKind::Bool},
                     [](const Component& c) { return Value(c.enabled()); },
                     [](Component& c, const Value& v) {
                         const bool* b = v.as<bool>();
                         if (!b) return false;
                         c.setEnabled(*b);
                         return true;
                     }};
}

TypeInfo& plainComponent() {
    static TypeInfo info = [] {
        TypeInfo t;
        t.name = "Component";
        t.type = typeid(Component);
        t.isInstance = [](const Component&) { return true; };
        t.fields.push_back(enabledField());
        return t;
    }();
    return info;
}

} // namespace

// Registering a type again returns the same entry with its fields kept and its name replaced; the
// former name still finds it. When two types share a name, the later one takes it.
TypeInfo& registerType(std::type_index type, std::string name) {
    Tables& t = tables();
    auto& slot = t.byType[type];
    if (!slot) {
        slot = std::make_unique<TypeInfo>();
        slot->type = type;
        slot->fields.push_back(enabledField());
    }
    slot->name = name;
    t.byName[std::move(name)] = slot.get();
    return *slot;
}

const TypeInfo* find(std::string_view name) {
    if (name == "Component") return &plainComponent();
    const Tables& t = tables();
    auto it = t.byName.find(name);
    return it == t.byName.end() ? nullptr : it->second;
}

const TypeInfo* find(std::type_index type) {
    // Any component fits a field that holds a plain component (a button's targets).
    if (type == std::type_index(typeid(Component))) return &plainComponent();
    const Tables& t = tables();
    auto it = t.byType.find(type);
    return it == t.byType.end() ? nullptr : it->second.get();
}

const TypeInfo& typeOf(const Component& component) {
    // typeid on the reference gives the object's real class, not Component.
    const TypeInfo* t = find(std::type_index(typeid(component)));
    return t ? *t : plainComponent();
}

const TypeInfo* baseOf(const TypeInfo& type) {
    // The base is looked up at each call, so it may be registered after the derived type. An
    // unregistered base ends the climb.
    return type.base ? find(*type.base) : nullptr;
}

const FieldInfo* findField(const TypeInfo& type, std::string_view name) {
    for (const TypeInfo* t = &type; t; t = baseOf(*t))
        for (const FieldInfo& f : t->fields)
            if (f.name == name) return &f;
    return nullptr;
}

std::vector<const FieldInfo*> allFields(const TypeInfo& type) {
    std::vector<const FieldInfo*> out;
    for (const TypeInfo* t = &type; t; t = baseOf(*t))
        for (const FieldInfo& f : t->fields)
            if (std::none_of(out.begin(), out.end(),
                             [&](const FieldInfo* o) { return o->name == f.name; }))
                out.push_back(&f);
    return out;
}

const OpInfo* findOperation(const TypeInfo& type, std::string_view name) {
    for (const TypeInfo* t = &type; t; t = baseOf(*t))
        for (const OpInfo& o : t->operations)
            if (o.name == name) return &o;
    return nullptr;
}

bool callOperation(Component& component, std::string_view name, const ValueList& args,
                   RoutineHandle* started) {
    const TypeInfo& type = typeOf(component);
    const OpInfo* op = findOperation(type, name);
    if (!op) {
        log::warn(type.name + " on \"" + component.object().name() + "\" has no operation \"" +
                  std::string(name) + "\"");
        return false;
    }
    if (!op->call(component, args, started)) {
        log::warn(type.name + "." + std::string(name) +
                  " was called with arguments that do not fit");
        return false;
    }
    return true;
}

std::vector<const TypeInfo*> allTypes() {
    std::vector<const TypeInfo*> out;
    // Follows the order of the names; a type registered under two names appears twice, and plain
    // "Component" does not appear.
    for (const auto& [name, info] : tables().byName)
        out.push_back(info);
    return out;
}

} // namespace creak::reflect
