/*
 * Turns parsed JSON into typed field values and reports failures with the file and the path inside
 * it. Record reading finds each JSON member in a field list and calls that field's type-erased
 * operations, which can recurse into nested records and lists. The LoadContext passed along
 * carries the current path; scopes push and pop segments, and a failed check throws with the path
 * as it stands. Settings are the exception: the base file and its override are read and merged
 * first, and problems there are logged and returned as an empty result.
 */
#include "engine/core/registration.h"

#include <cfloat>
#include <climits>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/engine.h"
#include "engine/core/json_parse.h"
#include "engine/core/log.h"

namespace vb {

// Segments {"objects", "3"} give "/objects/3"; an empty path gives "/", the root.
std::string LoadContext::PathText() const {
    std::string p;
    for (const std::string& s : path) p += "/" + s;
    return p.empty() ? "/" : p;
}

// The text is built before the throw unwinds the open scopes, so it still holds the full path to
// the bad value.
void LoadContext::Fail(const std::string& message) const {
    throw ContentError(file + ": " + PathText() + ": " + message);
}

void CheckMembers(const Json& j, LoadContext& c, std::initializer_list<std::string_view> allowed) {
    if (!j.is_object()) c.Fail("expected an object");
    for (auto it = j.begin(); it != j.end(); ++it) {
        bool known = false;
        for (std::string_view a : allowed) known = known || a == it.key();
        if (!known) {
            // The unknown member is pushed first so that the reported path ends in it, not in its
            // parent.
            LoadContext::Scope s(c, it.key());
            c.Fail("unknown member '" + it.key() + "'");
        }
    }
}

// The base context knows no objects, so only null passes. A context that can look objects up
// overrides this.
Object* LoadContext::Resolve(const Json& j, const RefTarget&) {
    if (j.is_null()) return nullptr;
    Fail("references to objects are not allowed here");
}

namespace detail {

void LogContentError(const std::string& text) { Debug::LogError(text); }

// Empty when neither file gives usable JSON or when the base file exists but does not parse; both
// cases are already logged.
std::optional<Json> ReadSettingsJson(std::string_view name, std::string& file) {
    // `exists` separates an absent file, which may be fine, from one that is there but broken,
    // since both return nullopt.
    auto readJson = [](const std::string& path, bool& exists) -> std::optional<Json> {
        std::ifstream in(path, std::ios::binary);
        exists = static_cast<bool>(in);
        if (!exists) return std::nullopt;
        std::stringstream ss;
        ss << in.rdbuf();
        Json j;
        std::string error;
        if (!ParseJson(ss.str(), j, error)) {
            Debug::LogError(path + ": " + error);
            return std::nullopt;
        }
        return j;
    };
    file = Resources::ContentPath("settings/" + std::string(name) + ".json");
    bool baseExists = false, overrideExists = false;
    std::optional<Json> base = readJson(file, baseExists);
    std::string overridePath;
    std::optional<Json> over;
    if (Engine::Exists() && !Engine::Get().dataDir().empty()) {
        overridePath = (std::filesystem::path(Engine::Get().dataDir()) / "settings" / (std::string(name) + ".json")).string();
        over = readJson(overridePath, overrideExists);
        // A merge patch that is not an object would replace the whole base, so it is dropped here
        // and the base still loads.
        if (over && !over->is_object()) {
            Debug::LogError(overridePath + ": expected an object of settings; the file is left out.");
            over.reset();
        }
    }
    if (!baseExists && !over) {
        Debug::LogError("Settings asset '" + std::string(name) + "' not found (" + file + ").");
        return std::nullopt;
    }
    // A broken base fails the asset even if the override is good; the override may hold only a few
    // members.
    if (baseExists && !base) return std::nullopt;
    if (!over) return base;
    if (!base) {
        // With the override as the only source, later error texts must name that file.
        file = overridePath;
        return over;
    }
    Json merged = *base;
    // Objects merge member by member, lists are replaced whole, and a null removes the member.
    // Base {"a":1,"b":2} with override {"a":null,"b":3} gives {"b":3}, so a record read from it
    // keeps its own default for a.
    merged.merge_patch(*over);
    file += " with " + overridePath;
    return merged;
}

float ReadFloat(const Json& j, LoadContext& c) {
    if (!j.is_number()) c.Fail("expected a number");
    double d = j.get<double>();
    // Written as a negated comparison so that NaN is refused too. 1e39 fits a double but is above
    // FLT_MAX, so it stops here.
    if (!(std::fabs(d) <= FLT_MAX)) c.Fail("the number " + j.dump() + " is out of range");
    return static_cast<float>(d);
}
double ReadDouble(const Json& j, LoadContext& c) {
    if (!j.is_number()) c.Fail("expected a number");
    double d = j.get<double>();
    if (!std::isfinite(d)) c.Fail("the number " + j.dump() + " is out of range");
    return d;
}
long long ReadInt(const Json& j, LoadContext& c) {
    // Must come before the signed read: 18446744073709551615 would otherwise turn into -1.
    if (j.is_number_unsigned() && j.get<unsigned long long>() > static_cast<unsigned long long>(LLONG_MAX))
        c.Fail("the whole number " + j.dump() + " is out of range");
    if (j.is_number_integer()) return j.get<long long>();
    if (j.is_number_float()) {
        double d = j.get<double>();
        // Accepts whole numbers written as floats, such as 3.0 or 1e3, and refuses 2.5. The bound
        // lies just under 2^63, which keeps the cast defined.
        if (std::fabs(d) < 9.2e18 && d == std::trunc(d)) return static_cast<long long>(d);
    }
    c.Fail("expected a whole number");
}
// Writes only as many floats as the list has. With minN below n, the caller must preset the rest
// of `out`.
void ReadFloats(const Json& j, LoadContext& c, float* out, size_t n, size_t minN) {
    if (!j.is_array() || j.size() < minN || j.size() > n)
        c.Fail(minN == n ? "expected a list of " + std::to_string(n) + " numbers"
                         : "expected a list of " + std::to_string(minN) + " to " + std::to_string(n) + " numbers");
    for (size_t i = 0; i < j.size(); ++i) {
        LoadContext::Scope s(c, std::to_string(i));
        out[i] = ReadFloat(j[i], c);
    }
}

// Fields the JSON does not mention keep the value they had, so defaults come from the record
// itself. A failure midway leaves the fields already read changed.
void ReadRecord(void* rec, const std::vector<FieldInfo>& fields, const Json& j, LoadContext& c, const char* typeName) {
    if (!j.is_object()) c.Fail(std::string("expected an object (") + typeName + ")");
    for (auto it = j.begin(); it != j.end(); ++it) {
        const FieldInfo* f = nullptr;
        for (const FieldInfo& fi : fields)
            if (it.key() == fi.name) { f = &fi; break; }
        if (!f) {
            if (c.strict) c.Fail("unknown field '" + it.key() + "'");
            continue;
        }
        LoadContext::Scope s(c, it.key());
        f->ops->fromJson(f->address(rec), it.value(), c);
    }
}
Json WriteRecord(const void* rec, const std::vector<FieldInfo>& fields) {
    Json o = Json::object();
    for (const FieldInfo& f : fields) o[f.name] = f.ops->toJson(f.address(const_cast<void*>(rec)));
    return o;
}
// Goes through each field's own copy so that references inside the record are remapped to the
// clones.
void CopyRecord(void* d, const void* s, const std::vector<FieldInfo>& fields, CloneContext& c) {
    for (const FieldInfo& f : fields) f.ops->copy(f.address(d), f.address(const_cast<void*>(s)), c);
}

namespace {
// The method's declared kind decides which JSON type is accepted; for None the value is not looked
// at.
MethodArg ReadArg(const Json& j, MethodArg::Kind want, LoadContext& c) {
    using K = MethodArg::Kind;
    switch (want) {
        case K::None: return MethodArg::None();
        case K::Int: return MethodArg::Int(ReadIntOf<int>(j, c));
        case K::Float: return MethodArg::Float(ReadFloat(j, c));
        case K::Bool:
            if (!j.is_boolean()) c.Fail("expected true or false");
            return MethodArg::Bool(j.get<bool>());
        case K::String:
            if (!j.is_string()) c.Fail("expected a text");
            return MethodArg::String(j.get<std::string>());
        case K::Object: {
            Object* o = c.Resolve(j, {RefTarget::Kind::AnyObject, nullptr, "Object"});
            return MethodArg::Obj(o);
        }
    }
    return {};
}
}  // namespace

// Replaces the list. The target is resolved before the method, because its type decides which
// methods exist and which argument they take.
void ReadPersistentCalls(std::vector<PersistentCall>& calls, const Json& j, LoadContext& c, bool eventHasArg) {
    if (!j.is_array()) c.Fail("expected a list of calls");
    calls.clear();
    for (size_t i = 0; i < j.size(); ++i) {
        LoadContext::Scope si(c, std::to_string(i));
        const Json& e = j[i];
        if (!e.is_object()) c.Fail("expected a call {target, method, arg}");
        for (auto it = e.begin(); it != e.end(); ++it)
            if (it.key() != "target" && it.key() != "method" && it.key() != "arg" && it.key() != "dynamic")
                c.Fail("unknown field '" + it.key() + "'");
        PersistentCall call;
        if (!e.contains("target")) c.Fail("the call has no target");
        {
            LoadContext::Scope st(c, "target");
            call.target = c.Resolve(e["target"], {RefTarget::Kind::AnyObject, nullptr, "Object"});
        }
        if (!e.contains("method") || !e["method"].is_string()) c.Fail("the call has no method name");
        call.method = e["method"].get<std::string>();
        if (e.contains("dynamic")) {
            LoadContext::Scope sd(c, "dynamic");
            if (!e["dynamic"].is_boolean()) c.Fail("expected true or false");
            call.dynamic = e["dynamic"].get<bool>();
        }
        if (call.dynamic && !eventHasArg) c.Fail("this event has no argument to pass on");
        // Stays None for a null target, where there is no type to check the method name against.
        MethodArg::Kind want = MethodArg::Kind::None;
        // Game objects skip the method lookup: SetActive is the one name allowed, with a bool. The
        // cast serves only as a type test.
        if (auto* g = dynamic_cast<GameObject*>(call.target.get())) {
            (void)g;
            if (call.method != "SetActive") c.Fail("a game object only offers SetActive");
            want = MethodArg::Kind::Bool;
        } else if (call.target) {
            const MethodInfo* mi = call.target->GetType().FindMethod(call.method);
            if (!mi) c.Fail(call.target->GetType().name + " has no callable method '" + call.method + "'");
            want = mi->argKind;
        }
        // A dynamic call passes on the event's argument, so a stored one is neither needed nor
        // read.
        if (!call.dynamic) {
            if (e.contains("arg")) {
                LoadContext::Scope sa(c, "arg");
                call.arg = ReadArg(e["arg"], want, c);
            } else if (want != MethodArg::Kind::None) {
                c.Fail("'" + call.method + "' needs an argument");
            }
        }
        calls.push_back(std::move(call));
    }
}

// Targets and object arguments inside the cloned set move to the clones; others stay shared. `d`
// is emptied first, so it must not be the same list as `s`.
void CopyPersistentCalls(std::vector<PersistentCall>& d, const std::vector<PersistentCall>& s, CloneContext& c) {
    d.clear();
    for (const PersistentCall& pc : s) {
        PersistentCall n = pc;
        n.target = c.Map(pc.target.get());
        if (pc.arg.kind == MethodArg::Kind::Object) n.arg.obj = c.Map(pc.arg.obj.get());
        d.push_back(std::move(n));
    }
}

}  // namespace detail

void FieldTraits<Color>::Read(Color& v, const Json& j, LoadContext& c) {
    if (j.is_string()) {
        if (!Color::TryParseHtml(j.get<std::string>().c_str(), v)) c.Fail("expected a colour \"#RRGGBB\" or \"#RRGGBBAA\"");
        return;
    }
    // Alpha starts at 1, so [1, 0, 0] reads as opaque red.
    float f[4] = {0, 0, 0, 1};
    detail::ReadFloats(j, c, f, 4, 3);
    v = {f[0], f[1], f[2], f[3]};
}

void FieldTraits<Quaternion>::Read(Quaternion& v, const Json& j, LoadContext& c) {
    if (j.is_number()) {
        // A single number turns about z: 90 is the same as [0, 0, 90].
        v = Quaternion::Euler(0, 0, detail::ReadFloat(j, c));
        return;
    }
    float e[3] = {0, 0, 0};
    detail::ReadFloats(j, c, e, 3, 3);
    v = Quaternion::Euler(e[0], e[1], e[2]);
}

void FieldTraits<LayerMask>::Read(LayerMask& v, const Json& j, LoadContext& c) {
    if (j.is_number()) {
        // A mask of all 32 layers may be written as -1 or as 4294967295.
        long long n = detail::ReadInt(j, c);
        if (n < INT_MIN || n > static_cast<long long>(UINT32_MAX)) c.Fail("expected a 32-bit layer mask");
        // Going through uint32_t gives -1 and 4294967295 the same 32 bits.
        v.value = static_cast<int>(static_cast<uint32_t>(n));
        return;
    }
    if (!j.is_array()) c.Fail("expected a layer mask: a number or a list of layer names");
    // List entries are layer indices or names, combined by OR: [0, 3] gives 1 | 8 = 9. An empty
    // list gives 0, no layers.
    int m = 0;
    for (size_t i = 0; i < j.size(); ++i) {
        LoadContext::Scope s(c, std::to_string(i));
        if (j[i].is_number_integer()) {
            long long l = detail::ReadInt(j[i], c);
            if (l < 0 || l > 31) c.Fail("layer out of range 0..31");
            m |= 1 << l;
            continue;
        }
        if (!j[i].is_string()) c.Fail("expected a layer name");
        int l = LayerMask::NameToLayer(j[i].get<std::string>());
        if (l < 0) c.Fail("unknown layer '" + j[i].get<std::string>() + "'");
        m |= 1 << l;
    }
    v.value = m;
}

}  // namespace vb
