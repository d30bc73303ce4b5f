// Run-time type information: designer fields and callable methods, declared once per class.
//
//   class Crate : public vb::Behaviour {
//       VB_COMPONENT(Crate, vb::Behaviour)
//   public:
//       float breakForce = 1000;
//       void Open(int how);
//       VB_FIELDS(breakForce)
//       VB_METHODS(Open)
//   };
//   // in the .cpp, which includes "engine/core/registration.h":
//   VB_REGISTER(Crate)
//
// The field list serves template and scene loading, Instantiate (copying) and animation curves;
// the method list serves scene bindings, animation events and Invoke by name.
#pragma once
#include <nlohmann/json_fwd.hpp>

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "engine/core/object.h"

namespace vb {

using Json = nlohmann::ordered_json;
class Component;
class GameObject;

enum class FieldKind { Other, Bool, Int, Float, String, Enum, Record, Array, ObjectRef, Asset };

struct LoadContext;   // content loading: resolves references by path, reports errors with the JSON path
struct CloneContext;  // Instantiate: maps objects of the source tree to the copy

struct FieldOps {
    const char* typeName;
    FieldKind kind;
    void (*fromJson)(void* field, const Json& j, LoadContext& ctx);
    Json (*toJson)(const void* field);
    void (*copy)(void* dst, const void* src, CloneContext& ctx);
};

struct FieldInfo {
    const char* name;
    const FieldOps* ops;
    void* (*address)(void* owner);  // owner: pointer to the declaring class
};

// A constant argument of a bound call (button binding, animation event, Invoke).
struct MethodArg {
    enum class Kind { None, Int, Float, String, Bool, Object };
    Kind kind = Kind::None;
    int i = 0;
    float f = 0;
    bool b = false;
    std::string s;
    Ref<Object> obj;
    static MethodArg None() { return {}; }
    static MethodArg Int(int v) { MethodArg a; a.kind = Kind::Int; a.i = v; return a; }
    static MethodArg Float(float v) { MethodArg a; a.kind = Kind::Float; a.f = v; return a; }
    static MethodArg Bool(bool v) { MethodArg a; a.kind = Kind::Bool; a.b = v; return a; }
    static MethodArg String(std::string v) { MethodArg a; a.kind = Kind::String; a.s = std::move(v); return a; }
    static MethodArg Obj(Object* o) { MethodArg a; a.kind = Kind::Object; a.obj = o; return a; }
};

struct MethodInfo {
    const char* name;
    MethodArg::Kind argKind;
    const TypeInfo* argType;  // for Kind::Object: the expected class (null: any object)
    void (*invoke)(void* owner, const MethodArg& arg);
};

// Which overridable callbacks a class implements; the engine only dispatches to those, each contact
// callback on its own (a class with only an enter handler hears no stay).
enum CallbackFlags : uint32_t {
    kCbUpdate = 1u << 0,
    kCbLateUpdate = 1u << 1,
    kCbFixedUpdate = 1u << 2,
    kCbJointBreak = 1u << 5,
    kCbPointer = 1u << 6,
    kCbAppPause = 1u << 7,
    kCbAppFocus = 1u << 8,
    kCbStart = 1u << 9,
    kCbCollisionEnter = 1u << 10,
    kCbCollisionStay = 1u << 11,
    kCbCollisionExit = 1u << 12,
    kCbTriggerEnter = 1u << 13,
    kCbTriggerStay = 1u << 14,
    kCbTriggerExit = 1u << 15,
    kCbCollision = kCbCollisionEnter | kCbCollisionStay | kCbCollisionExit,  // any of the three
    kCbTrigger = kCbTriggerEnter | kCbTriggerStay | kCbTriggerExit,
};

struct TypeInfo {
    std::string name;
    const TypeInfo* base = nullptr;
    Object* (*create)() = nullptr;               // null for abstract classes and records
    void* (*fromObject)(Object*) = nullptr;      // pointer to this class's part of an object
    std::vector<FieldInfo> fields;               // declared by this class only
    std::vector<MethodInfo> methods;             // declared by this class only
    int executionOrder = 0;
    uint32_t callbacks = 0;
    // Whether an object is of this class as C++ sees it (dynamic_cast); IsA on the object's type must
    // agree with it, since TypeCast relies on the type records.
    bool (*isInstance)(const Object*) = nullptr;
    bool isComponent = false;
    bool disallowMultiple = false;

