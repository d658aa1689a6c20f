#include "engine/Files.hpp"

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <system_error>

namespace engine {
namespace {
std::string g_assets = "assets";
std::string g_writable = ".";
Files::WriteHook g_writeHook;
}  // namespace

void Files::setAssetFolder(const std::string& dir) { g_assets = dir; }
const std::string& Files::assetFolder() { return g_assets; }
std::string Files::assetPath(const std::string& name) {
    if (g_assets.empty()) return name;
    return g_assets + "/" + name;
}

bool Files::assetFolderMissing() {
    std::error_code ec;
    return !g_assets.empty() && !std::filesystem::is_directory(g_assets, ec);
}

bool Files::setWritableFolder(const std::string& dir) {
    g_writable = dir;
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    return !ec && std::filesystem::is_directory(dir, ec);
}

std::string Files::writablePath() {
    if (!g_writable.empty() && g_writable.back() == '/') return g_writable;
    return g_writable + "/";
}

bool Files::exists(const std::string& path) {
    std::error_code ec;
    return std::filesystem::exists(path, ec);
}

bool Files::readFile(const std::string& path, std::string& out, size_t maxBytes) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    in.seekg(0, std::ios::end);
    std::streamoff n = in.tellg();
    if (n < 0 || static_cast<size_t>(n) > maxBytes) return false;
    in.seekg(0);
    out.resize(static_cast<size_t>(n));
    return n == 0 || static_cast<bool>(in.read(out.data(), n));
}

bool Files::writeFileAtomically(const std::string& path, const std::string& data) {
    std::string tmp = path + ".tmp" + std::to_string(::getpid());
    {
        std::FILE* f = std::fopen(tmp.c_str(), "wb");
        if (!f) return false;
        bool ok = std::fwrite(data.data(), 1, data.size(), f) == data.size();
        ok = (std::fflush(f) == 0) && ok;
        ok = (::fsync(fileno(f)) == 0) && ok;
        ok = (std::fclose(f) == 0) && ok;
        if (!ok) {
            std::remove(tmp.c_str());
            return false;
        }
    }
    if (std::rename(tmp.c_str(), path.c_str()) != 0) {
        std::remove(tmp.c_str());
        return false;
    }
    if (g_writeHook) g_writeHook(path, data);
    return true;
}

void Files::setWriteHook(WriteHook hook) { g_writeHook = std::move(hook); }

}  // namespace engine
