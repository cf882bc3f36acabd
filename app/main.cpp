#include <cstdio>

int main() {
    std::puts("Sandline");
    return 0;
}
