// Registration of classes with the type registry, and the field kinds designers can set.
// Include this in the .cpp that holds VB_REGISTER(ClassName).
#pragma once
#include <nlohmann/json.hpp>

#include <initializer_list>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <unordered_map>
#include <vector>

#include "engine/core/gameobject.h"
#include "engine/core/math.h"
#include "engine/core/project.h"
#include "engine/core/reflection.h"
#include "engine/core/resources.h"

namespace vb {

// A content file that does not load: the message names the file and the JSON path.
class ContentError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// What a reference field accepts.
struct RefTarget {
    enum class Kind { GameObject, Transform, Component, AnyObject };
    Kind kind;
    // Ref fields to a Transform type set it as well. It is null for GameObject and AnyObject, so
    // test it before calling.
    bool (*accepts)(Object*);  // for Component: is the component of the wanted class
    const char* typeName;
};

// State of one load, handed by reference through every nested read. The base class is usable as it
// is for data without object references; a loader that has objects derives from it and overrides
// Resolve.
struct LoadContext {
    virtual ~LoadContext() = default;
    std::string file;
    // Member names and list indices from the root down to the value being read. Change it through
    // Scope, so that each push has its pop.
    std::vector<std::string> path;
    bool strict = true;  // unknown record members are errors

    std::string PathText() const;
    [[noreturn]] void Fail(const std::string& message) const;
    // {"ref": "path"} (optionally with "type"), {"template": "Name"}, or null.
    virtual Object* Resolve(const Json& j, const RefTarget& target);

