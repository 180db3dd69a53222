// packassets: packs the asset folder into one zip archive, the same bytes for the same files.
#include <cstdio>
#include <cstring>
#include <exception>
#include <fstream>

#include "ZipWriter.h"

int main(int argc, char** argv) {
    // The argc test comes first, so argv[1] is compared only when three arguments were given; any
    // other first word then falls through to the usage text.
    const bool store = argc == 4 && std::strcmp(argv[1], "--store") == 0;
    if (argc != 3 && !store) {
        std::fprintf(stderr,
                     "usage: %s [--store] ASSETDIR OUT.zip\n"
                     "  --store  keep the files uncompressed, so a reader can seek straight into them (Android)\n",
                     argv[0]);
        return 2;
    }
    // Counting from the end finds both paths with or without the flag: argv[1] and argv[2] when
    // argc is 3, argv[2] and argv[3] when it is 4.
    const char* folder = argv[argc - 2];
    const char* out = argv[argc - 1];
    try {
        // The archive is complete in memory before OUT is truncated, so an exception here leaves
        // an earlier archive untouched.
        const std::string archive =
            pack::zipArchive(pack::folderEntries(folder), store ? pack::Compression::Store : pack::Compression::Deflate);
        std::ofstream file(out, std::ios::binary | std::ios::trunc);
        file.write(archive.data(), static_cast<std::streamsize>(archive.size()));
        // A failed open or write leaves the stream in a failed state, so this one test after
        // flushing covers those too.
        if (!file.flush()) {
            std::fprintf(stderr, "packassets: cannot write %s\n", out);
            return 1;
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "packassets: %s\n", e.what());
        return 1;
    }
    return 0;
}
