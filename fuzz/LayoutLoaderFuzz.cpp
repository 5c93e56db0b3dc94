// Any bytes as a layout file must build some nodes or none, never read outside the document or
// crash; a second document must find the reader's working state clean.
#include "UI/Foundation/IUserInterface.h"
#include "UI/Foundation/UIJsonParser.h"

#include "pf/Core.h"
#include "pf/Runtime.h"

#include <cstdint>
#include <cstdlib>

namespace
{
class FuzzWindow : public IUserInterface
{
public:
    bool Initialize() override { return true; }
    void Refresh() override {}
};
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    pf::Runtime::ResetForTest();
    {
        pf::Ref<FuzzWindow> window(pf::Create<FuzzWindow>());
        window->setContentSize(pf::Extent2(400, 300));
        window->LoadJsonData(reinterpret_cast<const char*>(data), size);
        if (!UIJsonParser::deferredUIs.empty())
            std::abort();
        window->LoadJsonData(reinterpret_cast<const char*>(data), size);
        pf::ReleasePool::Get().drain();
    }
    return 0;
}
