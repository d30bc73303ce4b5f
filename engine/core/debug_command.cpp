/*
 * Turns a command line into one call on a live component. Run trims the text, cuts off a bracketed
 * argument and parses it, splits the rest into path, class and method, then searches the loaded
 * scenes for a matching component and invokes the method on it. Each stage that fails fills the
 * error text and returns false, so nothing is called unless every part resolved.
 */
#include "engine/core/debug_command.h"

#include <cctype>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>

#include "engine/core/format.h"
#include "engine/core/gameobject.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"

namespace vb {

namespace {
// Blank text succeeds and leaves `out` as the caller made it, so "Menu.Show()" and "Menu.Show"
// behave alike.
bool ParseArg(std::string_view text, MethodArg& out) {
    std::string t = Trim(text);
    if (t.empty()) return true;
    if (t == "true" || t == "false") {
        out = MethodArg::Bool(t == "true");
        return true;
    }
    // The size check keeps a lone quote from counting as both opening and closing. The text
    // between the outer quotes is taken as it stands, with no escapes.
    if (t.size() >= 2 && t.front() == '"' && t.back() == '"') {
        out = MethodArg::String(t.substr(1, t.size() - 2));
        return true;
    }
    char* end = nullptr;
    errno = 0;
    // Only a parse that uses up the whole text counts: "2.5" stops at the point and goes on to the
    // float branch.
    long long i = std::strtoll(t.c_str(), &end, 10);
    // A whole number beyond an int goes on as a float: a float parameter takes it, an int one refuses it.
    if (end && *end == '\0' && errno == 0 && i >= INT_MIN && i <= INT_MAX) {
        out = MethodArg::Int(static_cast<int>(i));
        return true;
    }
    errno = 0;
    float f = std::strtof(t.c_str(), &end);
    if (end && *end == '\0') {
        // ERANGE is also set for numbers too small for a float; those pass, and only overflow such
        // as 1e50 is refused.
        if (errno == ERANGE && std::isinf(f)) return false;  // beyond a float
        out = MethodArg::Float(f);
        return true;
    }
    return false;
}

bool IsIdentifier(std::string_view s) {
    if (s.empty()) return false;
    for (char ch : s)
        if (!(std::isalnum(static_cast<unsigned char>(ch)) || ch == '_')) return false;
    return true;
}

// Where the argument's '(' is: the first one that follows "Class.Method" (after the path's last ':'),
// so object names with brackets of their own ("Bomb(Clone):Bomb.ActivateEngine(0)") stay in the path.
size_t ArgumentOpen(const std::string& c) {
    // With "Bomb(Clone):Bomb.ActivateEngine(0)" the first bracket has the head "Bomb", which has
    // no dot; the second has "Bomb.ActivateEngine" and is chosen.
    for (size_t p = c.find('('); p != std::string::npos; p = c.find('(', p + 1)) {
        size_t colon = c.rfind(':', p);
        std::string head = Trim(std::string_view(c).substr(colon == std::string::npos ? 0 : colon + 1,
                                                           p - (colon == std::string::npos ? 0 : colon + 1)));
        size_t dot = head.find('.');
        if (dot != std::string::npos && IsIdentifier(std::string_view(head).substr(0, dot)) &&
            IsIdentifier(std::string_view(head).substr(dot + 1)))
            return p;
    }
    return c.find('(');
}
}  // namespace

bool DebugCommand::Run(std::string_view command, std::string& error) {
    std::string c = Trim(command);
    MethodArg arg;
    size_t open = ArgumentOpen(c);
    if (open != std::string::npos) {
        if (c.back() != ')') {
            error = "'" + c + "': the argument needs a closing ')'";
            return false;
        }
        if (!ParseArg(std::string_view(c).substr(open + 1, c.size() - open - 2), arg)) {
            error = "'" + c + "': the argument must be a number of float range, true, false or \"text\"";
            return false;
        }
        c = c.substr(0, open);
    }
    // The argument is already cut off, so the point in "SetSpeed(2.5)" cannot be taken for the one
    // before the method.
    size_t dot = c.rfind('.');
    if (dot == std::string::npos || dot == 0 || dot + 1 == c.size()) {
        error = "'" + c + "': expected Class.Method or path:Class.Method";
        return false;
    }
    std::string target = c.substr(0, dot), method = c.substr(dot + 1);
    std::string path, cls = target;
    if (size_t colon = target.rfind(':'); colon != std::string::npos) {
        path = target.substr(0, colon);
        cls = target.substr(colon + 1);
    }
    const TypeInfo* type = TypeRegistry::Find(cls);
    if (!type || !type->isComponent) {
        error = "no component class named '" + cls + "'";
        return false;
    }
    Component* found = nullptr;
    SceneManager::ForEachObject(true, [&](GameObject* g) {
        // The walk runs on after a match, so this test is what keeps the first one. IsA also
        // accepts classes derived from the named one.
        if (found || (!path.empty() && g->GetPath() != path)) return;
        for (Component* comp : g->components())
            if (comp->GetType().IsA(*type)) { found = comp; return; }
    });
    if (!found) {
        error = "no " + cls + (path.empty() ? std::string(" in the loaded scenes") : " on '" + path + "'");
        return false;
    }
    if (!found->GetType().FindMethod(method)) {
        error = cls + " has no callable method '" + method + "'";
        return false;
    }
    Debug::Log("[Command] " + std::string(command));
    if (!InvokeMethod(found, method, arg)) {
        error = "'" + std::string(command) + "' could not be called with that argument";
        return false;
    }
    return true;
}

}  // namespace vb
