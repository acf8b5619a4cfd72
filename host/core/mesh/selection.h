/*
 * Stores a set of element indices as flags with a running count, and reads it back as runs that
 * even a const call may rebuild.
 */
#pragma once

#include "host/sdk/mesh.h"

#include <cstdint>

namespace host {

class Selection final : public sdk::BaseSelect {
public:
    void Select(int element) override;
    void SelectAll(int first, int end) override;
    void DeselectAll() override;
    bool IsSelected(int element) const override;
    int GetCount() const override { return count; }
    bool GetRange(int segment, int limit, int* first, int* last) const override;
    void CopyTo(sdk::BaseSelect* target) const override;
    sdk::BaseSelect* GetClone() const override;

private:
    // Both ends are inclusive, so element 4 alone is {4, 4}.
    struct Run {
        int first = 0;
        int last = 0;
    };

    const std::vector<Run>& Runs() const;

    std::vector<std::uint8_t> flags;
    // Equals the number of nonzero entries in `flags`, whose length may run past the last selected
    // element.
    int count = 0;
    mutable std::vector<Run> runs; ///< Derived from `flags` on demand; empty when out of date.
};

} // namespace host
