#pragma once

#include <cstddef>
#include <memory>
#include <type_traits>

namespace creak {

// Shared between an object or component and every Ref to it; cleared when the
// target is destroyed, so a Ref can tell without touching freed memory.
struct Lifetime {
    bool alive = true;
};

// A weak handle to an Object or a Component. It reads as empty once its target
// has been destroyed (at the end of the frame in which destroy was asked for).
template <class T> class Ref {
  public:
    using Target = T;

    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : target_(target), life_(target ? target->lifetime() : nullptr) {}
    Ref(T& target) : Ref(&target) {}
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other)
        : target_(other.target_), life_(other.life_) {}

    T* get() const { return life_ && life_->alive ? target_ : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    void reset() { *this = Ref(); }

    template <class U> bool operator==(const Ref<U>& other) const { return get() == other.get(); }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }
    bool operator==(const T* other) const { return get() == other; }

    // The same target seen as another type, empty when it is not one.
    template <class U> Ref<U> as() const {
        Ref<U> r;
        if (auto* p = dynamic_cast<U*>(get())) {
            r.target_ = p;
            r.life_ = life_;
        }
        return r;
    }

  private:
    template <class> friend class Ref;
    T* target_ = nullptr;
    std::shared_ptr<const Lifetime> life_;
};

} // namespace creak