    // Adds one path segment for the lifetime of a block. The destructor also runs when Fail
    // throws, so a context whose error was caught has its path back as it was. Scopes must end in
    // reverse order of creation, and the context must outlive them.
    struct Scope {
        Scope(LoadContext& c, std::string seg) : ctx(c) { ctx.path.push_back(std::move(seg)); }
        ~Scope() { ctx.path.pop_back(); }
        LoadContext& ctx;
    };
};

// Refuses members of a JSON object that are not in `allowed` (naming the member in the error), and
// anything that is not an object.
void CheckMembers(const Json& j, LoadContext& c, std::initializer_list<std::string_view> allowed);

// Maps each original object to its clone. Copying reference fields relies on it, so the map must
// hold all the cloned objects before fields are copied; an entry added later is missed.
struct CloneContext {
    std::unordered_map<const Object*, Object*> map;
    // An object that is not in the map is returned unchanged: a clone keeps pointing at things
    // outside the cloned set, while links within the set lead to the clones.
    Object* Map(Object* o) const {
        if (!o) return nullptr;
        auto it = map.find(o);
        return it == map.end() ? o : it->second;
    }
};

// The primary template has no definition, so a field of an unsupported type fails to compile. A
// specialisation supplies kName, kKind, Read, Write and Copy, which FieldOpsOf gathers; Enable
// lets one specialisation cover a family of types, such as all enums.
template <class T, class Enable = void>
struct FieldTraits;  // specialised below for every kind of designer field

// Wraps the typed functions of FieldTraits in ones that take void*, so that fields of different
// types fit in one list. The table is a function static, one per T, which lets FieldInfo keep its
// address. The pointers passed in must really point at a T.
template <class T>
const FieldOps& FieldOpsOf() {
    using Tr = FieldTraits<T>;
    static const FieldOps ops{
        Tr::kName, Tr::kKind,
        [](void* f, const Json& j, LoadContext& c) { Tr::Read(*static_cast<T*>(f), j, c); },
        [](const void* f) -> Json { return Tr::Write(*static_cast<const T*>(f)); },
        [](void* d, const void* s, CloneContext& c) { Tr::Copy(*static_cast<T*>(d), *static_cast<const T*>(s), c); },
    };
    return ops;
}

namespace detail {
// Base for kinds that hold no object references: plain assignment is enough and the clone map is
// ignored.
template <class T>
struct CopyByValue {
    static void Copy(T& d, const T& s, CloneContext&) { d = s; }
};
// A number a float holds; larger ones (which would become infinities) are refused.
float ReadFloat(const Json& j, LoadContext& c);
// Refuses infinities and NaN; unlike ReadFloat it has no tighter limit.
double ReadDouble(const Json& j, LoadContext& c);
// Also takes floats without a fractional part, so 3.0 reads as 3.
long long ReadInt(const Json& j, LoadContext& c);
// A whole number that fits T.
template <class T>
T ReadIntOf(const Json& j, LoadContext& c) {
    // The value passes through long long, so an unsigned 64-bit field can hold at most LLONG_MAX
    // from JSON.
    long long n = ReadInt(j, c);
    // in_range compares by value across signedness: for uint8_t both 300 and -1 are refused
    // instead of wrapping to 44 and 255.
    if (!std::in_range<T>(n)) c.Fail("the whole number " + std::to_string(n) + " is out of range");
    return static_cast<T>(n);
}
}  // namespace detail

template <> struct FieldTraits<bool> : detail::CopyByValue<bool> {
    static constexpr const char* kName = "bool";
    static constexpr FieldKind kKind = FieldKind::Bool;
    static void Read(bool& v, const Json& j, LoadContext& c) {
        // Only true and false count; the numbers 0 and 1 are refused.
        if (!j.is_boolean()) c.Fail("expected true or false");
        v = j.get<bool>();
    }
    static Json Write(const bool& v) { return v; }
};
template <class T>
struct FieldTraits<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> : detail::CopyByValue<T> {
    // Integer types of all widths share this name and kind; the width matters only in Read, which
    // checks the range of T.
    static constexpr const char* kName = "int";
    static constexpr FieldKind kKind = FieldKind::Int;
    static void Read(T& v, const Json& j, LoadContext& c) { v = detail::ReadIntOf<T>(j, c); }
    static Json Write(const T& v) { return v; }
};
template <class T>
struct FieldTraits<T, std::enable_if_t<std::is_floating_point_v<T>>> : detail::CopyByValue<T> {
    static constexpr const char* kName = "float";
    static constexpr FieldKind kKind = FieldKind::Float;
    // A double keeps every digit the text gives (an ad's revenue of 0.004 stays 0.004).
    static void Read(T& v, const Json& j, LoadContext& c) {
        if constexpr (std::is_same_v<T, float>) v = detail::ReadFloat(j, c);
        else v = static_cast<T>(detail::ReadDouble(j, c));
    }
    static Json Write(const T& v) { return v; }
};
template <> struct FieldTraits<std::string> : detail::CopyByValue<std::string> {
    static constexpr const char* kName = "string";
    static constexpr FieldKind kKind = FieldKind::String;
    static void Read(std::string& v, const Json& j, LoadContext& c) {
        if (!j.is_string()) c.Fail("expected a text");
        v = j.get<std::string>();
    }
    static Json Write(const std::string& v) { return v; }
};
// Covers scoped and unscoped enums. Those that satisfy NamedEnum are read by name or number and
// written by name; the others use numbers both ways.
template <class E>
struct FieldTraits<E, std::enable_if_t<std::is_enum_v<E>>> : detail::CopyByValue<E> {
    static constexpr const char* kName = "enum";
    static constexpr FieldKind kKind = FieldKind::Enum;
    static void Read(E& v, const Json& j, LoadContext& c) {
        if constexpr (NamedEnum<E>) {
            if (j.is_string()) {
                if (!ParseEnum(j.get<std::string>(), v)) c.Fail("unknown member '" + j.get<std::string>() + "'");
                return;
            }
        }
        // The number is checked against the range of the underlying type, not against the list of
        // members.
        v = static_cast<E>(detail::ReadIntOf<std::underlying_type_t<E>>(j, c));
    }
    static Json Write(const E& v) {
        if constexpr (NamedEnum<E>) return EnumName(v);
        else return static_cast<long long>(v);
    }
};

namespace detail {
// Takes a list of minN to n numbers and writes them in order from `out`, which must have room for
// n.
void ReadFloats(const Json& j, LoadContext& c, float* out, size_t n, size_t minN);
}
template <> struct FieldTraits<Vector2> : detail::CopyByValue<Vector2> {
    static constexpr const char* kName = "Vector2";
    static constexpr FieldKind kKind = FieldKind::Other;
    // Fills the vector through a pointer to x, so x and y must stay adjacent floats in this order.
    // The same holds for the other types read with ReadFloats this way.
    static void Read(Vector2& v, const Json& j, LoadContext& c) { detail::ReadFloats(j, c, &v.x, 2, 2); }
    static Json Write(const Vector2& v) { return Json::array({v.x, v.y}); }
};
template <> struct FieldTraits<Vector3> : detail::CopyByValue<Vector3> {
    static constexpr const char* kName = "Vector3";
    static constexpr FieldKind kKind = FieldKind::Other;
    // Two numbers are enough. The reset comes first so that [1, 2] leaves z at its default and not
    // at an earlier value.
    static void Read(Vector3& v, const Json& j, LoadContext& c) { v = {}; detail::ReadFloats(j, c, &v.x, 3, 2); }
    static Json Write(const Vector3& v) { return Json::array({v.x, v.y, v.z}); }
};
template <> struct FieldTraits<Vector2Int> : detail::CopyByValue<Vector2Int> {
    static constexpr const char* kName = "Vector2Int";
    static constexpr FieldKind kKind = FieldKind::Other;
    // Reads each part by itself because ReadFloats handles floats only; 1.5 is refused here, not
    // rounded.
    static void Read(Vector2Int& v, const Json& j, LoadContext& c) {
        if (!j.is_array() || j.size() != 2) c.Fail("expected [x, y]");
        for (size_t i = 0; i < 2; ++i) {
            LoadContext::Scope s(c, std::to_string(i));
            (i == 0 ? v.x : v.y) = detail::ReadIntOf<int>(j[i], c);
        }
    }
    static Json Write(const Vector2Int& v) { return Json::array({v.x, v.y}); }
};
// Colours: [r, g, b] or [r, g, b, a] in 0..1, or "#RRGGBB" / "#RRGGBBAA".
template <> struct FieldTraits<Color> : detail::CopyByValue<Color> {
    static constexpr const char* kName = "Color";
    static constexpr FieldKind kKind = FieldKind::Other;
    static void Read(Color& v, const Json& j, LoadContext& c);
    // Always writes four numbers, a form Read takes back.
    static Json Write(const Color& v) { return Json::array({v.r, v.g, v.b, v.a}); }
};
template <> struct FieldTraits<Color32> : detail::CopyByValue<Color32> {
    static constexpr const char* kName = "Color32";
    static constexpr FieldKind kKind = FieldKind::Other;
    // Parses as Color and then converts, so the accepted forms and the error texts are the same as
    // for Color.
    static void Read(Color32& v, const Json& j, LoadContext& c) {
        Color col;
        FieldTraits<Color>::Read(col, j, c);
        v = Color32::From(col);
    }
    static Json Write(const Color32& v) { return Json::array({v.r, v.g, v.b, v.a}); }
};
// Rotations as Euler angles in degrees: a number (about z) or [x, y, z].
template <> struct FieldTraits<Quaternion> : detail::CopyByValue<Quaternion> {
    static constexpr const char* kName = "Quaternion";
    static constexpr FieldKind kKind = FieldKind::Other;
    static void Read(Quaternion& v, const Json& j, LoadContext& c);
    // Writes the three-number form even for a turn about z alone; Read accepts it.
    static Json Write(const Quaternion& v) {
        Vector3 e = v.eulerAngles();
        return Json::array({e.x, e.y, e.z});
    }
};
template <> struct FieldTraits<Rect> : detail::CopyByValue<Rect> {
    static constexpr const char* kName = "Rect";
    static constexpr FieldKind kKind = FieldKind::Other;
    // All four numbers are required, in the order x, y, width, height.
    static void Read(Rect& v, const Json& j, LoadContext& c) { detail::ReadFloats(j, c, &v.x, 4, 4); }
    static Json Write(const Rect& v) { return Json::array({v.x, v.y, v.width, v.height}); }
};
// Layer masks: a number, or a list of layer names.
template <> struct FieldTraits<LayerMask> : detail::CopyByValue<LayerMask> {
    static constexpr const char* kName = "LayerMask";
    static constexpr FieldKind kKind = FieldKind::Int;
    static void Read(LayerMask& v, const Json& j, LoadContext& c);
    // A mask with all 32 bits set is written as -1, which Read accepts.
    static Json Write(const LayerMask& v) { return v.value; }
};

template <class T>
struct FieldTraits<std::vector<T>> {
    static constexpr const char* kName = "array";
    static constexpr FieldKind kKind = FieldKind::Array;
    static void Read(std::vector<T>& v, const Json& j, LoadContext& c) {
        if (!j.is_array()) c.Fail("expected a list");
        // Clearing before the resize gives fresh elements. Without it, old records would keep
        // their values for members that the new JSON leaves out.
        v.clear();
        v.resize(j.size());
        for (size_t i = 0; i < j.size(); ++i) {
            LoadContext::Scope s(c, std::to_string(i));
            FieldTraits<T>::Read(v[i], j[i], c);
        }
    }
    static Json Write(const std::vector<T>& v) {
        Json a = Json::array();
        for (const T& e : v) a.push_back(FieldTraits<T>::Write(e));
        return a;
    }
    // Copies element by element so that references inside the elements go through the clone map;
    // assigning the whole vector would leave them on the originals. `d` and `s` must be different
    // vectors.
    static void Copy(std::vector<T>& d, const std::vector<T>& s, CloneContext& c) {
        d.clear();
        d.resize(s.size());
        for (size_t i = 0; i < s.size(); ++i) FieldTraits<T>::Copy(d[i], s[i], c);
    }
};

// Plain records: structs that list their fields with VB_RECORD + VB_FIELDS.
template <class R>
concept Record = !std::is_base_of_v<Object, R> && requires { typename R::VbFieldsOwner; };

// Collector handed to R::DescribeFields, which calls Add for the fields it lists. It is needed
// only while the list is built; Get keeps the result.
template <class R>
struct RecordFields {
    std::vector<FieldInfo> fields;
    // The member pointer is a template argument, so the lambda captures nothing and can be stored
    // as a plain function pointer. The field's type is deduced from M and selects its operations.
    template <auto M>
    void Add(const char* name) {
        using FT = std::remove_cvref_t<decltype(std::declval<R&>().*M)>;
        fields.push_back(FieldInfo{name, &FieldOpsOf<FT>(), [](void* o) -> void* { return &(static_cast<R*>(o)->*M); }});
    }
    // Builds the list on the first call and returns the same one afterwards, so the reference
    // stays valid. The order is that of the Add calls and is also the order used for copying.
    static const std::vector<FieldInfo>& Get() {
        static const std::vector<FieldInfo> list = [] {
            RecordFields<R> rf;
            R::DescribeFields(rf);
            return rf.fields;
        }();
        return list;
    }
};

namespace detail {
// `rec` must point at the type that `fields` was built for, because the stored address functions
// cast it back unchecked. typeName is used only in error text.
void ReadRecord(void* rec, const std::vector<FieldInfo>& fields, const Json& j, LoadContext& c, const char* typeName);
Json WriteRecord(const void* rec, const std::vector<FieldInfo>& fields);
void CopyRecord(void* d, const void* s, const std::vector<FieldInfo>& fields, CloneContext& c);
}  // namespace detail

// Records nest: a field that is itself a record, or a list of records, comes back here through its
// own operations, with the same context and therefore a growing path.
template <Record R>
struct FieldTraits<R> {
    static constexpr const char* kName = "record";
    static constexpr FieldKind kKind = FieldKind::Record;
    static void Read(R& v, const Json& j, LoadContext& c) { detail::ReadRecord(&v, RecordFields<R>::Get(), j, c, "record"); }
    static Json Write(const R& v) { return detail::WriteRecord(&v, RecordFields<R>::Get()); }
    static void Copy(R& d, const R& s, CloneContext& c) { detail::CopyRecord(&d, &s, RecordFields<R>::Get(), c); }
};

// Reads and writes a record from and to JSON outside content loading (save files, settings).
template <Record R>
void RecordFromJson(R& r, const Json& j, bool strict, const std::string& what) {
    // A plain LoadContext resolves only null, so a reference field read here must be null or
    // absent. A failure throws ContentError to the caller, and `r` may then be partly filled.
    LoadContext c;
    c.file = what;
    c.strict = strict;
    detail::ReadRecord(&r, RecordFields<R>::Get(), j, c, what.c_str());
}
template <Record R>
Json RecordToJson(const R& r) { return detail::WriteRecord(&r, RecordFields<R>::Get()); }

// References to objects and components: {"ref": "Path/In/File"}, {"template": "Name"} or null.
template <class T>
struct FieldTraits<Ref<T>> {
    static constexpr const char* kName = "reference";
    static constexpr FieldKind kKind = FieldKind::ObjectRef;
    // Tells Resolve which object is wanted. Transform is tested before Component, so a class
    // derived from Transform gets the Transform kind. The component's type name points into its
    // static TypeInfo, so it stays valid after the return.
    static RefTarget Target() {
        if constexpr (std::is_same_v<T, GameObject>) return {RefTarget::Kind::GameObject, nullptr, "GameObject"};
        else if constexpr (std::is_base_of_v<Transform, T>)
            return {RefTarget::Kind::Transform, [](Object* o) { return dynamic_cast<T*>(o) != nullptr; }, "Transform"};
        else if constexpr (std::is_base_of_v<Component, T>)
            return {RefTarget::Kind::Component, [](Object* o) { return dynamic_cast<T*>(o) != nullptr; },
                    T::StaticType().name.c_str()};
        else return {RefTarget::Kind::AnyObject, nullptr, "Object"};
    }
    static void Read(Ref<T>& v, const Json& j, LoadContext& c) {
        Object* o = c.Resolve(j, Target());
        // An object of another class would become null here without an error; Target() gives
        // Resolve what it needs to refuse it earlier.
        v = dynamic_cast<T*>(o);
    }
    static Json Write(const Ref<T>& v) {
        if (!v) return nullptr;
        return Json{{"name", v->name()}};
    }
    // Looks up the clone first and then casts; null stays null.
    static void Copy(Ref<T>& d, const Ref<T>& s, CloneContext& c) { d = dynamic_cast<T*>(c.Map(s.get())); }
};

// Named assets (sprites, clips, mixer groups...): the asset's name, or null.
template <class T>
struct FieldTraits<std::shared_ptr<T>, std::enable_if_t<std::is_base_of_v<Asset, T>>> {
    static constexpr const char* kName = "asset";
    static constexpr FieldKind kKind = FieldKind::Asset;
    static void Read(std::shared_ptr<T>& v, const Json& j, LoadContext& c) {
        if (j.is_null()) { v.reset(); return; }
        if (!j.is_string()) c.Fail("expected the name of an asset");
        // The cast makes an asset of the wrong class look the same as a missing one, so both end
        // in the error below.
        v = std::dynamic_pointer_cast<T>(Resources::LoadAsset(std::type_index(typeid(T)), j.get<std::string>()));
        if (!v) c.Fail("no asset named '" + j.get<std::string>() + "'");
    }
    static Json Write(const std::shared_ptr<T>& v) { return v ? Json(v->name) : Json(nullptr); }
    // The clone shares the asset with the original; the asset itself is not duplicated.
    static void Copy(std::shared_ptr<T>& d, const std::shared_ptr<T>& s, CloneContext&) { d = s; }
};

// ---- class registration ----

template <class C>
struct TypeFieldList {
    // Points at the field list of the TypeInfo being built and is used only during that call.
    std::vector<FieldInfo>* out;
    // The stored function casts void* straight to C*, so it needs the pointer that
    // TypeInfo::fromObject returns, not an Object* passed as void*: the two can differ when C has
    // several bases.
    template <auto M>
    void Add(const char* name) {
        using FT = std::remove_cvref_t<decltype(std::declval<C&>().*M)>;
        out->push_back(FieldInfo{name, &FieldOpsOf<FT>(), [](void* o) -> void* { return &(static_cast<C*>(o)->*M); }});
    }
};

namespace detail {
// Extracts the parameter type of a member function, void when there is none. Only methods with
// zero or one parameter match, so listing one with two fails to compile.
template <class F> struct MemberFn;
template <class C, class R> struct MemberFn<R (C::*)()> { using Arg = void; };
template <class C, class R, class A> struct MemberFn<R (C::*)(A)> { using Arg = A; };
template <class C, class R> struct MemberFn<R (C::*)() const> { using Arg = void; };
template <class C, class R, class A> struct MemberFn<R (C::*)(A) const> { using Arg = A; };
// Maps a parameter type to the kind of argument a stored call can hold. There is no general
// definition, so an unsupported type such as double is a compile error.
template <class A, class = void> struct ArgKindOf;
template <> struct ArgKindOf<void> { static constexpr MethodArg::Kind k = MethodArg::Kind::None; };
// References and const are stripped before the comparison, so `const int&` counts as int.
template <class A> struct ArgKindOf<A, std::enable_if_t<std::is_same_v<std::remove_cvref_t<A>, int>>> {
    static constexpr MethodArg::Kind k = MethodArg::Kind::Int;
};
template <class A> struct ArgKindOf<A, std::enable_if_t<std::is_same_v<std::remove_cvref_t<A>, float>>> {
    static constexpr MethodArg::Kind k = MethodArg::Kind::Float;
};
template <class A> struct ArgKindOf<A, std::enable_if_t<std::is_same_v<std::remove_cvref_t<A>, bool>>> {
    static constexpr MethodArg::Kind k = MethodArg::Kind::Bool;
};
template <class A> struct ArgKindOf<A, std::enable_if_t<std::is_same_v<std::remove_cvref_t<A>, std::string> ||
                                                         std::is_same_v<std::remove_cvref_t<A>, std::string_view>>> {
    static constexpr MethodArg::Kind k = MethodArg::Kind::String;
};
// Any pointer to Object or a class derived from it; the exact class is recorded apart, by
// ArgTypeOf.
template <class A> struct ArgKindOf<A, std::enable_if_t<std::is_pointer_v<A> && std::is_base_of_v<Object, std::remove_pointer_t<A>>>> {
    static constexpr MethodArg::Kind k = MethodArg::Kind::Object;
};
// The type descriptor for pointer parameters whose class offers StaticType(), and null for all
// others. const is removed first, so `const P*` gives the same descriptor as `P*`.
template <class A>
const TypeInfo* ArgTypeOf() {
    if constexpr (std::is_pointer_v<A>) {
        using P = std::remove_cv_t<std::remove_pointer_t<A>>;
        if constexpr (requires { P::StaticType(); }) return &P::StaticType();
        else return nullptr;
    } else {
        return nullptr;
    }
}
// Unpacks the member of MethodArg that matches the parameter type. A std::string_view parameter
// does not own its text, so `a` must outlive the call. An object of the wrong class arrives in the
// method as null.
template <class A>
A ArgValue(const MethodArg& a) {
    using B = std::remove_cvref_t<A>;
    if constexpr (std::is_same_v<B, int>) return a.i;
    else if constexpr (std::is_same_v<B, float>) return a.f;
    else if constexpr (std::is_same_v<B, bool>) return a.b;
    else if constexpr (std::is_same_v<B, std::string> || std::is_same_v<B, std::string_view>) return a.s;
    else return dynamic_cast<A>(a.obj.get());
}
}  // namespace detail

template <class C>
struct TypeMethodList {
    std::vector<MethodInfo>* out;
    // Builds one invoker per method, again without captures because M is a template argument. The
    // method's return value is discarded, and `o` has to be a C* passed as void*, as for fields.
    template <auto M>
    void Add(const char* name) {
        using Arg = typename detail::MemberFn<decltype(M)>::Arg;
        MethodInfo mi{name, detail::ArgKindOf<Arg>::k, nullptr, nullptr};
        if constexpr (std::is_void_v<Arg>) {
            mi.invoke = [](void* o, const MethodArg&) { (static_cast<C*>(o)->*M)(); };
        } else {
            // Set only for methods that take an argument; otherwise it stays null.
            mi.argType = detail::ArgTypeOf<Arg>();
            mi.invoke = [](void* o, const MethodArg& a) { (static_cast<C*>(o)->*M)(detail::ArgValue<Arg>(a)); };
        }
        out->push_back(mi);
    }
};

namespace detail {
// Finds overrides at compile time. Taking &T::Update yields the type void (Component::*)() when T
// merely inherits it, and a pointer to member of another class when T or a base in between
// declares it. The flag is set in the second case, so overrides made in an intermediate class
// count as well. An overloaded name would make the address ambiguous and fail to compile.
template <class T>
uint32_t CallbackFlagsOf() {
    uint32_t f = 0;
    if constexpr (std::is_base_of_v<Component, T>) {
        using C = Component;
        if (!std::is_same_v<decltype(&T::Update), void (C::*)()>) f |= kCbUpdate;
        if (!std::is_same_v<decltype(&T::LateUpdate), void (C::*)()>) f |= kCbLateUpdate;
        if (!std::is_same_v<decltype(&T::FixedUpdate), void (C::*)()>) f |= kCbFixedUpdate;
        if (!std::is_same_v<decltype(&T::Start), void (C::*)()>) f |= kCbStart;
        if (!std::is_same_v<decltype(&T::OnCollisionEnter2D), void (C::*)(Collision2D&)>) f |= kCbCollisionEnter;
        if (!std::is_same_v<decltype(&T::OnCollisionStay2D), void (C::*)(Collision2D&)>) f |= kCbCollisionStay;
        if (!std::is_same_v<decltype(&T::OnCollisionExit2D), void (C::*)(Collision2D&)>) f |= kCbCollisionExit;
        if (!std::is_same_v<decltype(&T::OnTriggerEnter2D), void (C::*)(Collider2D*)>) f |= kCbTriggerEnter;
        if (!std::is_same_v<decltype(&T::OnTriggerStay2D), void (C::*)(Collider2D*)>) f |= kCbTriggerStay;
        if (!std::is_same_v<decltype(&T::OnTriggerExit2D), void (C::*)(Collider2D*)>) f |= kCbTriggerExit;
        if (!std::is_same_v<decltype(&T::OnJointBreak2D), void (C::*)(Joint2D*)>) f |= kCbJointBreak;
        // The three mouse callbacks share one flag, so overriding any of them sets it.
        if (!std::is_same_v<decltype(&T::OnMouseDown), void (C::*)()>) f |= kCbPointer;
        if (!std::is_same_v<decltype(&T::OnMouseDrag), void (C::*)()>) f |= kCbPointer;
        if (!std::is_same_v<decltype(&T::OnMouseUp), void (C::*)()>) f |= kCbPointer;
        if (!std::is_same_v<decltype(&T::OnApplicationPause), void (C::*)(bool)>) f |= kCbAppPause;
        if (!std::is_same_v<decltype(&T::OnApplicationFocus), void (C::*)(bool)>) f |= kCbAppFocus;
    }
    return f;
}

// Gathers what the registry knows about T at compile time. Only what T itself declares is listed;
// inherited fields and methods are reached through `base`.
template <class T>
TypeInfo BuildTypeInfo(const char* name) {
    TypeInfo t;
    t.name = name;
    // The root class names itself as Super, which ends the chain. Calling the base's StaticType()
    // builds its descriptor on demand, so the order in which classes register does not matter
    // here.
    if constexpr (!std::is_same_v<typename T::Super, T>) t.base = &T::Super::StaticType();
    // Abstract classes and those without a default constructor get no `create`, so check it before
    // use. The caller receives a new object from it.
    if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>)
        t.create = []() -> Object* { return new T(); };
    // Converts without a check, so the object must already be a T; isInstance answers that.
    t.fromObject = [](Object* o) -> void* { return static_cast<T*>(o); };
    t.isInstance = [](const Object* o) { return dynamic_cast<const T*>(o) != nullptr; };
    // A class without its own field list inherits VbFieldsOwner from its base, and the comparison
    // with T then fails, which keeps the base's fields from being listed twice. The two conditions
    // are nested because naming VbFieldsOwner where it does not exist would not compile.
    if constexpr (requires { typename T::VbFieldsOwner; }) {
        if constexpr (std::is_same_v<typename T::VbFieldsOwner, T>) {
            TypeFieldList<T> l{&t.fields};
            T::DescribeFields(l);
        }
    }
    if constexpr (requires { typename T::VbMethodsOwner; }) {
        if constexpr (std::is_same_v<typename T::VbMethodsOwner, T>) {
            TypeMethodList<T> l{&t.methods};
            T::DescribeMethods(l);
        }
    }
    // The order is not inherited: a class that does not declare its own keeps the TypeInfo default
    // even if its base sets one.
    if constexpr (requires { typename T::VbOrderOwner; }) {
        if constexpr (std::is_same_v<typename T::VbOrderOwner, T>) t.executionOrder = T::kExecutionOrder;
    }
    t.callbacks = CallbackFlagsOf<T>();
    t.isComponent = std::is_base_of_v<Component, T>;
    return t;
}

// Exists for its constructor: a static instance registers the type during static initialisation,
// before any code asks for it by name.
struct TypeRegistrar {
    explicit TypeRegistrar(const TypeInfo& t) { TypeRegistry::Register(t); }
};
}  // namespace detail

}  // namespace vb

