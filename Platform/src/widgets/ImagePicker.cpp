#include "pf/Device.h"
#include "pf/Runtime.h"
#include "pf/Widgets.h"

namespace pf
{

ImagePicker& ImagePicker::Get()
{
    return Runtime::Service<ImagePicker>();
}

void ImagePicker::open(ImagePickerDelegate* delegate)
{
    if (!delegate)
        return;
    m_delegate = delegate;
    ++m_opened;
}

void ImagePicker::forget(ImagePickerDelegate* delegate)
{
    if (m_delegate == delegate)
        m_delegate = nullptr;
}

bool ImagePicker::answer(const std::vector<std::uint8_t>& rgba, int width, int height, PixelFormat format)
{
    if (!m_delegate)
        return false;
    Ref<Texture> texture(Texture::createWithData(rgba.data(), rgba.size(), width, height));
    if (!texture)
        return false;
    texture->setPixelFormat(format);
    ImagePickerDelegate* delegate = m_delegate;
    m_delegate = nullptr;
    delegate->didFinishPickingWithResult(texture.get());
    return true;
}

bool ImagePicker::answerNone()
{
    if (!m_delegate)
        return false;
    ImagePickerDelegate* delegate = m_delegate;
    m_delegate = nullptr;
    delegate->didFinishPickingWithResult(nullptr);
    return true;
}

} // namespace pf
