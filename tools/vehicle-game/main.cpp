#include <cstdio>

int main() {
    std::puts("vehicle-game");
    return 0;
}
