// Many short lists of indices in two flat arrays.
#pragma once

#include <numeric>
#include <span>
#include <vector>

namespace sdk {

class IndexLists {
public:
    /// Replaces the contents with `listCount` lists. `produce(append)` runs twice, to count and to
    /// fill, and must make the same `append(list, value)` calls both times. Lists keep that order.
    template <class Producer>
    void Build(int listCount, Producer produce)
    {
        // Counted two places up, so that after the sum ends[list + 1] is where the list begins and
        // after the filling where it ends.
        ends.assign(listCount + 2, 0);
        produce([this](int list, int /*value*/) { ++ends[list + 2]; });
        std::partial_sum(ends.begin(), ends.end(), ends.begin());
        values.resize(ends.back());
        produce([this](int list, int value) { values[ends[list + 1]++] = value; });
        ends.pop_back();
    }

    int Count() const { return ends.empty() ? 0 : static_cast<int>(ends.size()) - 1; }

    std::span<const int> operator[](int list) const
    {
        return {values.data() + ends[list], values.data() + ends[list + 1]};
    }

private:
    std::vector<int> ends;
    std::vector<int> values;
};

/// The size of a container as the int that the host's calls count in.
template <class Container>
int CountOf(const Container& container)
{
    return static_cast<int>(std::size(container));
}

} // namespace sdk
