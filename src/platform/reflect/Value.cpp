/*
 * Moves field values between their typed form and text, and compares them. Parsing is driven by a
 * FieldType, while formatting and comparison are driven by the alternative the Value holds. Lists
 * recurse: parseValue, formatValue and valuesEqual each call themselves for the items. Names from
 * typeName end up in parse errors, and valuesEqual asks compareNumbers first, so numbers follow
 * one rule in both. Nothing is kept between calls; the type registry is only looked up.
 */
#include "platform/reflect/Value.h"

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/reflect/Registry.h"

#include <cstdio>

namespace creak {

const char* kindName(ValueKind kind) {
    switch (kind) {
    case ValueKind::None:
        return "nothing";
    case ValueKind::Bool:
        return "bool";
    case ValueKind::Int:
        return "int";
    case ValueKind::Float:
        return "float";
    case ValueKind::String:
        return "string";
    case ValueKind::Vec2:
        return "vector2";
    case ValueKind::Vec3:
        return "vector3";
    case ValueKind::Vec4:
        return "vector4";
    case ValueKind::Color:
        return "colour";
    case ValueKind::ObjectRef:
        return "object";
    case ValueKind::ComponentRef:
        return "component";
    case ValueKind::List:
        return "list";
    }
    // Reached only by a number outside the enumerators, such as one made by a cast.
    return "?";
}

// Builds the name from the declared type, so a reference field can be named even when it holds
// nothing. A list of floats gives "list of float".
std::string typeName(const FieldType& type) {
    if (type.kind == ValueKind::ComponentRef) {
        // A component type that the registry does not know still gets a usable, if general, name.
        const TypeInfo* t = reflect::find(type.target);
        return t ? t->name : "component";
    }
    if (type.kind == ValueKind::List)
        return "list of " + typeName({type.element, ValueKind::None, type.target});
    return kindName(type.kind);
}

namespace {
std::string num(float f) {
    char buf[32];
    // %g keeps six significant digits and drops trailing zeros: 0.5 gives "0.5", 1234567 gives
    // "1.23457e+06". Text made here may therefore read back as a slightly different float.
    std::snprintf(buf, sizeof buf, "%g", static_cast<double>(f));
    return buf;
}
} // namespace

// The visitor needs a matching overload for each alternative of the variant, so a new kind of
// value needs one here too.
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
        // Written as owner and component type joined by a dot, since several objects can carry the
        // same type.
        std::string operator()(const Ref<Component>& c) const {
            return c ? c->object().name() + "." + reflect::typeOf(*c).name : "(none)";
        }
        // Items go back through formatValue, so three ints print as "[1, 2, 3]". The brackets are
        // for reading only: parseValue takes the items without them.
        std::string operator()(const ValueList& l) const {
            std::string s = "[";
            for (std::size_t i = 0; i < l.size(); ++i)
                s += (i ? ", " : "") + formatValue(l[i]);
            return s + "]";
        }
    };
    return std::visit(Visitor{}, v.data);
}

} // namespace creak

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace creak {

namespace {

// Strips spaces and tabs but no line breaks. Text of nothing but blanks gives an empty string.
std::string trim(std::string_view s) {
    const auto b = s.find_first_not_of(" \t");
    if (b == std::string_view::npos) return {};
    const auto e = s.find_last_not_of(" \t");
    return std::string(s.substr(b, e - b + 1));
}

bool parseFloat(const std::string& s, float& out) {
    // With no text strtof stops where it started, which is also the end, so the test below would
    // accept it as 0.
    if (s.empty()) return false;
    char* end = nullptr;
    out = std::strtof(s.c_str(), &end);
    // The whole string must be used up, so "1.5x" fails. The finite test turns away "inf", "nan"
    // and numbers too large for a float, such as "1e50". Note that `out` is written even on
    // failure.
    return end == s.c_str() + s.size() && std::isfinite(out);
}

// Turns commas into spaces and splits on runs of spaces, so "1, 2,3" and "1 2 3" give the same
// three numbers. A bad word clears `ok` but reading goes on, and empty text gives no numbers with
// `ok` still true; callers must check both the flag and the count.
std::vector<float> parseFloats(std::string_view text, bool& ok) {
    std::vector<float> out;
    std::string s(text);
    for (char& c : s)
        if (c == ',') c = ' ';
    std::size_t pos = 0;
    ok = true;
    while (pos < s.size()) {
        const auto b = s.find_first_not_of(' ', pos);
        if (b == std::string::npos) break;
        auto e = s.find(' ', b);
        if (e == std::string::npos) e = s.size();
        float f = 0;
        if (!parseFloat(s.substr(b, e - b), f)) ok = false;
        out.push_back(f);
        pos = e;
    }
    return out;
}

// Expects the caller to have seen the '#', which is skipped here unchecked. Lengths 7 and 9 are
// the '#' plus three or four pairs of digits; with three pairs alpha keeps its 255. "#ff8000"
// reads as 255, 128, 0, 255 and becomes about (1, 0.502, 0, 1).
std::optional<Color> parseHexColor(const std::string& s) {
    if (s.size() != 7 && s.size() != 9) return std::nullopt;
    unsigned v[4] = {0, 0, 0, 255};
    for (std::size_t i = 0; i * 2 + 1 < s.size(); ++i) {
        auto [p, err] = std::from_chars(s.data() + 1 + i * 2, s.data() + 3 + i * 2, v[i], 16);
        // A pair such as "1g" parses without an error but stops after one digit, so the end
        // position has to be checked as well.
        if (err != std::errc() || p != s.data() + 3 + i * 2) return std::nullopt;
    }
    return Color(v[0] / 255.0f, v[1] / 255.0f, v[2] / 255.0f, v[3] / 255.0f);
}

} // namespace

std::optional<Value> parseValue(const FieldType& type, std::string_view rawText,
                                const std::function<Object*(std::string_view)>& findObject,
                                std::string& error) {
    // All kinds see the trimmed text, so a string value loses the blanks around it too.
    const std::string text = trim(rawText);
    // Sets the message and gives the empty result in one step, as in: "12.5" is not a whole
    // number.
    auto fail = [&](const std::string& why) -> std::optional<Value> {
        error = "\"" + text + "\" is not " + why;
        return std::nullopt;
    };
    switch (type.kind) {
    case ValueKind::Bool:
        if (text == "true") return Value(true);
        if (text == "false") return Value(false);
        return fail("true or false");
    case ValueKind::Int: {
        int i = 0;
        auto [p, err] = std::from_chars(text.data(), text.data() + text.size(), i);
        // Numbers beyond the range of int come back as an error, while "12.5" stops at the point
        // and is caught by the end position.
        if (err != std::errc() || p != text.data() + text.size()) return fail("a whole number");
        return Value(i);
    }
    case ValueKind::Float: {
        float f = 0;
        if (!parseFloat(text, f)) return fail("a number");
        return Value(f);
    }
    case ValueKind::String:
        return Value(text);
    case ValueKind::Vec2:
    case ValueKind::Vec3:
    case ValueKind::Vec4:
    case ValueKind::Color: {
        // Must come before the number parsing, which would reject the '#'.
        if (type.kind == ValueKind::Color && !text.empty() && text[0] == '#') {
            if (auto c = parseHexColor(text)) return Value(*c);
            return fail("a colour like #rrggbb or #rrggbbaa");
        }
        bool ok = false;
        const std::vector<float> f = parseFloats(text, ok);
        const std::size_t want = type.kind == ValueKind::Vec2   ? 2
                                 : type.kind == ValueKind::Vec3 ? 3
                                                                : 4;
        // Colours may leave out alpha, which then is 1. This has to precede the count check, where
        // a colour wants 4 and three numbers would fail.
        if (type.kind == ValueKind::Color && ok && (f.size() == 3 || f.size() == 4))
            return Value(Color(f[0], f[1], f[2], f.size() == 4 ? f[3] : 1.0f));
        if (!ok || f.size() != want) return fail(std::to_string(want) + " numbers");
        if (want == 2) return Value(glm::vec2(f[0], f[1]));
        if (want == 3) return Value(glm::vec3(f[0], f[1], f[2]));
        return Value(glm::vec4(f[0], f[1], f[2], f[3]));
    }
    case ValueKind::ObjectRef:
    case ValueKind::ComponentRef: {
        // The empty reference still carries its type, because the kind of a Value comes from the
        // alternative it holds. An object named "none" cannot be reached by that name.
        if (text == "none" || text.empty())
            return type.kind == ValueKind::ObjectRef ? Value(Ref<Object>())
                                                     : Value(Ref<Component>());
        // Calling an empty std::function throws, so a missing finder counts as finding nothing.
        Object* o = findObject ? findObject(text) : nullptr;
        if (!o) return fail("an object in the scene");
        if (type.kind == ValueKind::ObjectRef) return Value(Ref<Object>(o));
        const TypeInfo* target = reflect::find(type.target);
        Component* c = target ? o->get(*target) : nullptr;
        // Covers both an unregistered component type and an object that lacks the component.
        if (!c) return fail("an object with a " + typeName(type));
        return Value(Ref<Component>(c));
    }
    case ValueKind::List: {
        ValueList list;
        // Items keep the list's target, so a list of component references checks each one against
        // the same component type.
        const FieldType element{type.element, ValueKind::None, type.target};
        std::size_t pos = 0;
        // Empty text is an empty list, not a list of one empty item. For "1,2" the items start at
        // 0 and 2, then `pos` becomes 4 and the loop ends. After a trailing comma `pos` equals the
        // size, so one more, empty item is read. Vector items need spaces between their numbers,
        // as commas split the list.
        while (!text.empty() && pos <= text.size()) {
            auto comma = text.find(',', pos);
            if (comma == std::string::npos) comma = text.size();
            auto item = parseValue(element, std::string_view(text).substr(pos, comma - pos),
                                   findObject, error);
            // The nested call has already set `error`, quoting just the item that failed.
            if (!item) return std::nullopt;
            list.push_back(std::move(*item));
            pos = comma + 1;
        }
        return Value(std::move(list));
    }
    case ValueKind::None:
        break;
    }
    return fail("a value this field can hold");
}

// Both sides widen to double, so an int and a float can be compared. Two ints ignore `epsilon`: 1
// against 2 gives -1 even with an epsilon of 5, while 1 against 1.05f gives 0 with 0.1.
std::optional<int> compareNumbers(const Value& a, const Value& b, float epsilon) {
    auto number = [](const Value& v) -> std::optional<double> {
        if (const int* i = v.as<int>()) return *i;
        if (const float* f = v.as<float>()) return *f;
        return std::nullopt;
    };
    const auto x = number(a), y = number(b);
    if (!x || !y) return std::nullopt;
    const bool exact = a.as<int>() && b.as<int>();
    if (exact ? *x == *y : std::abs(*x - *y) <= epsilon) return 0;
    return *x < *y ? -1 : 1;
}

bool valuesEqual(const Value& a, const Value& b, float epsilon) {
    // Comes before the kind check so that int 1 can equal float 1.0.
    if (auto order = compareNumbers(a, b, epsilon)) return *order == 0;
    // Tests each component on its own rather than the distance. Shorter vectors are padded with
    // zeros on both sides, which adds no difference.
    auto close = [&](const glm::vec4& x, const glm::vec4& y) {
        return glm::all(glm::lessThanEqual(glm::abs(x - y), glm::vec4(epsilon)));
    };
    // From here on both hold the same alternative, which is what lets the lines below dereference
    // b.as without a test.
    if (a.kind() != b.kind()) return false;
    if (const auto* v = a.as<glm::vec2>()) return close({*v, 0, 0}, {*b.as<glm::vec2>(), 0, 0});
    if (const auto* v = a.as<glm::vec3>()) return close({*v, 0}, {*b.as<glm::vec3>(), 0});
    if (const auto* v = a.as<glm::vec4>()) return close(*v, *b.as<glm::vec4>());
    if (const auto* v = a.as<Color>()) return close(v->vec(), b.as<Color>()->vec());
    if (const auto* l = a.as<ValueList>()) {
        const ValueList& m = *b.as<ValueList>();
        if (l->size() != m.size()) return false;
        for (std::size_t i = 0; i < l->size(); ++i)
            if (!valuesEqual((*l)[i], m[i], epsilon)) return false;
        return true;
    }
    // References are equal when they point at the same object, whatever the contents.
    if (const auto* r = a.as<Ref<Object>>()) return r->get() == b.as<Ref<Object>>()->get();
    if (const auto* r = a.as<Ref<Component>>()) return r->get() == b.as<Ref<Component>>()->get();
    // What is left, such as bools and strings, must match exactly.
    return a.data == b.data;
}

} // namespace creak