    bool IsA(const TypeInfo& other) const {
        for (const TypeInfo* t = this; t; t = t->base) if (t == &other) return true;
        return false;
    }
    // Searches this class and its bases.
    const FieldInfo* FindField(std::string_view n, const TypeInfo** owner = nullptr) const;
    const MethodInfo* FindMethod(std::string_view n, const TypeInfo** owner = nullptr) const;
    // Every field from the root base down to this class.
    template <class F>
    void ForEachField(F&& f) const {
        if (base) base->ForEachField(f);
        for (const FieldInfo& fi : fields) f(*this, fi);
    }
};

namespace detail {
// A class that declares itself with VB_COMPONENT (or as the engine's base classes do), so that its
// objects report its type record or that of a subclass.
template <class T>
concept SelfDeclared = requires {
    typename T::Self;
    { T::StaticType() } -> std::same_as<const TypeInfo&>;
} && std::is_same_v<typename T::Self, T>;
}  // namespace detail

// dynamic_cast for engine objects. A class that declares itself is recognised by the object's type
// record, a few pointer reads, where dynamic_cast walks the class graph comparing class names (the
// bulk of GetComponent and of the interface's per-frame passes); any other class (interfaces, a class
// without a declaration of its own) goes through dynamic_cast.
template <class T, class B>
T* TypeCast(B* p) {
    using U = std::remove_cv_t<T>;
    if constexpr (detail::SelfDeclared<U> && std::is_base_of_v<std::remove_cv_t<B>, U> &&
                  requires { static_cast<T*>(p); }) {
        return p && p->GetType().IsA(U::StaticType()) ? static_cast<T*>(p) : nullptr;
    } else {
        return dynamic_cast<T*>(p);
    }
}

// dynamic_cast to an interface (a class without a type record, such as the layout interfaces), from
// any engine object. An interface lies at the same place in every object of one class, so the search
// of the class graph runs once per class and later casts are a look-up of the object's class.
template <class I>
I* InterfaceCast(Object* o) {
    if (!o) return nullptr;
    struct Known {
        const std::type_info* type;
        std::ptrdiff_t offset;  // of the interface from the object's Object part; kNone when absent
    };
    static constexpr std::ptrdiff_t kNone = PTRDIFF_MIN;
    static std::vector<Known> known;  // a handful of classes: a linear search beats hashing
    const std::type_info* t = &typeid(*o);
    const Known* k = nullptr;
    for (const Known& e : known)
        if (e.type == t) {
            k = &e;
            break;
        }
    if (!k) {
        I* i = dynamic_cast<I*>(o);
        known.push_back({t, i ? reinterpret_cast<const char*>(i) - reinterpret_cast<const char*>(o) : kNone});
        return i;
    }
    return k->offset == kNone ? nullptr : reinterpret_cast<I*>(reinterpret_cast<char*>(o) + k->offset);
}

namespace TypeRegistry {
void Register(const TypeInfo& t);
const TypeInfo* Find(std::string_view name);
std::vector<const TypeInfo*> All();
}  // namespace TypeRegistry

// Calls a method by name with an argument; false (with an error log) when it does not exist or the
// argument does not fit.
bool InvokeMethod(Object* target, std::string_view method, const MethodArg& arg = {});

// Enumerations with member names, for content files and log texts.
namespace detail {
struct EnumTable {
    std::vector<std::string> names;
    std::vector<long long> values;
    explicit EnumTable(const char* decl);  // parses "A, B = 4, C"
    const std::string* NameOf(long long v) const;
    bool ValueOf(std::string_view n, long long& v) const;
};
}  // namespace detail

template <class E>
concept NamedEnum = std::is_enum_v<E> && requires(E* e) { VbEnumTable(e); };

template <NamedEnum E>
std::string EnumName(E v) {
    const detail::EnumTable& t = VbEnumTable(static_cast<E*>(nullptr));
    const std::string* n = t.NameOf(static_cast<long long>(v));
    return n ? *n : std::to_string(static_cast<long long>(v));
}
template <NamedEnum E>
bool ParseEnum(std::string_view name, E& out) {
    long long v;
    if (!VbEnumTable(static_cast<E*>(nullptr)).ValueOf(name, v)) return false;
    out = static_cast<E>(v);
    return true;
}

}  // namespace vb

// ---- macros ------------------------------------------------------------------------------------

