// Texts, paths, keyed values and the owners of host objects.
#pragma once

#include <algorithm>
#include <climits>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace sdk {

/// UTF-8 text.
using String = std::string;

inline String LongToString(int value)
{
    return std::to_string(value);
}

/// Truncates toward zero. What lies beyond int's range gives the nearest limit, NaN the lowest.
constexpr int ToInt(double value)
{
    if (value >= INT_MAX)
        return INT_MAX;
    return value > INT_MIN ? static_cast<int>(value) : INT_MIN;
}

class Filename {
public:
    Filename() = default;
    explicit Filename(String text) : path(std::move(text)) {}

    const String& GetString() const { return path; }

    /// The folder that holds this file.
    Filename GetDirectory() const
    {
        const auto separator = path.find_last_of("/\\");
        return Filename(separator == String::npos ? "." : path.substr(0, separator));
    }

    /// Joins a folder and a name.
    Filename operator+(const Filename& name) const { return Filename(path + '/' + name.path); }

private:
    String path;
};

/// A message or a set of settings: an id and a few numbers under integer keys.
class BaseContainer {
public:
    BaseContainer() = default;
    explicit BaseContainer(int containerId) : id(containerId) {}

    int GetId() const { return id; }

    double GetReal(int key, double preset = 0.0) const
    {
        for (const auto& [entryKey, value] : entries)
            if (entryKey == key)
                return value;
        return preset;
    }
    int GetLong(int key, int preset = 0) const { return ToInt(GetReal(key, preset)); }
    bool GetBool(int key) const { return GetReal(key) != 0.0; }

    void SetReal(int key, double value)
    {
        std::erase_if(entries, [key](const auto& entry) { return entry.first == key; });
        entries.emplace_back(key, value);
    }
    void SetLong(int key, int value) { SetReal(key, value); }
    void SetBool(int key, bool value) { SetReal(key, value ? 1.0 : 0.0); }

private:
    int id = 0;
    std::vector<std::pair<int, double>> entries;
};

/// The base of everything that is reached by pointer across the module's boundary. The destructor
/// is virtual, so memory always goes back to the side that allocated it.
class Interface {
public:
    Interface() = default;
    Interface(const Interface&) = delete;
    Interface& operator=(const Interface&) = delete;
    virtual ~Interface() = default;
};

/// Gives a host object's class the `Free` that pairs with its `Alloc`.
template <class T>
struct Freeable {
    /// Frees the object, if any, and clears the pointer.
    static void Free(T*& object) { delete std::exchange(object, nullptr); }
};

struct FreeObject {
    template <class T>
    void operator()(T* object) const
    {
        T::Free(object);
    }
};

/// Owns a host object and frees it at the end of its scope.
template <class T>
using Owned = std::unique_ptr<T, FreeObject>;

/// An owner that allocates its object as well.
template <class T>
class AutoAlloc : public Owned<T> {
public:
    AutoAlloc() : Owned<T>(T::Alloc()) {}
};

} // namespace sdk
