#include "host/core/mesh/weld.h"
#include "host/core/obj/obj_file.h"
#include "host/core/obj/obj_scanner.h"
#include "host/sdk/index_lists.h"
#include "host/sdk/mesh.h"

#include <array>
#include <tuple>

namespace host {
namespace {

using namespace sdk;

/// The polygons' slots, by `cornerIndex`, beside the file's corners that they came from.
class Slots {
public:
    Slots(const ObjFile& objFile, std::span<const UVWStruct> records) : file(objFile), uvw(records) {}

    int Count() const { return CORNER_SLOTS * CountOf(uvw); }

    const ObjFile::Corner& Corner(int slot) const { return file.corners[Entry(slot)]; }

    const ObjFile::Texture& Texture(int slot) const { return file.textures[Corner(slot).texture]; }

    const LVector& Uv(int slot) const
    {
        // Edits leave the d of a triangle behind, so where d only repeated c it follows c.
        const bool repeatsC = slot % CORNER_SLOTS == 3 && file.Coincide(Entry(slot), Entry(slot - 1));
        return uvw[slot / CORNER_SLOTS][repeatsC ? 2 : slot % CORNER_SLOTS];
    }

    bool IsTouched(int slot) const { return Uv(slot) != Texture(slot).HostUv(); }

    bool AnyTouched() const
    {
        for (int slot = 0; slot < Count(); ++slot)
            if (IsTouched(slot))
                return true;
        return false;
    }

    /// The value for the file. A v that was not edited comes back without the rounding of 1 - v.
    LVector FileValue(int slot) const
    {
        const LVector& uv = Uv(slot);
        const ObjFile::Texture& old = Texture(slot);
        return {uv.x, uv.y == old.HostUv().y ? old.value.y : 1.0 - uv.y, old.value.z};
    }

private:
    int Entry(int slot) const { return file.polygonCorners[slot / CORNER_SLOTS][slot % CORNER_SLOTS]; }

    const ObjFile& file;
    std::span<const UVWStruct> uvw;
};

/// The groups of slots that are to share a `vt` line: the corners of one point that lie together. They
/// stay apart if their third values differ, or if the file had them together and yet on different lines,
/// which marks a seam.
class Grouping {
public:
    explicit Grouping(const Slots& slots)
        : groupOfSlot(GroupCorners(
              slots.Count(), [&](int slot) { return std::pair(slots.Corner(slot).point, slots.Uv(slot)); })),
          count(*std::max_element(groupOfSlot.begin(), groupOfSlot.end()) + 1)
    {
        if (const std::vector<char> isMixed = FindMixedGroups(slots); std::ranges::count(isMixed, 1) > 0)
            DivideGroups(slots, isMixed);
    }

    int Count() const { return count; }
    int Of(int slot) const { return groupOfSlot[slot]; }

private:
    /// What the file had for one slot of a group.
    struct Member {
        double third = 0.0;
        int origin = 0; ///< Equal for those that lay together.
        int line = 0;
        int slot = 0;

        bool operator<(const Member& other) const
        {
            return std::tie(third, origin, line) < std::tie(other.third, other.origin, other.line);
        }
    };

    /// Only a group that comes from more than one line can need dividing.
    std::vector<char> FindMixedGroups(const Slots& slots) const
    {
        std::vector<int> lastLine(count, NO_INDEX);
        std::vector<char> isMixed(count);
        for (int slot = 0; slot < slots.Count(); ++slot) {
            const int line = slots.Corner(slot).texture;
            if (const int last = std::exchange(lastLine[Of(slot)], line); last != NO_INDEX && last != line)
                isMixed[Of(slot)] = 1;
        }
        return isMixed;
    }

