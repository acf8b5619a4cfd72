/*
 * Keeps one flag per element and derives from the flags a list of unbroken runs, through which
 * ranges are read and selections copied. Changing the flags clears that list, and the next reader
 * rebuilds it.
 */
#include "host/core/mesh/selection.h"

#include "host/sdk/index_lists.h"

namespace host {

using sdk::CountOf;

void Selection::Select(int element)
{
    // A repeated element must stop here, or `count` would exceed the number of set flags.
    if (element < 0 || IsSelected(element))
        return;
    // At least doubles, so that selecting in ascending order seldom reallocates: 8 flags grow to
    // 16 for element 8, but to 41 for element 40.
    if (element >= CountOf(flags))
        flags.resize(std::max(static_cast<std::size_t>(element) + 1, 2 * flags.size()));
    flags[element] = 1;
    ++count;
    runs.clear();
}

void Selection::SelectAll(int first, int end)
{
    for (int element = first; element < end; ++element)
        Select(element);
}

void Selection::DeselectAll()
{
    flags.clear();
    count = 0;
    runs.clear();
}

bool Selection::IsSelected(int element) const
{
    return element >= 0 && element < CountOf(flags) && flags[element] != 0;
}

const std::vector<Selection::Run>& Selection::Runs() const
{
    if (!runs.empty())
        return runs;
    // Flags 0 1 1 0 1 give the runs 1 to 2 and 4 to 4.
    for (auto begin = std::find(flags.begin(), flags.end(), 1); begin != flags.end();) {
        const auto end = std::find(begin, flags.end(), 0);
        runs.push_back({static_cast<int>(begin - flags.begin()), static_cast<int>(end - flags.begin()) - 1});
        begin = std::find(end, flags.end(), 1);
    }
    return runs;
}

bool Selection::GetRange(int segment, int limit, int* first, int* last) const
{
    const std::vector<Run>& all = Runs();
    // Runs ascend, so once one starts at `limit` or beyond, the later ones do too. A run from 4 to
    // 9 under limit 6 is cut to 4 to 5.
    if (segment < 0 || segment >= CountOf(all) || all[segment].first >= limit)
        return false;
    *first = all[segment].first;
    *last = std::min(all[segment].last, limit - 1);
    return true;
}

void Selection::CopyTo(sdk::BaseSelect* target) const
{
    // Clearing the target would otherwise wipe the source before it is read.
    if (target == this)
        return;
    target->DeselectAll();
    for (const Run& run : Runs())
        target->SelectAll(run.first, run.last + 1);
}

sdk::BaseSelect* Selection::GetClone() const
{
    auto clone = std::make_unique<Selection>();
    CopyTo(clone.get());
    return clone.release();
}

} // namespace host
