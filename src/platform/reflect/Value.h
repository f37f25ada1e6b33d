#pragma once

#include "platform/core/Color.h"
#include "platform/core/Ref.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <string>
#include <typeindex>
#include <variant>
#include <vector>

namespace creak {

class Object;
class Component;
struct TypeInfo;

// The kinds of field that components expose by name.
enum class ValueKind {
    None,
    Bool,
    Int,
    Float,
    String,
    Vec2,
    Vec3,
    Vec4,
    Color,
    ObjectRef,
    ComponentRef,
    List
};

// A field's declared type: its kind, the element type of a list, and for component
// references (or lists of them) the component type they accept.
struct FieldType {
    ValueKind kind = ValueKind::None;
    ValueKind element = ValueKind::None;
    std::type_index target{typeid(void)}; // the component type of a reference
};

struct Value;
using ValueList = std::vector<Value>;

struct Value {
    std::variant<std::monostate, bool, int, float, std::string, glm::vec2, glm::vec3, glm::vec4,
                 Color, Ref<Object>, Ref<Component>, ValueList>
        data;

    Value() = default;
    template <class T> Value(T v) : data(std::move(v)) {}
    Value(const char* s) : data(std::string(s)) {}
    Value(double d) : data(static_cast<float>(d)) {}

    ValueKind kind() const { return static_cast<ValueKind>(data.index()); }
    template <class T> const T* as() const { return std::get_if<T>(&data); }
};

const char* kindName(ValueKind kind);
std::string typeName(const FieldType& type);
// Human-readable, as the scenario runner prints values: "1.5", "true", "1 2 3".
std::string formatValue(const Value& value);

} // namespace creak