// Defines T::StaticType() and registers T under its class name (or an explicit name).
#define VB_REGISTER_AS(T, NameText)                                                   \
    const ::vb::TypeInfo& T::StaticType() {                                           \
        static const ::vb::TypeInfo info = ::vb::detail::BuildTypeInfo<T>(NameText);  \
        return info;                                                                  \
    }                                                                                 \
    static ::vb::detail::TypeRegistrar VB_PP_CAT(vb_type_registrar_, __LINE__)(T::StaticType())
// Use it in exactly one .cpp per class, since it defines T::StaticType(). The name is the argument
// as written, so a qualified argument registers with its qualifier. The semicolon comes from the
// place of use.
#define VB_REGISTER(T) VB_REGISTER_AS(T, #T)

#include "engine/core/binding.h"

namespace vb {
namespace detail {
void ReadPersistentCalls(std::vector<PersistentCall>& calls, const Json& j, LoadContext& c, bool eventHasArg);
void CopyPersistentCalls(std::vector<PersistentCall>& d, const std::vector<PersistentCall>& s, CloneContext& c);
}  // namespace detail
template <class... Args>
struct FieldTraits<PersistentEvent<Args...>> {
    static constexpr const char* kName = "event";
    static constexpr FieldKind kKind = FieldKind::Other;
    static void Read(PersistentEvent<Args...>& v, const Json& j, LoadContext& c) {
        // An event without parameters has nothing to pass on, so its calls may not be marked
        // dynamic.
        detail::ReadPersistentCalls(v.calls, j, c, sizeof...(Args) > 0);
    }
    // Writes the number of calls, not the calls themselves.
    static Json Write(const PersistentEvent<Args...>& v) { return static_cast<int>(v.calls.size()); }
    static void Copy(PersistentEvent<Args...>& d, const PersistentEvent<Args...>& s, CloneContext& c) {
        detail::CopyPersistentCalls(d.calls, s.calls, c);
    }
};
}  // namespace vb

