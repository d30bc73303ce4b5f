// Log lines: stderr (with a level prefix) and the logMessageReceived listeners.
// Lines logged while the listeners are being called (by a listener, or by the report of a listener's
// exception) go to stderr only: no listener receives a line caused by its own dispatch.
#include "engine/core/log.h"

#include <cxxabi.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <typeinfo>

namespace vb {

namespace {

// Relaxed loads and stores are enough, since the flag guards no other data; a line logged while it
// flips may go either way.
std::atomic<bool> g_quiet{false};
std::mutex g_stderrMutex;
// Kept per thread, so a listener running on one thread does not stop lines of another thread from
// reaching the listeners.
thread_local int t_dispatchDepth = 0;

const char* Prefix(LogType t) {
    switch (t) {
        case LogType::Error: return "[Error] ";
        case LogType::Assert: return "[Assert] ";
        case LogType::Warning: return "[Warning] ";
        case LogType::Log: return "[Log] ";
        case LogType::Exception: return "[Exception] ";
    }
    // Reached when the value matches no enumerator, such as one cast from an integer.
    return "[Log] ";
}

void ToStderr(LogType type, std::string_view text, std::string_view stack) {
    if (type == LogType::Log && g_quiet.load(std::memory_order_relaxed)) return;
    std::string line = Prefix(type);
    line.append(text);
    line += '\n';
    if (!stack.empty()) {
        line.append(stack);
        if (stack.back() != '\n') line += '\n';
    }
    // The whole line is built before the lock and written in one call, so lines from different
    // threads do not mix.
    std::lock_guard<std::mutex> lock(g_stderrMutex);
    std::fwrite(line.data(), 1, line.size(), stderr);
    std::fflush(stderr);
}

std::string TypeName(const std::type_info& t) {
    int status = 0;
    // __cxa_demangle allocates its result with malloc, hence std::free as the deleter. On failure
    // the raw type name is used.
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(t.name(), nullptr, nullptr, &status), std::free);
    return status == 0 && name ? std::string(name.get()) : std::string(t.name());
}

}  // namespace

namespace Debug {

// Built on first call, so code that runs during static initialisation can already subscribe or
// log.
Event<const std::string&, const std::string&, LogType>& logMessageReceived() {
    static Event<const std::string&, const std::string&, LogType> e;
    return e;
}

void SetQuiet(bool quiet) { g_quiet.store(quiet, std::memory_order_relaxed); }

void Write(LogType type, std::string_view text, std::string_view stack) {
    ToStderr(type, text, stack);
    if (t_dispatchDepth > 0) return;
    auto& ev = logMessageReceived();
    if (ev.empty()) return;
    ++t_dispatchDepth;
    // The destructor lowers the depth even if Raise or a string copy throws; otherwise this
    // thread's later lines would stay on stderr.
    struct Leave {
        ~Leave() { --t_dispatchDepth; }
    } leave;
    const std::string t(text), s(stack);
    ev.Raise(t, s, type);
}

void Log(std::string_view text) { Write(LogType::Log, text); }
void LogWarning(std::string_view text) { Write(LogType::Warning, text); }
void LogError(std::string_view text) { Write(LogType::Error, text); }
void LogAssertion(std::string_view text) { Write(LogType::Assert, text); }
void LogException(std::string_view text) { Write(LogType::Exception, text); }
void LogException(const std::exception& e) {
    // std::exception is polymorphic, so typeid gives the thrown object's own type, not the base.
    std::string text = TypeName(typeid(e));
    text += ": ";
    text += e.what();
    Write(LogType::Exception, text);
}

}  // namespace Debug

}  // namespace vb
