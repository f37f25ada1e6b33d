/*
 * Describes component types at run time, so that members can be read, written and called by name
 * with Values. A chain of calls on Type<T> fills T's registry entry with functions that cast the
 * Component back to T and go through a stored member pointer. toValue and fromValue translate
 * between C++ types and Values, and fieldTypeOf describes the same types as data. The casts are
 * not checked, so a field or operation may only be used on a component of the type it was found
 * through, as typeOf followed by findField or findOperation ensures.
 */
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Routine.h"
#include "platform/reflect/Value.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

namespace creak {

struct FieldInfo {
    std::string name;
    FieldType type;
    std::function<Value(const Component&)> get;
    // False when the value is of the wrong kind (an int is taken for a float).
    std::function<bool(Component&, const Value&)> set;
};

struct OpInfo {
    std::string name;
    std::vector<FieldType> params;
    // False when the arguments do not fit. An operation returning a Routine starts it
    // on the component and reports its handle through `started` when given.
    std::function<bool(Component&, const ValueList&, RoutineHandle* started)> call;
};

struct TypeInfo {
    std::string name;
    // type_index has no default constructor, so void holds the place until registerType sets the
    // real type.
    std::type_index type{typeid(void)};
    // A key rather than a pointer, which lets a type name its base before that base is registered.
    std::optional<std::type_index> base;
    std::function<std::unique_ptr<Component>()> create; // empty for abstract types
    std::function<bool(const Component&)> isInstance;
    std::vector<FieldInfo> fields;
    std::vector<OpInfo> operations;
};

namespace reflect {

const TypeInfo* find(std::string_view name);
// Null when the type is not registered, except for Component itself, which has a built-in entry.
const TypeInfo* find(std::type_index type);
// The registered type of a component, or the plain "Component" entry.
const TypeInfo& typeOf(const Component& component);
const TypeInfo* baseOf(const TypeInfo& type);
// Fields and operations of a type and of its registered bases, own ones first.
const FieldInfo* findField(const TypeInfo& type, std::string_view name);
const OpInfo* findOperation(const TypeInfo& type, std::string_view name);
std::vector<const FieldInfo*> allFields(const TypeInfo& type);
// Calls an operation by name; logs one warning and returns false when it is missing
// or its arguments do not fit.
bool callOperation(Component& component, std::string_view name, const ValueList& args,
                   RoutineHandle* started = nullptr);
std::vector<const TypeInfo*> allTypes();

// The reference stays valid, but findField and findOperation return pointers into the entry's
// vectors. Adding a field or operation can move those, so finish registering a type before keeping
// such pointers.
TypeInfo& registerType(std::type_index type, std::string name);

// Has no general definition, so using a member of an unsupported type fails to compile.
template <class M> struct ValueTraits;
template <> struct ValueTraits<bool> { static constexpr ValueKind kind = ValueKind::Bool; };
template <> struct ValueTraits<int> { static constexpr ValueKind kind = ValueKind::Int; };
template <> struct ValueTraits<float> { static constexpr ValueKind kind = ValueKind::Float; };
template <> struct ValueTraits<std::string> {
    static constexpr ValueKind kind = ValueKind::String;
};
template <> struct ValueTraits<glm::vec2> { static constexpr ValueKind kind = ValueKind::Vec2; };
template <> struct ValueTraits<glm::vec3> { static constexpr ValueKind kind = ValueKind::Vec3; };
template <> struct ValueTraits<glm::vec4> { static constexpr ValueKind kind = ValueKind::Vec4; };
template <> struct ValueTraits<Color> { static constexpr ValueKind kind = ValueKind::Color; };
template <> struct ValueTraits<Ref<Object>> {
    static constexpr ValueKind kind = ValueKind::ObjectRef;
};
// Ref<Object> has its own full specialization, which wins over this one, so the assertion only
// meets references to other classes.
template <class C> struct ValueTraits<Ref<C>> {
    static_assert(std::is_base_of_v<Component, C>);
    static constexpr ValueKind kind = ValueKind::ComponentRef;
};
template <class E> struct ValueTraits<std::vector<E>> {
    static constexpr ValueKind kind = ValueKind::List;
};

template <class M> FieldType fieldTypeOf() {
    // Enums are handled first because they have no ValueTraits; testing the kind before this would
    // not compile.
    if constexpr (std::is_enum_v<M>) {
        return {ValueKind::Int};
    } else if constexpr (ValueTraits<M>::kind == ValueKind::List) {
        using E = typename M::value_type;
        FieldType e = fieldTypeOf<E>();
        // A vector of floats becomes List with element kind Float. For a list of lists the element
        // kind is just List, and the inner element kind is lost.
        return {ValueKind::List, e.kind, e.target};
    } else if constexpr (ValueTraits<M>::kind == ValueKind::ComponentRef) {
        return {ValueKind::ComponentRef, ValueKind::None,
                std::type_index(typeid(typename M::Target))};
    } else {
        return {ValueTraits<M>::kind};
    }
}

template <class M> Value toValue(const M& m) {
    if constexpr (std::is_enum_v<M>) {
        return Value(static_cast<int>(m));
    } else if constexpr (ValueTraits<M>::kind == ValueKind::List) {
        ValueList list;
        for (const auto& e : m)
            list.push_back(toValue(e));
        return Value(std::move(list));
    } else if constexpr (ValueTraits<M>::kind == ValueKind::ComponentRef) {
        // Widens to Ref<Component>, so a Value needs a single reference type for all component
        // classes; the exact class is recorded in the FieldType.
        return Value(Ref<Component>(m));
    } else {
        return Value(m);
    }
}

// When this returns false, `out` keeps its former value, because each branch assigns only after
// its checks have passed.
template <class M> bool fromValue(const Value& v, M& out) {
    if constexpr (std::is_enum_v<M>) {
        const int* i = v.as<int>();
        if (!i) return false;
        // The number is not compared with the enumerators, so any int is accepted.
        out = static_cast<M>(*i);
        return true;
    } else if constexpr (ValueTraits<M>::kind == ValueKind::List) {
        const ValueList* list = v.as<ValueList>();
        if (!list) return false;
        // Collected aside, so a bad third element does not leave `out` with the first two.
        M result;
        for (const Value& e : *list) {
            typename M::value_type item{};
            if (!fromValue(e, item)) return false;
            result.push_back(std::move(item));
        }
        out = std::move(result);
        return true;
    } else if constexpr (ValueTraits<M>::kind == ValueKind::ComponentRef) {
        // An empty Value and an empty reference both clear the field; a reference to a component
        // of another class is refused further down.
        if (v.kind() == ValueKind::None) {
            out = nullptr;
            return true;
        }
        const Ref<Component>* r = v.as<Ref<Component>>();
        if (!r) return false;
        if (!*r) {
            out = nullptr;
            return true;
        }
        M typed = r->template as<typename M::Target>();
        if (!typed) return false;
        out = typed;
        return true;
    } else if constexpr (std::is_same_v<M, float>) {
        if (const float* f = v.as<float>()) return out = *f, true;
        // Int 3 is stored as 3.0f. The reverse does not hold: an int member takes the last branch,
        // which refuses a float.
        if (const int* i = v.as<int>()) return out = static_cast<float>(*i), true;
        return false;
    } else if constexpr (std::is_same_v<M, Ref<Object>>) {
        if (v.kind() == ValueKind::None) return out = nullptr, true;
        const M* r = v.as<M>();
        return r ? (out = *r, true) : false;
    } else {
        const M* p = v.as<M>();
        return p ? (out = *p, true) : false;
    }
}

} // namespace reflect

// The one registration block of a component type, written next to its definition:
//
//   static const auto reflectDoor = Type<Door>("Door")
//       .field("openSpeed", &Door::openSpeed)
//       .op("openDoor", &Door::openDoor);
template <class T> class Type {
  public:
    // Several Type<T> objects for one T add to the same entry, which already holds "enabled" from
    // registerType.
    explicit Type(std::string name) : info_(&reflect::registerType(typeid(T), std::move(name))) {
        // Types that are abstract or lack a default constructor leave create empty, so test it
        // before calling.
        if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>)
            info_->create = [] { return std::unique_ptr<Component>(std::make_unique<T>()); };
        info_->isInstance = [](const Component& c) {
            return dynamic_cast<const T*>(&c) != nullptr;
        };
    }

