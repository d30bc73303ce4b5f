// Log lines with levels, and a listener hook that receives every line with its stack text and type.
// A listener that logs while it is being called does not receive its own lines again.
#pragma once
#include <exception>
#include <string>
#include <string_view>

#include "engine/core/event.h"
#include "engine/core/format.h"

namespace vb {

// The order of the 2D engine's log types.
VB_ENUM(LogType, Error, Assert, Warning, Log, Exception)

namespace Debug {
void Log(std::string_view text);
void LogWarning(std::string_view text);
void LogError(std::string_view text);
void LogException(const std::exception& e);
void LogException(std::string_view text);
void LogAssertion(std::string_view text);
void Write(LogType type, std::string_view text, std::string_view stack = {});

template <class... A> void Log(std::string_view fmt, const A&... a) { Log(std::string_view(Format(fmt, a...))); }
template <class... A> void LogWarning(std::string_view fmt, const A&... a) { LogWarning(std::string_view(Format(fmt, a...))); }
template <class... A> void LogError(std::string_view fmt, const A&... a) { LogError(std::string_view(Format(fmt, a...))); }

// (text, stack trace, type) for every line.
Event<const std::string&, const std::string&, LogType>& logMessageReceived();

// Where lines go besides the listeners: stderr by default; quiet drops Log-level lines.
void SetQuiet(bool quiet);
}  // namespace Debug

}  // namespace vb
