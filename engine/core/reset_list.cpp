#include "engine/core/reset_list.h"

#include <vector>

namespace vb {

namespace {
// Filled by static initialisers of other files, so it is made on first use.
std::vector<std::function<void()>>& Entries() {
    static std::vector<std::function<void()>> entries;
    return entries;
}
}  // namespace

void ResetList::Add(std::function<void()> reset) { Entries().push_back(std::move(reset)); }

void ResetList::ResetAll() {
    for (const auto& reset : Entries()) reset();
}

}  // namespace vb