    template <class B> Type& base() {
        static_assert(std::is_base_of_v<B, T>);
        // There is one base per type, so a second call replaces the first and lookups follow a
        // single chain.
        info_->base = std::type_index(typeid(B));
        return *this;
    }

    template <class M> Type& field(std::string name, M T::*member) {
        info_->fields.push_back(
            FieldInfo{std::move(name), reflect::fieldTypeOf<M>(),
                      [member](const Component& c) {
                          return reflect::toValue(static_cast<const T&>(c).*member);
                      },
                      [member](Component& c, const Value& v) {
                          return reflect::fromValue(v, static_cast<T&>(c).*member);
                      }});
        return *this;
    }

    // A field read and written through accessors, for state that must react to changes.
    template <class G, class S> Type& property(std::string name, G getter, S setter) {
        using M = std::decay_t<std::invoke_result_t<G, const T&>>;
        info_->fields.push_back(FieldInfo{std::move(name), reflect::fieldTypeOf<M>(),
                                          [getter](const Component& c) {
                                              return reflect::toValue(
                                                  std::invoke(getter, static_cast<const T&>(c)));
                                          },
                                          [setter](Component& c, const Value& v) {
                                              // Converted into a temporary first, so the setter
                                              // never runs on a value that does not fit. It does
                                              // run when the new value equals the old one.
                                              M m{};
                                              if (!reflect::fromValue(v, m)) return false;
                                              std::invoke(setter, static_cast<T&>(c), m);
                                              return true;
                                          }});
        return *this;
    }

