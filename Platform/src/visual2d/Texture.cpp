#include "pf/Device.h"
#include "pf/Runtime.h"
#include "pf/Visual2D.h"

namespace pf
{

Texture::Texture(const std::string& path, const Extent2& size) : m_path(path), m_size(size) {}

Texture* Texture::createWithData(const std::uint8_t* rgba, std::size_t length, int width, int height)
{
    if (!rgba || width <= 0 || height <= 0 ||
        length / 4 / static_cast<std::size_t>(width) < static_cast<std::size_t>(height))
    {
        SysLog::Get().Write(LogPriority::Error, TextureStore::kLogTag,
                            "raw texture data too short for its size");
        return nullptr;
    }
    auto* texture = Create<Texture>("", Extent2(static_cast<float>(width), static_cast<float>(height)));
    const std::size_t bytes = static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
    texture->m_pixels.assign(rgba, rgba + bytes);
    return texture;
}

FrameCut::FrameCut(const std::string& name, Texture* texture, const Rect2& rect)
    : m_name(name), m_texture(texture), m_rect(rect)
{
}

TextureStore& TextureStore::Get()
{
    return Runtime::Service<TextureStore>();
}

Texture* TextureStore::addImage(const std::string& file)
{
    auto it = m_textures.find(file);
    if (it != m_textures.end())
        return it->second.get();
    std::optional<TextureEntry> entry = TextureBook::Get().Resolve(file);
    if (!entry)
    {
        SysLog::Get().Write(LogPriority::Error, kLogTag, "cannot load texture \"" + file + "\"");
        return nullptr;
    }
    Ref<Texture> texture(new Texture(file, entry->size));
    texture->release(); // the store's Ref is the one reference
    const std::size_t need =
        static_cast<std::size_t>(entry->size.width) * static_cast<std::size_t>(entry->size.height) * 4;
    if (!entry->pixels.empty() && entry->pixels.size() == need)
        texture->setPixels(std::move(entry->pixels));
    m_textures.emplace(file, texture);
    return texture.get();
}

void TextureStore::addTexture(const std::string& key, Texture* texture)
{
    if (!texture)
        return;
    m_textures[key] = Ref<Texture>(texture);
}

Texture* TextureStore::getTextureForKey(const std::string& key) const
{
    auto it = m_textures.find(key);
    return it == m_textures.end() ? nullptr : it->second.get();
}

void TextureStore::removeTexture(Texture* texture)
{
    for (auto it = m_textures.begin(); it != m_textures.end();)
        it = it->second.get() == texture ? m_textures.erase(it) : std::next(it);
}

void TextureStore::removeTextureForKey(const std::string& key)
{
    m_textures.erase(key);
}

void TextureStore::removeUnusedTextures()
{
    for (auto it = m_textures.begin(); it != m_textures.end();)
        it = it->second->referenceCount() == 1 ? m_textures.erase(it) : std::next(it);
}

} // namespace pf
