#pragma once
// A component names its readable fields and its callable methods once, in Describe(). The engine
// uses the method table for delayed calls, button bindings and message broadcast; the driver and
// debugging read fields as JSON.
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {

class Component;
class Node;

void to_json(nlohmann::json& j, const Vec2& v);
void to_json(nlohmann::json& j, const Vec3& v);
void to_json(nlohmann::json& j, const Quat& q);
void to_json(nlohmann::json& j, const Color& c);
// A reference reads as the target's name, or null once the target is gone.
nlohmann::json DescribeObject(const Object* object);

template <class T>
concept ObjectPointer =
    std::is_pointer_v<T> && std::is_base_of_v<Object, std::remove_cv_t<std::remove_pointer_t<T>>>;

template <class T>
concept HasGet = requires(const T& v) { v.get(); };

// A Ref<T> or a smart pointer to an Object.
template <class T>
concept ObjectHandle = HasGet<T> && ObjectPointer<decltype(std::declval<const T&>().get())>;

template <class T>
concept Iterable = requires(const T& v) {
    v.begin();
    v.end();
} && !std::is_convertible_v<T, std::string_view>;

class Describer {
public:
    using MethodFn = std::function<void(std::string_view arg)>;
    using Getter = std::function<nlohmann::json()>;

    explicit Describer(Component& self) : self_(self) {}

    template <class T>
    void Field(std::string_view name, T& value) {
        fields_.emplace(std::string(name), [&value] { return ToJson(value); });
    }

    template <class C>
    void Method(std::string_view name, void (C::*fn)()) {
        C* self = Self<C>();
        methods_.emplace(std::string(name), [self, fn](std::string_view) { (self->*fn)(); });
    }
    template <class C>
    void Method(std::string_view name, void (C::*fn)(std::string_view)) {
        C* self = Self<C>();
        methods_.emplace(std::string(name), [self, fn](std::string_view a) { (self->*fn)(a); });
    }
    template <class C>
    void Method(std::string_view name, void (C::*fn)(const std::string&)) {
        C* self = Self<C>();
        methods_.emplace(std::string(name),
                         [self, fn](std::string_view a) { (self->*fn)(std::string(a)); });
    }
    template <class C>
    void Method(std::string_view name, void (C::*fn)(int)) {
        C* self = Self<C>();
        methods_.emplace(std::string(name),
                         [self, fn](std::string_view a) { (self->*fn)(ParseInt(a)); });
    }
    template <class C>
    void Method(std::string_view name, void (C::*fn)(bool)) {
        C* self = Self<C>();
        methods_.emplace(std::string(name), [self, fn](std::string_view a) {
            (self->*fn)(a == "true" || a == "True" || a == "1");
        });
    }

    std::map<std::string, Getter, std::less<>>& fields() { return fields_; }
    std::map<std::string, MethodFn, std::less<>>& methods() { return methods_; }

private:
    template <class C>
    C* Self() {
        C* self = dynamic_cast<C*>(&self_);
        // Describe() of class C registering a method of another class is a programmer error.
        if (!self) std::abort();
        return self;
    }
    static int ParseInt(std::string_view text);

    template <class T>
    static nlohmann::json ToJson(const T& value) {
        if constexpr (ObjectPointer<T>) {
            return DescribeObject(value);
        } else if constexpr (ObjectHandle<T>) {
            return DescribeObject(value.get());
        } else if constexpr (Iterable<T>) {
            nlohmann::json array = nlohmann::json::array();
            for (const auto& item : value) array.push_back(ToJson(item));
            return array;
        } else if constexpr (std::is_enum_v<T>) {
            return static_cast<std::underlying_type_t<T>>(value);
        } else {
            return nlohmann::json(value);
        }
    }

    Component& self_;
    std::map<std::string, Getter, std::less<>> fields_;
    std::map<std::string, MethodFn, std::less<>> methods_;
};

}  // namespace engine
