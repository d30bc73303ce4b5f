// Designer commands: public operations of a component called by name from a debug command line
// (for example a "command" event of an input script), never from game code.
//
//   "UI_TipsSystem.ResetAllTips"          the first component of that class in the loaded scenes
//   "GameManager.SetGridSize(2)"          with an argument: a number, true/false or "text"
//   "UI/Panel:Menu.ShowPanel(1)"          the component of that class on the object at that path
#pragma once
#include <string>
#include <string_view>

namespace vb {
namespace DebugCommand {
// Runs one command; false with `error` set when the target or method is not found or the call fails.
bool Run(std::string_view command, std::string& error);
}  // namespace DebugCommand
}  // namespace vb
