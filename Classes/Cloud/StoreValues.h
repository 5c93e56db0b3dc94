// A group's values by name, each as text, so that a test can compare the whole of a group with what a
// new process holds. Pointers count by their address; records, lists and containers by their contents.
#pragma once

#include "pf/Math.h"

#include <cstddef>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

class CPList;

namespace Cloud
{

class StoreValues
{
public:
    struct Value
    {
        std::string name;
        std::string text;
    };

    template <class T> void Add(const std::string& name, const T& value)
    {
        m_values.push_back({name, Text(value)});
    }
    // An array gives one value per entry, named name[i].
    template <class T, std::size_t N> void Add(const std::string& name, const T (&values)[N])
    {
        for (std::size_t i = 0; i < N; ++i)
            Add(name + "[" + std::to_string(i) + "]", values[i]);
    }
    // A record of plain data without padding, byte by byte.
    void AddBytes(const std::string& name, const void* data, std::size_t size);

    const std::vector<Value>& Values() const { return m_values; }

    static std::string Text(const std::string& value) { return "\"" + value + "\""; }
    static std::string Text(const pf::Float2& value);
    static std::string Text(const pf::Float3& value);
    static std::string Text(const pf::Ray3& value);
    // The data pointers of the list, in order.
    static std::string Text(const CPList& list);
    template <class T> static std::string Text(const T& value)
    {
        if constexpr (std::is_same_v<T, bool>)
            return value ? "true" : "false";
        else if constexpr (std::is_enum_v<T>)
            return Text(static_cast<std::underlying_type_t<T>>(value));
        else if constexpr (std::is_integral_v<T> && std::is_signed_v<T>)
            return std::to_string(static_cast<long long>(value));
        else if constexpr (std::is_integral_v<T>)
            return std::to_string(static_cast<unsigned long long>(value));
        else if constexpr (std::is_floating_point_v<T>)
            return Number(static_cast<double>(value));
        else if constexpr (std::is_pointer_v<T>)
            return Address(value);
        else if constexpr (IsPair<T>::value)
            return "(" + Text(value.first) + ", " + Text(value.second) + ")";
        else
        {
            // A container: its entries in order.
            std::string text = "{";
            for (const auto& entry : value)
                text += (text.size() > 1 ? ", " : "") + Text(entry);
            return text + "}";
        }
    }

private:
    template <class T> struct IsPair : std::false_type
    {
    };
    template <class A, class B> struct IsPair<std::pair<A, B>> : std::true_type
    {
    };

    // Enough digits to tell any two floats or doubles apart.
    static std::string Number(double value);
    static std::string Address(const volatile void* pointer);

    std::vector<Value> m_values;
};

} // namespace Cloud
