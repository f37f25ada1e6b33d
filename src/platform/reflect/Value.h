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
    bool operator==(const Value& other) const { return data == other.data; }
};

const char* kindName(ValueKind kind);
std::string typeName(const FieldType& type);
// Human-readable, as the scenario runner prints values: "1.5", "true", "1 2 3".
std::string formatValue(const Value& value);

} // namespace creak

#include <functional>
#include <optional>
#include <string_view>

namespace creak {

// Reads a value of `type` from text as people write it: "true", "12", "0.5",
// "1 2 3" (or "1, 2, 3"), colours as "r g b [a]" or "#rrggbb[aa]", object
// references as names or paths found by `findObject` ("none" for empty), lists
// with their items separated by commas. Empty with `error` set when it does not fit.
std::optional<Value> parseValue(const FieldType& type, std::string_view text,
                                const std::function<Object*(std::string_view)>& findObject,
                                std::string& error);

// Compares two values of one field type; floats and vectors are equal within `epsilon`.
// compareNumbers gives -1, 0 or 1 for two numbers and nothing for other kinds.
bool valuesEqual(const Value& a, const Value& b, float epsilon);
std::optional<int> compareNumbers(const Value& a, const Value& b, float epsilon);

} // namespace creak