namespace vb {
namespace detail {
// The settings JSON of `name`: content/settings/<name>.json with the members of
// <data folder>/settings/<name>.json laid over it (a JSON merge patch), so a player or a test run can
// change single values without copying the asset. `file` names what was read, for error texts.
std::optional<Json> ReadSettingsJson(std::string_view name, std::string& file);
void LogContentError(const std::string& text);
// The settings records read in this engine run, by type and name (emptied at shutdown).
std::shared_ptr<void> CachedSettings(std::type_index type, std::string_view name);
// The record is stored without its type, so `type` must be the typeid of the real record class;
// the lookup casts back on the strength of that key.
void CacheSettings(std::type_index type, std::string_view name, std::shared_ptr<void> record);
}
// A settings asset: the record in content/settings/<name>.json, overridden member by member by
// <data folder>/settings/<name>.json when that file exists, read once per engine run and kept. Null
// (with an error log naming the file and the JSON path) when it is missing or does not load; an
// override that does not load is reported and left out.
template <Record R>
std::shared_ptr<R> LoadSettingsAsset(std::string_view name) {
    // The static cast holds because typeid(R) is part of the key. All callers share one record, so
    // a change made through one pointer is seen by the others.
    if (auto cached = detail::CachedSettings(std::type_index(typeid(R)), name)) return std::static_pointer_cast<R>(cached);
    std::string file;
    auto j = detail::ReadSettingsJson(name, file);
    if (!j) return nullptr;
    // Starts from R's own defaults, which remain for members that the JSON leaves out.
    auto r = std::make_shared<R>();
    try {
        // Strict reading makes a misspelt member an error instead of a setting that silently has
        // no effect.
        RecordFromJson(*r, *j, true, file);
    } catch (const std::exception& e) {
        detail::LogContentError(e.what());
        return nullptr;
    }
    // Reached only on success. A failed load is not remembered, so the next call reads the files
    // again and logs again.
    detail::CacheSettings(std::type_index(typeid(R)), name, r);
    return r;
}
}  // namespace vb
