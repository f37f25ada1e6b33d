/*
 * Turns a click into calls by name on other components. Both a pointer click and a call from code
 * go through click(), which walks the operation list, then runs the onClick listeners. For each
 * entry, callOperation() picks the target and argument text at the same index, converts the text
 * to the kind the operation declares and calls it through reflection.
 */
#include "platform/ui/Button.h"

#include "platform/core/Log.h"
#include "platform/reflect/Registry.h"

#include <charconv>

namespace creak {

static const auto reflectButton = Type<Button>("Button")
                                      .base<Selectable>()
                                      .field("onClickTargets", &Button::onClickTargets)
                                      .field("onClickOperations", &Button::onClickOperations)
                                      .field("onClickArguments", &Button::onClickArguments)
                                      .op("click", &Button::click);

namespace {

// The whole text has to be used up by the number. For int, "3" gives 3, while "3x" stops at the x
// and " 3" fails at the space, so both give nothing, as does a number out of the range of N.
template <class N> std::optional<Value> parseNumber(const std::string& text) {
    N n{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), n);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return Value(n);
}

// The argument of a call written as text, read as the kind the operation takes.
std::optional<Value> parseArgument(const std::string& text, ValueKind kind) {
    switch (kind) {
    case ValueKind::Bool:
        if (text == "true" || text == "1") return Value(true);
        if (text == "false" || text == "0") return Value(false);
        return std::nullopt;
    case ValueKind::Int:
        return parseNumber<int>(text);
    case ValueKind::Float:
        return parseNumber<float>(text);
    case ValueKind::String:
        return Value(text);
    default:
        return std::nullopt;
    }
}

} // namespace

void Button::onPointerClick(const PointerEvent&) {
    click();
}

void Button::click() {
    if (!isInteractable()) return;
    for (std::size_t i = 0; i < onClickOperations.size(); ++i)
        callOperation(i);
    onClick.invoke();
}

void Button::callOperation(std::size_t index) {
    const std::string& name = onClickOperations[index];
    // The target list may be shorter than the operation list. A missing entry and an empty
    // reference end the same way: a warning, and the later entries still run.
    Component* target = index < onClickTargets.size() ? onClickTargets[index].get() : nullptr;
    if (!target) {
        log::warn("button '" + object().name() + "': no target for '" + name + "'");
        return;
    }
    const OpInfo* op = reflect::findOperation(reflect::typeOf(*target), name);
    ValueList args;
    // Argument text is read just for an operation with one parameter. Otherwise args stays empty
    // and the call below is still made by name.
    if (op && op->params.size() == 1) {
        const std::string text = index < onClickArguments.size() ? onClickArguments[index] : "";
        std::optional<Value> arg = parseArgument(text, op->params[0].kind);
        if (!arg) {
            log::warn("button '" + object().name() + "': '" + text + "' is not a " +
                      typeName(op->params[0]) + " for '" + name + "'");
            return;
        }
        args.push_back(std::move(*arg));
    }
    reflect::callOperation(*target, name, args);
}

} // namespace creak
