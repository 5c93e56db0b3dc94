#include "pf/Assets.h"
#include <cstdio>
int main()
{
    std::printf("frames: 0\n");
    return 0;
}
