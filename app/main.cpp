#include <malloc.h>

#include <string>
#include <vector>

#include "app/core/Main.h"

int main(int argc, char** argv) {
    // Pictures are rasterised on several threads into buffers of a few megabytes. Left to
    // itself, glibc raises its mmap threshold after the first such buffer is freed and keeps the
    // later ones in per-thread arenas, so freed rasters stay resident; a fixed threshold returns
    // them to the system at once.
    mallopt(M_MMAP_THRESHOLD, 256 * 1024);
    mallopt(M_ARENA_MAX, 2);
    return app::Main(std::vector<std::string>(argv + 1, argv + argc));
}