    void DivideGroups(const Slots& slots, const std::vector<char>& isMixed)
    {
        std::vector<int> mixed;
        for (int slot = 0; slot < slots.Count(); ++slot)
            if (isMixed[Of(slot)])
                mixed.push_back(slot);
        const std::vector<int> origins = GroupCorners(
            CountOf(mixed), [&](int i) { return std::pair(Of(mixed[i]), slots.Texture(mixed[i]).HostUv()); });
        IndexLists byGroup;
        byGroup.Build(count, [&](auto append) {
            for (int i = 0; i < CountOf(mixed); ++i)
                append(Of(mixed[i]), i);
        });
        std::vector<Member> members;
        for (int group = 0; group < byGroup.Count(); ++group) {
            members.clear();
            for (const int i : byGroup[group]) {
                const int slot = mixed[i];
                members.push_back(
                    {slots.Texture(slot).value.z, origins[i], slots.Corner(slot).texture, slot});
            }
            std::sort(members.begin(), members.end());
            Divide(members);
        }
    }

    /// For each third value, the n-th new group takes the n-th line of every origin.
    void Divide(std::span<const Member> sorted)
    {
        int firstGroup = 0;
        int group = 0;
        const Member* previous = nullptr;
        for (const Member& member : sorted) {
            if (!previous || member.third != previous->third)
                group = firstGroup = count;
            else if (member.origin != previous->origin)
                group = firstGroup;
            else if (member.line != previous->line)
                ++group;
            groupOfSlot[member.slot] = group;
            count = std::max(count, group + 1);
            previous = &member;
        }
    }

    std::vector<int> groupOfSlot;
    int count;
};

/// A `vt` line of the output.
struct Line {
    LVector value;
    int model = NO_INDEX; ///< The old line whose wording it takes over; NO_INDEX while nothing uses it.
    int place = 0;        ///< The old line that it replaces or, if it is a new one, follows.
};

/// Decides which `vt` lines the output has and which of them each slot uses. The first lines are the
/// file's own: a group of corners takes its old line over where it can, so that few faces change.
class LinePlan {
public:
    LinePlan(const ObjFile& objFile, const Slots& allSlots)
        : file(objFile), slots(allSlots), grouping(allSlots), groups(grouping.Count())
    {
        lines.resize(file.textures.size());
        lineOfSlot.assign(slots.Count(), NO_INDEX);
        KeepLinesOfOtherElements();
        KeepLinesOfUntouchedCorners();
        for (const ObjFile::Element& element : file.elements)
            for (int slot = cornerIndex(element.firstPolygon, 0);
                 slot < cornerIndex(element.firstPolygon + element.polygonCount, 0); ++slot)
                if (lineOfSlot[slot] == NO_INDEX)
                    lineOfSlot[slot] = LineOfGroup(slot, element);
    }

    std::vector<Line> lines;
    std::vector<int> lineOfSlot;

private:
    struct Group {
        bool seen = false;
        int untouchedSlot = NO_INDEX; ///< Its first, whose exact value the whole group takes.
        int line = NO_INDEX;
    };

    int Keep(int texture)
    {
        lines[texture] = {file.textures[texture].value, texture, texture};
        return texture;
    }

    void KeepLinesOfOtherElements()
    {
        for (const ObjFile::Element& element : file.elements)
            for (int i = 0; element.polygonCount == 0 && i < element.cornerCount; ++i)
                if (const int texture = file.corners[element.firstCorner + i].texture; texture != NO_INDEX)
                    Keep(texture);
    }

    void KeepLinesOfUntouchedCorners()
    {
        for (int slot = 0; slot < slots.Count(); ++slot) {
            Group& group = groups[grouping.Of(slot)];
            const bool first = !std::exchange(group.seen, true);
            if (slots.IsTouched(slot))
                continue;
            if (group.untouchedSlot == NO_INDEX)
                group.untouchedSlot = slot;
            // Only the line of a group's first corner is sure to stand above all of the group's faces.
            if (first)
                group.line = Keep(slots.Corner(slot).texture);
            else if (slots.Texture(slot).value != slots.Texture(group.untouchedSlot).value)
                lineOfSlot[slot] = Keep(slots.Corner(slot).texture);
        }
    }