#define VB_PP_CAT_(a, b) a##b
#define VB_PP_CAT(a, b) VB_PP_CAT_(a, b)
#define VB_PP_EXPAND(x) x
// Applies M to every argument (up to 96).
#define VB_FE_0(M)
#define VB_FE_1(M, a) M(a)
#define VB_FE_2(M, a, ...) M(a) VB_PP_EXPAND(VB_FE_1(M, __VA_ARGS__))
#define VB_FE_3(M, a, ...) M(a) VB_PP_EXPAND(VB_FE_2(M, __VA_ARGS__))
#define VB_FE_4(M, a, ...) M(a) VB_PP_EXPAND(VB_FE_3(M, __VA_ARGS__))
#define VB_FE_5(M, a, ...) M(a) VB_PP_EXPAND(VB_FE_4(M, __VA_ARGS__))
#define VB_FE_6(M, a, ...) M(a) VB_PP_EXPAND(VB_FE_5(M, __VA_ARGS__))
#define VB_FE_7(M, a, ...) M(a) VB_PP_EXPAND(VB_FE_6(M, __VA_ARGS__))
#define VB_FE_8(M, a, ...) M(a) VB_PP_EXPAND(VB_FE_7(M, __VA_ARGS__))
#define VB_FE_9(M, a, ...) M(a) VB_PP_EXPAND(VB_FE_8(M, __VA_ARGS__))
#define VB_FE_10(M, a, ...) M(a) VB_PP_EXPAND(VB_FE_9(M, __VA_ARGS__))
#define VB_FE_11(M, a, ...) M(a) VB_PP_EXPAND(VB_FE_10(M, __VA_ARGS__))
#define VB_FE_12(M, a, ...) M(a) VB_PP_EXPAND(VB_FE_11(M, __VA_ARGS__))
#define VB_FE_13(M, a, ...) M(a) VB_PP_EXPAND(VB_FE_12(M, __VA_ARGS__))
#define VB_FE_14(M, a, ...) M(a) VB_PP_EXPAND(VB_FE_13(M, __VA_ARGS__))
#define VB_FE_15(M, a, ...) M(a) VB_PP_EXPAND(VB_FE_14(M, __VA_ARGS__))
#define VB_FE_16(M, a, ...) M(a) VB_PP_EXPAND(VB_FE_15(M, __VA_ARGS__))
#define VB_FE_17(M, a, ...) M(a) VB_PP_EXPAND(VB_FE_16(M, __VA_ARGS__))
#define VB_FE_18(M, a, ...) M(a) VB_PP_EXPAND(VB_FE_17(M, __VA_ARGS__))
#define VB_FE_19(M, a, ...) M(a) VB_PP_EXPAND(VB_FE_18(M, __VA_ARGS__))
#define VB_FE_20(M, a, ...) M(a) VB_PP_EXPAND(VB_FE_19(M, __VA_ARGS__))
#define VB_FE_21(M, a, ...) M(a) VB_PP_EXPAND(VB_FE_20(M, __VA_ARGS__))
#define VB_FE_22(M, a, ...) M(a) VB_PP_EXPAND(VB_FE_21(M, __VA_ARGS__))
#define VB_FE_23(M, a, ...) M(a) VB_PP_EXPAND(VB_FE_22(M, __VA_ARGS__))
#define VB_FE_24(M, a, ...) M(a) VB_PP_EXPAND(VB_FE_23(M, __VA_ARGS__))
#define VB_FE_25(M, a, ...) M(a) VB_PP_EXPAND(VB_FE_24(M, __VA_ARGS__))
#define VB_FE_26(M, a, ...) M(a) VB_PP_EXPAND(VB_FE_25(M, __VA_ARGS__))
#define VB_FE_27(M, a, ...) M(a) VB_PP_EXPAND(VB_FE_26(M, __VA_ARGS__))
#define VB_FE_28(M, a, ...) M(a) VB_PP_EXPAND(VB_FE_27(M, __VA_ARGS__))
#define VB_FE_29(M, a, ...) M(a) VB_PP_EXPAND(VB_FE_28(M, __VA_ARGS__))
#define VB_FE_30(M, a, ...) M(a) VB_PP_EXPAND(VB_FE_29(M, __VA_ARGS__))
#define VB_FE_31(M, a, ...) M(a) VB_PP_EXPAND(VB_FE_30(M, __VA_ARGS__))
#define VB_FE_32(M, a, ...) M(a) VB_PP_EXPAND(VB_FE_31(M, __VA_ARGS__))
#define VB_FE_33(M, a, ...) M(a) VB_PP_EXPAND(VB_FE_32(M, __VA_ARGS__))
#define VB_FE_34(M, a, ...) M(a) VB_PP_EXPAND(VB_FE_33(M, __VA_ARGS__))
#define VB_FE_35(M, a, ...) M(a) VB_PP_EXPAND(VB_FE_34(M, __VA_ARGS__))
#define VB_FE_36(M, a, ...) M(a) VB_PP_EXPAND(VB_FE_35(M, __VA_ARGS__))
#define VB_FE_37(M, a, ...) M(a) VB_PP_EXPAND(VB_FE_36(M, __VA_ARGS__))
#define VB_FE_38(M, a, ...) M(a) VB_PP_EXPAND(VB_FE_37(M, __VA_ARGS__))
#define VB_FE_39(M, a, ...) M(a) VB_PP_EXPAND(VB_FE_38(M, __VA_ARGS__))
#define VB_FE_40(M, a, ...) M(a) VB_PP_EXPAND(VB_FE_39(M, __VA_ARGS__))
#define VB_FE_41(M, a, ...) M(a) VB_PP_EXPAND(VB_FE_40(M, __VA_ARGS__))
#define VB_FE_42(M, a, ...) M(a) VB_PP_EXPAND(VB_FE_41(M, __VA_ARGS__))
#define VB_FE_43(M, a, ...) M(a) VB_PP_EXPAND(VB_FE_42(M, __VA_ARGS__))
#define VB_FE_44(M, a, ...) M(a) VB_PP_EXPAND(VB_FE_43(M, __VA_ARGS__))
#define VB_FE_45(M, a, ...) M(a) VB_PP_EXPAND(VB_FE_44(M, __VA_ARGS__))
#define VB_FE_46(M, a, ...) M(a) VB_PP_EXPAND(VB_FE_45(M, __VA_ARGS__))
#define VB_FE_47(M, a, ...) M(a) VB_PP_EXPAND(VB_FE_46(M, __VA_ARGS__))
#define VB_FE_48(M, a, ...) M(a) VB_PP_EXPAND(VB_FE_47(M, __VA_ARGS__))
#define VB_FE_49(M, a, ...) M(a) VB_PP_EXPAND(VB_FE_48(M, __VA_ARGS__))
#define VB_FE_50(M, a, ...) M(a) VB_PP_EXPAND(VB_FE_49(M, __VA_ARGS__))
#define VB_FE_51(M, a, ...) M(a) VB_PP_EXPAND(VB_FE_50(M, __VA_ARGS__))
#define VB_FE_52(M, a, ...) M(a) VB_PP_EXPAND(VB_FE_51(M, __VA_ARGS__))
#define VB_FE_53(M, a, ...) M(a) VB_PP_EXPAND(VB_FE_52(M, __VA_ARGS__))
#define VB_FE_54(M, a, ...) M(a) VB_PP_EXPAND(VB_FE_53(M, __VA_ARGS__))
#define VB_FE_55(M, a, ...) M(a) VB_PP_EXPAND(VB_FE_54(M, __VA_ARGS__))
#define VB_FE_56(M, a, ...) M(a) VB_PP_EXPAND(VB_FE_55(M, __VA_ARGS__))
#define VB_FE_57(M, a, ...) M(a) VB_PP_EXPAND(VB_FE_56(M, __VA_ARGS__))
#define VB_FE_58(M, a, ...) M(a) VB_PP_EXPAND(VB_FE_57(M, __VA_ARGS__))
#define VB_FE_59(M, a, ...) M(a) VB_PP_EXPAND(VB_FE_58(M, __VA_ARGS__))
#define VB_FE_60(M, a, ...) M(a) VB_PP_EXPAND(VB_FE_59(M, __VA_ARGS__))
#define VB_FE_61(M, a, ...) M(a) VB_PP_EXPAND(VB_FE_60(M, __VA_ARGS__))
#define VB_FE_62(M, a, ...) M(a) VB_PP_EXPAND(VB_FE_61(M, __VA_ARGS__))
#define VB_FE_63(M, a, ...) M(a) VB_PP_EXPAND(VB_FE_62(M, __VA_ARGS__))
#define VB_FE_64(M, a, ...) M(a) VB_PP_EXPAND(VB_FE_63(M, __VA_ARGS__))
#define VB_FE_65(M, a, ...) M(a) VB_PP_EXPAND(VB_FE_64(M, __VA_ARGS__))
#define VB_FE_66(M, a, ...) M(a) VB_PP_EXPAND(VB_FE_65(M, __VA_ARGS__))
#define VB_FE_67(M, a, ...) M(a) VB_PP_EXPAND(VB_FE_66(M, __VA_ARGS__))
#define VB_FE_68(M, a, ...) M(a) VB_PP_EXPAND(VB_FE_67(M, __VA_ARGS__))
#define VB_FE_69(M, a, ...) M(a) VB_PP_EXPAND(VB_FE_68(M, __VA_ARGS__))
#define VB_FE_70(M, a, ...) M(a) VB_PP_EXPAND(VB_FE_69(M, __VA_ARGS__))
#define VB_FE_71(M, a, ...) M(a) VB_PP_EXPAND(VB_FE_70(M, __VA_ARGS__))
#define VB_FE_72(M, a, ...) M(a) VB_PP_EXPAND(VB_FE_71(M, __VA_ARGS__))
#define VB_FE_73(M, a, ...) M(a) VB_PP_EXPAND(VB_FE_72(M, __VA_ARGS__))
#define VB_FE_74(M, a, ...) M(a) VB_PP_EXPAND(VB_FE_73(M, __VA_ARGS__))
#define VB_FE_75(M, a, ...) M(a) VB_PP_EXPAND(VB_FE_74(M, __VA_ARGS__))
#define VB_FE_76(M, a, ...) M(a) VB_PP_EXPAND(VB_FE_75(M, __VA_ARGS__))
#define VB_FE_77(M, a, ...) M(a) VB_PP_EXPAND(VB_FE_76(M, __VA_ARGS__))
#define VB_FE_78(M, a, ...) M(a) VB_PP_EXPAND(VB_FE_77(M, __VA_ARGS__))
#define VB_FE_79(M, a, ...) M(a) VB_PP_EXPAND(VB_FE_78(M, __VA_ARGS__))
#define VB_FE_80(M, a, ...) M(a) VB_PP_EXPAND(VB_FE_79(M, __VA_ARGS__))
#define VB_FE_81(M, a, ...) M(a) VB_PP_EXPAND(VB_FE_80(M, __VA_ARGS__))
#define VB_FE_82(M, a, ...) M(a) VB_PP_EXPAND(VB_FE_81(M, __VA_ARGS__))
#define VB_FE_83(M, a, ...) M(a) VB_PP_EXPAND(VB_FE_82(M, __VA_ARGS__))
#define VB_FE_84(M, a, ...) M(a) VB_PP_EXPAND(VB_FE_83(M, __VA_ARGS__))
#define VB_FE_85(M, a, ...) M(a) VB_PP_EXPAND(VB_FE_84(M, __VA_ARGS__))
#define VB_FE_86(M, a, ...) M(a) VB_PP_EXPAND(VB_FE_85(M, __VA_ARGS__))
#define VB_FE_87(M, a, ...) M(a) VB_PP_EXPAND(VB_FE_86(M, __VA_ARGS__))
#define VB_FE_88(M, a, ...) M(a) VB_PP_EXPAND(VB_FE_87(M, __VA_ARGS__))
#define VB_FE_89(M, a, ...) M(a) VB_PP_EXPAND(VB_FE_88(M, __VA_ARGS__))
#define VB_FE_90(M, a, ...) M(a) VB_PP_EXPAND(VB_FE_89(M, __VA_ARGS__))
#define VB_FE_91(M, a, ...) M(a) VB_PP_EXPAND(VB_FE_90(M, __VA_ARGS__))
#define VB_FE_92(M, a, ...) M(a) VB_PP_EXPAND(VB_FE_91(M, __VA_ARGS__))
#define VB_FE_93(M, a, ...) M(a) VB_PP_EXPAND(VB_FE_92(M, __VA_ARGS__))
#define VB_FE_94(M, a, ...) M(a) VB_PP_EXPAND(VB_FE_93(M, __VA_ARGS__))
#define VB_FE_95(M, a, ...) M(a) VB_PP_EXPAND(VB_FE_94(M, __VA_ARGS__))
#define VB_FE_96(M, a, ...) M(a) VB_PP_EXPAND(VB_FE_95(M, __VA_ARGS__))
#define VB_PP_NARGS_(_1, _2, _3, _4, _5, _6, _7, _8, _9, _10, _11, _12, _13, _14, _15, _16, _17, _18, _19, \
    _20, _21, _22, _23, _24, _25, _26, _27, _28, _29, _30, _31, _32, _33, _34, _35, _36, _37, _38, _39, _40, \
    _41, _42, _43, _44, _45, _46, _47, _48, _49, _50, _51, _52, _53, _54, _55, _56, _57, _58, _59, _60, _61, \
    _62, _63, _64, _65, _66, _67, _68, _69, _70, _71, _72, _73, _74, _75, _76, _77, _78, _79, _80, _81, _82, \
    _83, _84, _85, _86, _87, _88, _89, _90, _91, _92, _93, _94, _95, _96, N, ...) N
