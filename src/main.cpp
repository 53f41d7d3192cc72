// Entry point: builds the SDL platform and the application object, then runs the loop.
#include <cstdio>

int main()
{
    std::puts("Pondrel: the program is being assembled.");
    return 0;
}