    int LineOfGroup(int slot, const ObjFile::Element& element)
    {
        Group& group = groups[grouping.Of(slot)];
        if (group.line != NO_INDEX)
            return group.line;
        const int old = slots.Corner(slot).texture;
        const int leader = group.untouchedSlot == NO_INDEX ? slot : group.untouchedSlot;
        Line line{slots.FileValue(leader), slots.Corner(leader).texture, old};
        if (lines[old].model == NO_INDEX)
            lines[old] = line;
        if (lines[old].value == line.value)
            return group.line = old;
        line.place = std::max(old, element.texturesBefore - 1);
        lines.push_back(line);
        return group.line = CountOf(lines) - 1;
    }

    const ObjFile& file;
    const Slots& slots;
    Grouping grouping;
    std::vector<Group> groups;
};

/// Copies the text, and rewrites on the way the statements that the plan changes.
class ObjWriter {
public:
    ObjWriter(const ObjFile& objFile, const LinePlan& linePlan, const TextSink& target)
        : file(objFile), sink(target), text(objFile.text), plan(linePlan),
          numbers(linePlan.lines.size(), NO_INDEX)
    {
        ObjScanner firstLine(text, 0);
        firstLine.NextLine();
        const std::string_view line = text.substr(0, firstLine.Offset());
        lineEnd = line.ends_with("\r\n") ? "\r\n" : line.ends_with('\r') ? "\r" : "\n";

        linesAt.Build(CountOf(file.textures), [&](auto append) {
            for (int i = 0; i < CountOf(plan.lines); ++i)
                if (plan.lines[i].model != NO_INDEX)
                    append(plan.lines[i].place, i);
        });
        int count = 0;
        for (int place = 0; place < linesAt.Count(); ++place)
            for (const int i : linesAt[place])
                numbers[i] = count++;
    }

    void Write()
    {
        int texture = 0;
        for (const ObjFile::Element& element : file.elements) {
            while (texture < element.texturesBefore)
                WriteTextures(texture++);
            WriteElement(element);
        }
        while (texture < CountOf(file.textures))
            WriteTextures(texture++);
        CopyUpTo(text.size());
        sink(out);
    }

private:
    std::size_t OffsetOf(std::string_view word) const { return word.data() - text.data(); }

    void CopyUpTo(std::size_t offset)
    {
        constexpr std::size_t PIECE_SIZE = 1 << 20;
        if (out.size() > PIECE_SIZE && offset > copied) {
            sink(out);
            out.clear();
        }
        out += text.substr(copied, offset - copied);
        copied = offset;
    }

    /// Leaves a word of the text out, for the caller to write another.
    void Drop(std::string_view word)
    {
        CopyUpTo(OffsetOf(word));
        copied += word.size();
    }

    void EndLine()
    {
        if (!out.empty() && !ObjScanner::IsLineEnd(out.back()))
            out += lineEnd;
    }

    /// Writes the lines that stand where one old line stood.
    void WriteTextures(int place)
    {
        ObjScanner scanner(text, file.textures[place].offset);
        CopyUpTo(scanner.Offset());
        scanner.NextStatement();
        for (const int line : linesAt[place]) {
            if (line != linesAt[place].front())
                EndLine();
            WriteTexture(plan.lines[line]);
            ++linesWritten;
        }
        copied = scanner.Offset();
        if (copied < text.size() && !linesAt[place].empty())
            EndLine();
    }

    /// Copies the line's model with only its u and v changed, and only if they differ.
    void WriteTexture(const Line& line)
    {
        const ObjFile::Texture& model = file.textures[line.model];
        const std::array old{model.value.x, model.value.y};
        const std::array values{line.value.x, line.value.y};
        ObjScanner scanner(text, model.offset);
        copied = model.offset;
        std::string_view last = scanner.Word();
        for (int i = 0; i < CountOf(values); ++i) {
            const std::string_view word = scanner.Word();
            if (!word.empty()) {
                last = word;
                if (values[i] == old[i])
                    continue;
                Drop(word);
            } else {
                CopyUpTo(OffsetOf(last) + last.size());
                out += ' ';
            }
            AppendReal(out, values[i]);
        }
        scanner.NextStatement();
        CopyUpTo(scanner.Offset());
    }

    int NumberOfSlot(int polygon, int slot) const
    {
        return numbers[plan.lineOfSlot[cornerIndex(polygon, slot)]];
    }

