// Lookup by name in the record lists of a model, shared by the model's own files.
#pragma once

#include <string>
#include <vector>

namespace pf
{

// The first record of that name; none when absent.
template <class Record> const Record* FindByName(const std::vector<Record>& records, const std::string& name)
{
    for (const Record& r : records)
        if (r.name == name)
            return &r;
    return nullptr;
}

} // namespace pf
