#pragma once
// Identity and weak references. Every node and component is an Object with a unique id; a Ref<T>
// reads as empty once its target has been destroyed, the way game code expects a destroyed object
// to compare to none.
#include <cstdint>
#include <memory>
#include <type_traits>
#include <typeinfo>

namespace engine {

class Object;

namespace detail {
struct Liveness {
    Object* target = nullptr;  // null once destroyed
};
}  // namespace detail

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    std::uint64_t id() const { return id_; }

private:
    template <class T>
    friend class Ref;
    std::uint64_t id_;
    std::shared_ptr<detail::Liveness> liveness_;
};

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : liveness_(target ? static_cast<const Object*>(target)->liveness_ : nullptr) {}
    Ref(T& target) : Ref(&target) {}
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) : Ref(other.get()) {}

    T* get() const { return liveness_ && liveness_->target ? static_cast<T*>(liveness_->target) : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.get() == nullptr; }

private:
    std::shared_ptr<detail::Liveness> liveness_;
};

// dynamic_cast<T*>(p), by a compare of exact types where T is final (nothing derives from it),
// which costs a fraction of the full cast: lookups by type walk every component of a World.
template <class T, class B>
T* CastTo(B* p) {
    if constexpr (std::is_final_v<T> && std::is_base_of_v<std::remove_const_t<B>, std::remove_const_t<T>>)
        return p && typeid(*p) == typeid(T) ? static_cast<T*>(p) : nullptr;
    else
        return dynamic_cast<T*>(p);
}

}  // namespace engine
