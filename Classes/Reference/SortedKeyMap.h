// The key map of a loaded table: keys in ascending order, each with one value, kept in one sorted
// array. A table maps every record once at load time and then only looks up, so one sort (none for a
// file already in key order) costs far less than a tree node per record.
#pragma once

#include <algorithm>
#include <utility>
#include <vector>

template <class K, class V> class SortedKeyMap
{
public:
    using value_type = std::pair<K, V>;
    using const_iterator = typename std::vector<value_type>::const_iterator;

    const_iterator begin() const { return m_entries.begin(); }
    const_iterator end() const { return m_entries.end(); }
    std::size_t size() const { return m_entries.size(); }
    bool empty() const { return m_entries.empty(); }

    void clear()
    {
        m_entries.clear();
        m_entries.shrink_to_fit();
    }

    const_iterator find(const K& key) const
    {
        auto it = std::lower_bound(m_entries.begin(), m_entries.end(), key, KeyBelow);
        return it != m_entries.end() && !(key < it->first) ? it : m_entries.end();
    }

    // Adds the key or gives it the new value. Keys arriving in ascending order are appended.
    void insert_or_assign(const K& key, V value)
    {
        if (m_entries.empty() || m_entries.back().first < key)
        {
            m_entries.emplace_back(key, std::move(value));
            return;
        }
        auto it = std::lower_bound(m_entries.begin(), m_entries.end(), key, KeyBelow);
        if (it != m_entries.end() && !(key < it->first))
            it->second = std::move(value);
        else
            m_entries.emplace(it, key, std::move(value));
    }

    // Adds a batch given in arrival order: where a key comes more than once, in the batch or
    // already in the map, the last arrival wins.
    void insert_or_assign_all(std::vector<value_type>&& batch)
    {
        if (!std::is_sorted(batch.begin(), batch.end(), EntryBelow))
            std::stable_sort(batch.begin(), batch.end(), EntryBelow);
        // Keep the last of each run of equal keys.
        std::size_t kept = 0;
        for (std::size_t i = 0; i < batch.size(); ++i)
        {
            if (i + 1 < batch.size() && !(batch[i].first < batch[i + 1].first))
                continue;
            if (kept != i)
                batch[kept] = std::move(batch[i]);
            ++kept;
        }
        batch.resize(kept);
        if (m_entries.empty())
        {
            m_entries = std::move(batch);
            return;
        }
        std::vector<value_type> merged;
        merged.reserve(m_entries.size() + batch.size());
        auto old = m_entries.begin();
        for (auto& entry : batch)
        {
            while (old != m_entries.end() && old->first < entry.first)
                merged.push_back(std::move(*old++));
            if (old != m_entries.end() && !(entry.first < old->first))
                ++old; // replaced by the newer arrival
            merged.push_back(std::move(entry));
        }
        merged.insert(merged.end(), std::make_move_iterator(old), std::make_move_iterator(m_entries.end()));
        m_entries = std::move(merged);
    }

private:
    static bool KeyBelow(const value_type& entry, const K& key) { return entry.first < key; }
    static bool EntryBelow(const value_type& a, const value_type& b) { return a.first < b.first; }

    std::vector<value_type> m_entries;
};
