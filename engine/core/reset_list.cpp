#include "engine/core/reset_list.h"

namespace vb {

namespace {
struct Entry {
    std::string name;
    std::function<void()> reset;
};
// Filled by static initialisers of other files, so it is made on first use.
std::vector<Entry>& Entries() {
    static std::vector<Entry> entries;
    return entries;
}
}  // namespace

void ResetList::Add(std::string name, std::function<void()> reset) {
    Entries().push_back({std::move(name), std::move(reset)});
}

void ResetList::ResetAll() {
    for (const Entry& e : Entries()) e.reset();
}

std::vector<std::string> ResetList::Names() {
    std::vector<std::string> names;
    for (const Entry& e : Entries()) names.push_back(e.name);
    return names;
}

}  // namespace vb