    // State the component computes: readable by name, and refused when written.
    template <class G> Type& readOnly(std::string name, G getter) {
        using M = std::decay_t<std::invoke_result_t<G, const T&>>;
        info_->fields.push_back(FieldInfo{std::move(name), reflect::fieldTypeOf<M>(),
                                          [getter](const Component& c) {
                                              return reflect::toValue(
                                                  std::invoke(getter, static_cast<const T&>(c)));
                                          },
                                          [](Component&, const Value&) { return false; }});
        return *this;
    }

    // Matches non-const member functions only. Parameters are listed by decayed type, so a const
    // std::string& shows up as String.
    template <class R, class... A> Type& op(std::string name, R (T::*fn)(A...)) {
        info_->operations.push_back(
            OpInfo{std::move(name),
                   {reflect::fieldTypeOf<std::decay_t<A>>()...},
                   [fn](Component& c, const ValueList& args, RoutineHandle* started) {
                       // The count must match exactly: default arguments of the C++ function are
                       // not filled in.
                       if (args.size() != sizeof...(A)) return false;
                       return callWith<R, A...>(static_cast<T&>(c), fn, args, started,
                                                std::index_sequence_for<A...>{});
                   }});
        return *this;
    }

  private:
    template <class R, class... A, std::size_t... I>
    static bool callWith(T& self, R (T::*fn)(A...), const ValueList& args, RoutineHandle* started,
                         std::index_sequence<I...>) {
        // Owns the converted arguments, so reference parameters have something to bind to during
        // the call.
        std::tuple<std::decay_t<A>...> converted;
        // Converts from left to right and stops at the first misfit, before the function is
        // called. For (float, bool), the arguments 2 and true become 2.0f and true, while 2 and 5
        // are refused. With no parameters the test is true.
        if (!(reflect::fromValue(args[I], std::get<I>(converted)) && ...)) return false;
        if constexpr (std::is_same_v<R, Routine>) {
            // Calling the function yields the Routine, and startRoutine then hands it to the
            // component; the handle is dropped when the caller passed no `started`.
            const RoutineHandle h = self.startRoutine((self.*fn)(std::get<I>(converted)...));
            if (started) *started = h;
        } else {
            (self.*fn)(std::get<I>(converted)...);
        }
        // True only says that the arguments fit; a return value other than a Routine is discarded.
        return true;
    }

    // Not owned: the entry belongs to the registry and outlives this builder.
    TypeInfo* info_;
};

} // namespace creak
