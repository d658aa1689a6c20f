// pomelune: the desktop game. See --help.
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/View.hpp"
#include "host/Host.hpp"

#ifndef POMELUNE_VERSION
#define POMELUNE_VERSION "0"
#endif

int main(int argc, char** argv) {
    engine::returnPicturesToTheSystem();
    std::vector<std::string> args(argv + 1, argv + argc);
    host::ParsedOptions parsed = host::parseOptions(args);
    // Checked first, so a command line with an error exits with 2 even if it also asks for help or
    // the version.
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "pomelune: %s\n", parsed.error.c_str());
        return 2;
    }
    if (parsed.options.help) {
        std::fputs(host::usageText().c_str(), stdout);
        return 0;
    }
    if (parsed.options.version) {
        std::printf("pomelune %s\n", POMELUNE_VERSION);
        return 0;
    }
    std::error_code ec;
    // The error_code overload reports failure through ec instead of throwing, so a system without
    // /proc reaches the fallback below, which resolves argv[0] against the current folder.
    std::string exe = std::filesystem::read_symlink("/proc/self/exe", ec).string();
    if (ec) exe = argc > 0 ? std::filesystem::absolute(argv[0], ec).string() : std::string();
    return host::run(parsed.options, exe);
}