#define VB_PP_NARGS(...) VB_PP_EXPAND(VB_PP_NARGS_(__VA_ARGS__, 96, 95, 94, 93, 92, 91, 90, 89, 88, 87, 86, \
    85, 84, 83, 82, 81, 80, 79, 78, 77, 76, 75, 74, 73, 72, 71, 70, 69, 68, 67, 66, 65, 64, 63, 62, 61, 60, \
    59, 58, 57, 56, 55, 54, 53, 52, 51, 50, 49, 48, 47, 46, 45, 44, 43, 42, 41, 40, 39, 38, 37, 36, 35, 34, \
    33, 32, 31, 30, 29, 28, 27, 26, 25, 24, 23, 22, 21, 20, 19, 18, 17, 16, 15, 14, 13, 12, 11, 10, 9, 8, 7, \
    6, 5, 4, 3, 2, 1, 0))
#define VB_FOR_EACH(M, ...) VB_PP_EXPAND(VB_PP_CAT(VB_FE_, VB_PP_NARGS(__VA_ARGS__))(M, __VA_ARGS__))

// Inside a class derived from vb::Object (components). Leaves the access at private.
#define VB_COMPONENT(T, Base)                                                   \
public:                                                                         \
    using Self = T;                                                             \
    using Super = Base;                                                         \
    static const ::vb::TypeInfo& StaticType();                                  \
    const ::vb::TypeInfo& GetType() const override { return StaticType(); }     \
                                                                                \
