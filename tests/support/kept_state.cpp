/*
 * Collects the registered savers in one process-wide list, runs them on request, and bundles their
 * answers into one call that restores everything.
 */
#include "support/kept_state.h"

namespace support {
namespace {

std::vector<SaveState>& Savers() {
    // Built on first use, so static initialisers in other files can register in whatever order
    // they run.
    static std::vector<SaveState> savers;
    return savers;
}

}  // namespace

bool KeepAroundEachTest(SaveState save) {
    Savers().push_back(std::move(save));
    return true;
}

bool TidyAfterEachTest(std::function<void()> tidy) {
    // Saving does nothing here but hand back `tidy` as the restorer.
    return KeepAroundEachTest([tidy = std::move(tidy)] { return tidy; });
}

std::function<void()> SaveKeptState() {
    std::vector<std::function<void()>> restorers;
    for (const SaveState& save : Savers()) restorers.push_back(save());
    return [restorers = std::move(restorers)] {
        for (auto restore = restorers.rbegin(); restore != restorers.rend(); ++restore) (*restore)();
    };
}

}  // namespace support