    /// Fills `cornerNumbers`. False when the pieces of a split face disagree.
    bool NumberCorners(const ObjFile::Element& element)
    {
        cornerNumbers.assign(element.cornerCount, NO_INDEX);
        for (int i = 0; element.polygonCount == 0 && i < element.cornerCount; ++i)
            if (const int texture = file.corners[element.firstCorner + i].texture; texture != NO_INDEX)
                cornerNumbers[i] = numbers[texture];
        for (int polygon = element.firstPolygon; polygon < element.firstPolygon + element.polygonCount;
             ++polygon) {
            const CPolygon& corners = file.polygonCorners[polygon];
            for (int slot = 0; slot < corners.CornerCount(); ++slot) {
                int& number = cornerNumbers[corners[slot] - element.firstCorner];
                if (number != NO_INDEX && number != NumberOfSlot(polygon, slot))
                    return false;
                number = NumberOfSlot(polygon, slot);
            }
        }
        return true;
    }

    bool KeepsItsIndices(const ObjFile::Element& element) const
    {
        return linesWritten == element.texturesBefore &&
               std::equal(cornerNumbers.begin(), cornerNumbers.end(),
                          file.corners.begin() + element.firstCorner,
                          [](int number, const ObjFile::Corner& corner) { return number == corner.texture; });
    }

    /// Copies the text up to the end of a corner's word, with a `vt` index of the same style.
    void WriteCorner(std::string_view word, int number)
    {
        const std::string_view index = ObjReference(word).texture;
        if (!index.empty()) {
            Drop(index);
            const bool relative = index.front() == '-' && number < linesWritten;
            out += std::to_string(relative ? number - linesWritten : number + 1);
        }
        CopyUpTo(OffsetOf(word) + word.size());
    }

    void WriteElement(const ObjFile::Element& element)
    {
        const bool whole = NumberCorners(element);
        if (whole && KeepsItsIndices(element))
            return;
        ObjScanner scanner(text, element.offset);
        for (int skipped = NumbersBeforeCorners(scanner.Word()).value_or(0); skipped > 0; --skipped)
            scanner.Word();
        words.resize(element.cornerCount);
        std::generate(words.begin(), words.end(), [&] { return scanner.Word(); });
        if (!whole) {
            WritePieces(element);
            return;
        }
        for (int i = 0; i < element.cornerCount; ++i)
            WriteCorner(words[i], cornerNumbers[i]);
    }

    /// Writes a split face that an edit has parted as the triangles that it now is.
    void WritePieces(const ObjFile::Element& face)
    {
        CopyUpTo(face.offset);
        for (int polygon = face.firstPolygon; polygon < face.firstPolygon + face.polygonCount; ++polygon) {
            if (polygon != face.firstPolygon)
                EndLine();
            out += 'f';
            for (const int slot : {0, 2, 1}) {
                const std::string_view word = words[file.polygonCorners[polygon][slot] - face.firstCorner];
                out += ' ';
                copied = OffsetOf(word);
                WriteCorner(word, NumberOfSlot(polygon, slot));
            }
        }
        copied = OffsetOf(words.back()) + words.back().size();
    }

    const ObjFile& file;
    const TextSink& sink;
    std::string_view text;
    const LinePlan& plan;
    std::string_view lineEnd;
    IndexLists linesAt;       ///< For each old line, the plan's lines that stand in its place.
    std::vector<int> numbers; ///< For each of the plan's lines, its index in the output.

    std::string out;        ///< What the sink has not had yet, the last character written included.
    std::size_t copied = 0; ///< The offset in the text from which copying goes on.
    int linesWritten = 0;
    std::vector<int> cornerNumbers;
    std::vector<std::string_view> words;
};

} // namespace

void WriteObj(const ObjFile& file, std::span<const UVWStruct> uvw, const TextSink& sink)
{
    const Slots slots(file, uvw);
    if (!slots.AnyTouched()) {
        sink(file.text);
        return;
    }
    const LinePlan plan(file, slots);
    ObjWriter(file, plan, sink).Write();
}

} // namespace host
