#pragma once

#include "platform/reflect/Value.h"

#include <string_view>

namespace creak {

class Component;
class Object;

// Components talk to the components of other subsystems (the player to the crouch
// button and the sound bank, the enemies' eyes and noises to the enemies, the day end
// to everything it resets) by the names of their fields and operations, looked up on
// the object that carries them. A name that no component of the object has reads as
// nothing and calls nothing.
namespace peer {

// The first component of `object` that has a field or an operation of that name.
Component* withField(const Object* object, std::string_view field);
Component* withOperation(const Object* object, std::string_view operation);

// Empty when no component of the object has the field.
Value read(const Object* object, std::string_view field);
bool readBool(const Object* object, std::string_view field);
void write(const Object* object, std::string_view field, const Value& value);
void call(const Object* object, std::string_view operation, const ValueList& args = {});

// The same on one component already found.
bool readBool(const Component* component, std::string_view field);

} // namespace peer

} // namespace creak
