/*
 * Passes listener failures to the engine's reporter, which keeps event.h from including engine.h.
 */
#include "engine/core/event.h"

#include "engine/core/engine.h"

namespace vb {

namespace detail {
void ReportListenerException(const std::exception* e) { Engine::ReportException(e, "event listener"); }
}  // namespace detail

}  // namespace vb
