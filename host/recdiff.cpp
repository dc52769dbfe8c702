// recdiff RECORDED PLAYED: says where a played recording first parts from the recorded one
// (exit 1), or nothing when they are the same (exit 0).
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "recording.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: recdiff RECORDED PLAYED\n");
        return 2;
    }
    std::ifstream recorded(argv[1]), played(argv[2]);
    for (int i : {1, 2})
        if (!(i == 1 ? recorded : played)) {
            std::fprintf(stderr, "recdiff: cannot read %s\n", argv[i]);
            return 2;
        }
    std::string difference = host::firstDifference(recorded, played);
    if (difference.empty()) return 0;
    std::printf("%s: %s\n", std::filesystem::path(argv[1]).filename().c_str(), difference.c_str());
    return 1;
}
