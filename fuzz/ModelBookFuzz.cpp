// Model book documents from outside: any bytes must be read or refused, never crash.
#include "pf/Model3D.h"
#include "pf/Runtime.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    pf::Runtime::ResetForTest();
    auto& book = pf::ModelBook::Get();
    book.LoadJson(std::string(reinterpret_cast<const char*>(data), size), "fuzz.json");
    // Whatever got in must build nodes and clips.
    for (const char* file : {"a.c3b", "ch02_01.c3b"})
    {
        if (const pf::ModelEntry* e = book.Find(file))
        {
            pf::Ref<pf::ModelNode> node(pf::ModelNode::create(file));
            for (const auto& b : e->bones)
                if (node)
                    node->getAttachNode(b.name);
            if (node)
                node->getWorldBox();
        }
        pf::Clip3D::create(file);
    }
    return 0;
}
