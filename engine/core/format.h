// Text formatting in the style the game's log lines and labels are written in:
// positional "{0}" holes with optional alignment "{0,5}" and specifiers "{0:F2}", "{0:D2}", "{0:N0}",
// "{0:X}"; "{{" and "}}" for braces. Values print as the game expects: booleans "True"/"False",
// floats in their shortest round-trip form ("0.25", "-80", "120", "1"), enums by member name.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/core/math.h"
#include "engine/core/reflection.h"

namespace vb {

// Text of one value with a specifier ("" for the default form).
std::string ToText(bool v, std::string_view specifier = {});
std::string ToText(long long v, std::string_view specifier = {});
std::string ToText(unsigned long long v, std::string_view specifier = {});
std::string ToText(double v, std::string_view specifier = {});
std::string ToText(float v, std::string_view specifier = {});
std::string ToText(std::string_view v, std::string_view specifier = {});
std::string ToText(const Vector2& v, std::string_view specifier = {});
std::string ToText(const Vector3& v, std::string_view specifier = {});
std::string ToText(const Vector2Int& v, std::string_view specifier = {});
std::string ToText(const Quaternion& v, std::string_view specifier = {});
std::string ToText(const Color& v, std::string_view specifier = {});
std::string ToText(const Object* o, std::string_view specifier = {});  // the object's name, "null" when none

namespace detail {
struct FormatArg {
    const void* value;
    std::string (*text)(const void*, std::string_view specifier);
};
template <class T>
std::string ArgText(const void* p, std::string_view specifier) {
    const T& v = *static_cast<const T*>(p);
    if constexpr (std::is_same_v<T, bool>) return ToText(v, specifier);
    else if constexpr (NamedEnum<T>) return specifier.empty() ? EnumName(v) : ToText(static_cast<long long>(v), specifier);
    else if constexpr (std::is_enum_v<T>) return ToText(static_cast<long long>(v), specifier);
    else if constexpr (std::is_integral_v<T> && std::is_signed_v<T>) return ToText(static_cast<long long>(v), specifier);
    else if constexpr (std::is_integral_v<T>) return ToText(static_cast<unsigned long long>(v), specifier);
    else if constexpr (std::is_floating_point_v<T>) return ToText(v, specifier);
    else if constexpr (std::is_convertible_v<const T&, std::string_view>) return ToText(std::string_view(v), specifier);
    else if constexpr (std::is_pointer_v<T> && std::is_base_of_v<Object, std::remove_cv_t<std::remove_pointer_t<T>>>)
        return ToText(static_cast<const Object*>(v), specifier);
    else if constexpr (requires { v.get(); }) return ToText(static_cast<const Object*>(v.get()), specifier);
    else return ToText(v, specifier);
}
std::string FormatImpl(std::string_view fmt, const FormatArg* args, size_t count);
}  // namespace detail

template <class... A>
std::string Format(std::string_view fmt, const A&... args) {
    if constexpr (sizeof...(A) == 0) {
        return detail::FormatImpl(fmt, nullptr, 0);
    } else {
        const detail::FormatArg list[] = {detail::FormatArg{&args, &detail::ArgText<A>}...};
        return detail::FormatImpl(fmt, list, sizeof...(A));
    }
}

// String helpers the game uses.
std::string Trim(std::string_view s);
std::string ToLower(std::string_view s);  // ASCII and Cyrillic
bool EqualsIgnoreCase(std::string_view a, std::string_view b);
std::string ReplaceAll(std::string s, std::string_view from, std::string_view to);
inline bool EndsWith(std::string_view s, std::string_view suffix) { return s.ends_with(suffix); }
inline bool Contains(std::string_view s, std::string_view part) { return s.find(part) != std::string_view::npos; }

}  // namespace vb
