#pragma once

#include "host/sdk/index_lists.h"

#include <algorithm>

namespace host {

/// Elements 0 to count - 1, each alone at first. A set is known by its lowest element.
class DisjointSets {
public:
    explicit DisjointSets(int count) : parents(count) { std::iota(parents.begin(), parents.end(), 0); }

    int Find(int element)
    {
        while (parents[element] != element) {
            parents[element] = parents[parents[element]];
            element = parents[element];
        }
        return element;
    }

    void Join(int a, int b)
    {
        a = Find(a);
        b = Find(b);
        parents[std::max(a, b)] = std::min(a, b);
    }

    /// The sets in the order of their lowest elements, each ascending.
    sdk::IndexLists Lists()
    {
        std::vector<int> numbers(parents.size());
        int setCount = 0;
        for (int element = 0; element < sdk::CountOf(parents); ++element)
            numbers[element] = Find(element) == element ? setCount++ : numbers[Find(element)];
        sdk::IndexLists lists;
        lists.Build(setCount, [&](auto append) {
            for (int element = 0; element < sdk::CountOf(numbers); ++element)
                append(numbers[element], element);
        });
        return lists;
    }

private:
    std::vector<int> parents;
};

} // namespace host
