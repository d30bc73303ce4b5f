/*
 * Keeps the registry of type records by name and implements the searches over them: fields and
 * methods through the chain of base classes, and enumeration members by name or value.
 * InvokeMethod joins these parts: it finds the method record from the object's type, fits the
 * argument to the declared kind, and calls through the class that declared the method. The
 * registry stores pointers, so a registered record must live as long as look-ups are made.
 */
#include "engine/core/reflection.h"

#include <algorithm>
#include <cstdlib>
#include <map>

#include "engine/core/format.h"
#include "engine/core/gameobject.h"
#include "engine/core/log.h"
#include "engine/core/registration.h"

namespace vb {

namespace {
std::map<std::string, const TypeInfo*, std::less<>>& Registry() {
    static std::map<std::string, const TypeInfo*, std::less<>> r;
    return r;
}
}  // namespace

void TypeRegistry::Register(const TypeInfo& t) {
    auto& r = Registry();
    // The first record of a name wins; a later one with the same name is ignored without a log
    // line.
    if (r.count(t.name)) return;
    r[t.name] = &t;
}
const TypeInfo* TypeRegistry::Find(std::string_view name) {
    auto& r = Registry();
    auto it = r.find(name);
    return it == r.end() ? nullptr : it->second;
}
// The result is sorted by name, as the map is, and does not depend on the order of registration.
std::vector<const TypeInfo*> TypeRegistry::All() {
    std::vector<const TypeInfo*> out;
    for (auto& [n, t] : Registry()) out.push_back(t);
    return out;
}

// Starts at the most derived class, so a field there hides one of the same name in a base. The
// owner matters because FieldInfo::address expects a pointer to the declaring class; it is left
// untouched when nothing is found.
const FieldInfo* TypeInfo::FindField(std::string_view n, const TypeInfo** owner) const {
    for (const TypeInfo* t = this; t; t = t->base)
        for (const FieldInfo& f : t->fields)
            if (n == f.name) {
                if (owner) *owner = t;
                return &f;
            }
    return nullptr;
}
const MethodInfo* TypeInfo::FindMethod(std::string_view n, const TypeInfo** owner) const {
    for (const TypeInfo* t = this; t; t = t->base)
        for (const MethodInfo& m : t->methods)
            if (n == m.name) {
                if (owner) *owner = t;
                return &m;
            }
    return nullptr;
}

bool InvokeMethod(Object* target, std::string_view method, const MethodArg& arg) {
    if (!target || !target->alive()) return false;
    // Game objects do not go through the method records: SetActive with a bool is the one call
    // they accept, and another argument kind ends in the same error as an unknown name.
    if (auto* g = dynamic_cast<GameObject*>(target)) {
        if (method == "SetActive" && arg.kind == MethodArg::Kind::Bool) {
            g->SetActive(arg.b);
            return true;
        }
        Debug::LogError("GameObject has no callable method '" + std::string(method) + "'.");
        return false;
    }
    const TypeInfo& t = target->GetType();
    const TypeInfo* owner = nullptr;
    const MethodInfo* mi = t.FindMethod(method, &owner);
    if (!mi) {
        Debug::LogError(t.name + " has no callable method '" + std::string(method) + "'.");
        return false;
    }
    // A copy, because the conversions below replace it. A method without a parameter accepts any
    // argument and drops it.
    MethodArg a = arg;
    if (mi->argKind != a.kind) {
        // Numbers convert between int and float; anything else is a mismatch.
        if (mi->argKind == MethodArg::Kind::Float && a.kind == MethodArg::Kind::Int) a = MethodArg::Float(static_cast<float>(a.i));
        else if (mi->argKind == MethodArg::Kind::Int && a.kind == MethodArg::Kind::Float) {
            // Whole part, as a cast would give, but only of numbers an int holds (the cast of others is undefined).
            if (!(a.f >= -2147483648.0f && a.f < 2147483648.0f)) {
                // NaN lands here too, as it fails both comparisons. The upper bound is exclusive
                // because a float cannot hold 2147483647; the nearest value is 2147483648.
                Debug::LogError(t.name + "." + std::string(method) + ": the argument " + ToText(a.f) +
                                " does not fit a whole number (int).");
                return false;
            }
            // Cuts toward zero: 2.9 becomes 2 and -2.9 becomes -2.
            a = MethodArg::Int(static_cast<int>(a.f));
        } else if (mi->argKind == MethodArg::Kind::None) a = MethodArg::None();
        else {
            Debug::LogError(t.name + "." + std::string(method) + " called with an argument of the wrong kind.");
            return false;
        }
    }
    try {
        // The method may come from a base class, so the pointer is converted by the declaring
        // class's record, not by that of the object's own type.
        mi->invoke(owner->fromObject(target), a);
    } catch (const std::exception& e) {
        Debug::LogException(e);
    }
    // True means the method was found and called, even if it threw and the exception was logged.
    return true;
}

namespace detail {
// Works on the source text of the enumerator list and numbers members as C++ does: "A, B = 4, C"
// gives 0, 4 and 5.
EnumTable::EnumTable(const char* decl) {
    std::string s(decl);
    long long next = 0;
    size_t pos = 0;
    while (pos <= s.size()) {
        size_t comma = s.find(',', pos);
        std::string item = s.substr(pos, comma == std::string::npos ? std::string::npos : comma - pos);
        // Without a further comma, pos goes past the size and ends the loop.
        pos = comma == std::string::npos ? s.size() + 1 : comma + 1;
        size_t eq = item.find('=');
        std::string name = item.substr(0, eq);
        auto trim = [](std::string x) {
            size_t a = x.find_first_not_of(" \t\n");
            size_t b = x.find_last_not_of(" \t\n");
            return a == std::string::npos ? std::string() : x.substr(a, b - a + 1);
        };
        name = trim(name);
        // Skips the empty piece left by a trailing comma, without using up a value.
        if (name.empty()) continue;
        long long v = next;
        // Base 0 accepts decimal, 0x and octal forms. Only the leading number is read, so an
        // initialiser has to be a plain literal: 1 << 3 would be taken as 1.
        if (eq != std::string::npos) v = std::strtoll(trim(item.substr(eq + 1)).c_str(), nullptr, 0);
        names.push_back(name);
        values.push_back(v);
        next = v + 1;
    }
}
// When members share a value, the one declared first gives the name.
const std::string* EnumTable::NameOf(long long v) const {
    for (size_t i = 0; i < values.size(); ++i)
        if (values[i] == v) return &names[i];
    return nullptr;
}
// Matches the exact spelling, case included, and leaves v unchanged when the name is unknown.
bool EnumTable::ValueOf(std::string_view n, long long& v) const {
    for (size_t i = 0; i < names.size(); ++i)
        if (names[i] == n) { v = values[i]; return true; }
    return false;
}
}  // namespace detail

}  // namespace vb
