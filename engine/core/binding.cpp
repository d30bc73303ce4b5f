/*
 * Runs one stored call by method name, or nothing when its target is gone.
 */
#include "engine/core/binding.h"

namespace vb {
namespace detail {

void RunPersistentCall(const PersistentCall& call, const MethodArg* dynamicArg) {
    Object* t = call.target.get();
    if (!t) return;
    // A dynamic call raised without an argument falls back to the constant one.
    InvokeMethod(t, call.method, call.dynamic && dynamicArg ? *dynamicArg : call.arg);
}

}  // namespace detail
}  // namespace vb
