#pragma once
// A component names its readable fields and its callable methods once. Fields go in Describe();
// methods go in one static list, DescribeMethods, that the compiler can read as well:
//
//   template <class D>
//   static constexpr void DescribeMethods(D& d) {
//       d.Method("OnMeasuring", engine::Fn<&MeasurementTape::OnMeasuring>);
//   }
//   void Describe(engine::Describer& d) override { ...fields...; DescribeMethods(d); }
//
// Delayed calls and bindings name a method by its member pointer (Invoke<&MeasurementTape::
// OnMeasuring>(1.0f)); the name they record, for cancel-by-name and for the driver, is read from
// that list at compile time, so a method missing from it does not build. The run-time copy the
// Describer keeps serves callers that only have a name (message broadcast, the driver's tests).
#include <functional>
#include <map>
#include <memory>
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
struct Texture;

void to_json(nlohmann::json& j, const Vec2& v);
void to_json(nlohmann::json& j, const Vec3& v);
void to_json(nlohmann::json& j, const Quat& q);
void to_json(nlohmann::json& j, const Color& c);
// A picture reads as its resource path, or null when there is none.
void to_json(nlohmann::json& j, const std::shared_ptr<const Texture>& picture);
// A reference reads as the target's name, or null once the target is gone.
nlohmann::json DescribeObject(const Object* object);

template <class T>
concept ObjectPointer = std::is_pointer_v<T> && std::is_base_of_v<Object, std::remove_cv_t<std::remove_pointer_t<T>>>;

template <class T>
concept HasGet = requires(const T& v) {
    v.get();
};

// A Ref<T> or a smart pointer to an Object.
template <class T>
concept ObjectHandle = HasGet<T> && ObjectPointer<decltype(std::declval<const T&>().get())>;

template <class T>
concept Iterable = requires(const T& v) {
    v.begin();
    v.end();
}
&&!std::is_convertible_v<T, std::string_view>;

namespace detail {

template <class F>
struct MemberFunction;
template <class C, class F>
struct MemberFunction<F C::*> {
    using Class = C;
    using Function = F;
};

// The signatures a described method may have; the argument arrives as text.
template <class F>
concept DescribableSignature = std::is_same_v<F, void()> || std::is_same_v<F, void(std::string_view)> ||
    std::is_same_v<F, void(const std::string&)> || std::is_same_v<F, void(int)> || std::is_same_v<F, void(bool)>;

int ParseInt(std::string_view text);

template <class C, class F>
void CallWithArgument(C& self, F C::*fn, std::string_view argument) {
    static_assert(DescribableSignature<F>, "a described method takes nothing, a text, an int or a bool");
    if constexpr (std::is_same_v<F, void()>) {
        (self.*fn)();
    } else if constexpr (std::is_same_v<F, void(std::string_view)>) {
        (self.*fn)(argument);
    } else if constexpr (std::is_same_v<F, void(const std::string&)>) {
        (self.*fn)(std::string(argument));
    } else if constexpr (std::is_same_v<F, void(int)>) {
        (self.*fn)(ParseInt(argument));
    } else {
        (self.*fn)(argument == "true" || argument == "True" || argument == "1");
    }
}

// Finds, at compile time, the name under which Target stands in a DescribeMethods list. Methods
// are told apart by type, never by comparing member pointers, which is not always a constant
// expression.
template <auto Target>
struct MethodNameFinder {
    std::string_view found;
    template <class T, T F>
    constexpr void Method(std::string_view name, std::integral_constant<T, F>) {
        if constexpr (std::is_same_v<std::integral_constant<T, F>, std::integral_constant<decltype(Target), Target>>)
            found = name;
    }
};

}  // namespace detail

// A method as an entry of a DescribeMethods list: d.Method("Name", engine::Fn<&Class::Name>).
template <auto F>
inline constexpr std::integral_constant<decltype(F), F> Fn{};

// The class a method pointer belongs to.
template <auto Fn>
using MethodClass = typename detail::MemberFunction<decltype(Fn)>::Class;

template <class C>
concept DescribesMethods = requires(detail::MethodNameFinder<nullptr>& finder) {
    C::DescribeMethods(finder);
};

namespace detail {
template <auto Fn>
consteval std::string_view FindMethodName() {
    using C = MethodClass<Fn>;
    static_assert(DescribesMethods<C>, "the method's class has no DescribeMethods list");
    MethodNameFinder<Fn> finder;
    C::DescribeMethods(finder);
    return finder.found;
}
}  // namespace detail

// The name under which Fn stands in its class's DescribeMethods; does not compile when it does
// not stand there.
template <auto Fn>
consteval std::string_view MethodName() {
    constexpr std::string_view name = detail::FindMethodName<Fn>();
    static_assert(!name.empty(), "the method is not in its class's DescribeMethods list");
    return name;
}

// Calls Fn on a component known to be of its class, with the argument as text.
template <auto Fn>
void CallDescribed(Component& component, std::string_view argument) {
    detail::CallWithArgument(static_cast<MethodClass<Fn>&>(component), Fn, argument);
}

class Describer {
public:
    using MethodFn = std::function<void(std::string_view arg)>;
    using Getter = std::function<nlohmann::json()>;

    explicit Describer(Component& self) : self_(self) {}

    template <class T>
    void Field(std::string_view name, T& value) {
        fields_.emplace(std::string(name), [&value] { return ToJson(value); });
    }

    // Called from DescribeMethods.
    template <class T, T F>
    void Method(std::string_view name, std::integral_constant<T, F>) {
        auto* self = Self<MethodClass<F>>();
        methods_.emplace(std::string(name), [self](std::string_view a) { detail::CallWithArgument(*self, F, a); });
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
