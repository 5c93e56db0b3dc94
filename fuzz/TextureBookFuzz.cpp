// Texture book documents from outside: any bytes must be read or refused, never crash.
#include "pf/Runtime.h"
#include "pf/Visual2D.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    pf::Runtime::ResetForTest();
    auto& book = pf::TextureBook::Get();
    book.LoadJson(std::string(reinterpret_cast<const char*>(data), size), "fuzz.json");
    // Whatever got in must make images of its size and frame cuts.
    for (const char* file : {"a.png", "ui_a8.pvr.ccz", "f"})
    {
        pf::Ref<pf::ImageNode> image(pf::ImageNode::create(file));
        if (image)
            image->getContentSize();
        pf::Ref<pf::ImageNode> cut(pf::ImageNode::createWithFrameCutName(file));
        if (cut)
            cut->getBoundingBox();
    }
    return 0;
}
