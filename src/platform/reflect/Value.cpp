#include "platform/reflect/Value.h"

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/reflect/Registry.h"

#include <cstdio>

namespace creak {

const char* kindName(ValueKind kind) {
    switch (kind) {
    case ValueKind::None: return "nothing";
    case ValueKind::Bool: return "bool";
    case ValueKind::Int: return "int";
    case ValueKind::Float: return "float";
    case ValueKind::String: return "string";
    case ValueKind::Vec2: return "vector2";
    case ValueKind::Vec3: return "vector3";
    case ValueKind::Vec4: return "vector4";
    case ValueKind::Color: return "colour";
    case ValueKind::ObjectRef: return "object";
    case ValueKind::ComponentRef: return "component";
    case ValueKind::List: return "list";
    }
    return "?";
}

std::string typeName(const FieldType& type) {
    if (type.kind == ValueKind::ComponentRef) {
        const TypeInfo* t = reflect::find(type.target);
        return t ? t->name : "component";
    }
    if (type.kind == ValueKind::List) return "list of " + typeName({type.element, ValueKind::None, type.target});
    return kindName(type.kind);
}

namespace {
std::string num(float f) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", static_cast<double>(f));
    return buf;
}
} // namespace

std::string formatValue(const Value& v) {
    struct Visitor {
        std::string operator()(std::monostate) const { return "(none)"; }
        std::string operator()(bool b) const { return b ? "true" : "false"; }
        std::string operator()(int i) const { return std::to_string(i); }
        std::string operator()(float f) const { return num(f); }
        std::string operator()(const std::string& s) const { return s; }
        std::string operator()(const glm::vec2& a) const { return num(a.x) + " " + num(a.y); }
        std::string operator()(const glm::vec3& a) const {
            return num(a.x) + " " + num(a.y) + " " + num(a.z);
        }
        std::string operator()(const glm::vec4& a) const {
            return num(a.x) + " " + num(a.y) + " " + num(a.z) + " " + num(a.w);
        }
        std::string operator()(const Color& c) const {
            return num(c.r) + " " + num(c.g) + " " + num(c.b) + " " + num(c.a);
        }
        std::string operator()(const Ref<Object>& o) const { return o ? o->name() : "(none)"; }
        std::string operator()(const Ref<Component>& c) const {
            return c ? c->object().name() + "." + reflect::typeOf(*c).name : "(none)";
        }
        std::string operator()(const ValueList& l) const {
            std::string s = "[";
            for (std::size_t i = 0; i < l.size(); ++i) s += (i ? ", " : "") + formatValue(l[i]);
            return s + "]";
        }
    };
    return std::visit(Visitor{}, v.data);
}

} // namespace creak
