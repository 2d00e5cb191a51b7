#include <cstdio>

int main() {
    std::fprintf(stderr, "quillora: the host is being built\n");
    return 1;
}
