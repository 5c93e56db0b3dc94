#include <cstdio>
int main(int argc, char**)
{
    if (argc != 3)
    {
        std::fprintf(stderr, "usage: datc SOURCE OUTPUT\n");
        return 2;
    }
    return 0;
}