private:

// Inside a plain record (a struct whose fields are designer data, such as a map entry).
#define VB_RECORD(T) \
public:              \
    using Self = T;

#define VB_FIELD_ENTRY_(f) list.template Add<&Self::f>(#f);
#define VB_FIELDS(...)                                                          \
public:                                                                         \
    using VbFieldsOwner = Self;                                                 \
    template <class L>                                                          \
    static void DescribeFields(L& list) { VB_FOR_EACH(VB_FIELD_ENTRY_, __VA_ARGS__) }

#define VB_METHOD_ENTRY_(m) list.template Add<&Self::m>(#m);
#define VB_METHODS(...)                                                         \
public:                                                                         \
    using VbMethodsOwner = Self;                                                \
    template <class L>                                                          \
    static void DescribeMethods(L& list) { VB_FOR_EACH(VB_METHOD_ENTRY_, __VA_ARGS__) }

// Execution order of a class's callbacks relative to others (default 0; lower runs first).
#define VB_EXECUTION_ORDER(n)  \
public:                        \
    using VbOrderOwner = Self; \
    static constexpr int kExecutionOrder = n;

// Enumerations with names: at namespace scope VB_ENUM, inside a class VB_NESTED_ENUM.
#define VB_ENUM(Name, ...)                                                              \
    enum class Name { __VA_ARGS__ };                                                    \
    inline const ::vb::detail::EnumTable& VbEnumTable(Name*) {                          \
        static const ::vb::detail::EnumTable t(#__VA_ARGS__);                           \
        return t;                                                                       \
    }
#define VB_NESTED_ENUM(Name, ...)                                                       \
    enum class Name { __VA_ARGS__ };                                                    \
    friend const ::vb::detail::EnumTable& VbEnumTable(Name*) {                          \
        static const ::vb::detail::EnumTable t(#__VA_ARGS__);                           \
        return t;                                                                       \
    }
// A plain (unscoped) enumeration with names, for enums whose values are used as ints.
#define VB_NESTED_PLAIN_ENUM(Name, ...)                                                 \
    enum Name { __VA_ARGS__ };                                                          \
    friend const ::vb::detail::EnumTable& VbEnumTable(Name*) {                          \
        static const ::vb::detail::EnumTable t(#__VA_ARGS__);                           \
        return t;                                                                       \
    }
