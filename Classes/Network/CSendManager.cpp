#include "Network/CSendManager.h"

CSendManager::CSendManager()
{
    Initialize();
}

void CSendManager::Initialize()
{
    std::memset(m_data, 0, sizeof m_data);
    m_ulLength = 0;
    m_bOverflow = false;
}

void CSendManager::ResetBuffer()
{
    Initialize();
}

bool CSendManager::Refuse()
{
    m_bOverflow = true;
    return false;
}

bool CSendManager::Fits(const void* data, int count)
{
    if (count < 0 || (count > 0 && data == nullptr))
        return Refuse();
    if (m_ulLength + static_cast<std::uint64_t>(count) > kCapacity)
        return Refuse();
    return true;
}

bool CSendManager::Add(const void* data, int count)
{
    if (!Fits(data, count))
        return false;
    if (count > 0)
        std::memcpy(m_data + m_ulLength, data, static_cast<std::size_t>(count));
    m_ulLength += static_cast<std::uint64_t>(count);
    return true;
}

bool CSendManager::Add(const char16_t* text, int units)
{
    if (units < 0 || units > static_cast<int>(kCapacity))
        return Refuse();
    return Add(static_cast<const void*>(text), units * 2);
}

bool CSendManager::AddToHead(const void* data, int count)
{
    if (!Fits(data, count))
        return false;
    if (count > 0)
    {
        std::memmove(m_data + count, m_data, static_cast<std::size_t>(m_ulLength));
        std::memcpy(m_data, data, static_cast<std::size_t>(count));
    }
    m_ulLength += static_cast<std::uint64_t>(count);
    return true;
}

bool CSendManager::AddToHead(const char16_t* text, int units)
{
    if (units < 0 || units > static_cast<int>(kCapacity))
        return Refuse();
    return AddToHead(static_cast<const void*>(text), units * 2);
}
