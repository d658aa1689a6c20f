#include "common/PhotoCapture.hpp"

#include <cctype>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <set>

#include "common/Helpers.hpp"
#include "core/AssetNames.hpp"
#include "core/GameConfig.hpp"
#include "platform/Bridge.hpp"

using namespace engine;
namespace fs = std::filesystem;

namespace {

constexpr const char* kLookFolder = "Pomelune";
constexpr float kFlashTime = 0.45f;
constexpr float kFlashCover = 1400;  // the flash covers the whole screen, banner squeeze included
constexpr int kFlashZ = 10000;

// The scene at the design size into a new render texture, without the banner's squeeze (the
// player never sees the unsqueezed scene: all of it happens inside one handler).
RenderTexture* drawScene(Scene* scene) {
    Size design = Director::instance().getWinSize();
    int w = int(design.width), h = int(design.height);
    RenderTexture* picture = RenderTexture::create(w, h);
    picture->setPosition(Vec2(design.width / 2, design.height / 2));
    float squeeze = scene->getScaleY();
    scene->setScaleY(1.0f);
    picture->begin();
    picture->drawNode(scene);
    picture->end();
    scene->setScaleY(squeeze);
    Director::instance().renderer().flush();
    return picture;
}

void flashWhite(Scene* scene) {
    Sprite* flash = Sprite::create(kCameraFlash);
    Size s = flash->getContentSize();
    if (s.width > 0 && s.height > 0) flash->setScale(kFlashCover / s.width, kFlashCover / s.height);
    flash->setPosition(384, 512);
    scene->addChild(flash, kFlashZ);
    flash->runAction(
        Sequence::create(FadeOut::create(kFlashTime), CallFunc::create([flash] { flash->removeFromParent(); })));
}

}  // namespace

void TakePhotoForSharing() {
    Director& d = Director::instance();
    Scene* scene = d.getRunningScene();
    if (!scene) return;
    // The design area (portrait in any window), never the window's own shape.
    RenderTexture* picture = drawScene(scene);
    picture->saveToFile("ScreenShot.png", [](RenderTexture*, const std::string& fullPath, bool written) {
        log("%s", fullPath.c_str());
        // Only a picture that was really written goes to the share sheet.
        if (!written) {
            log("pomelune: the screenshot could not be saved to \"%s\"; nothing to share", fullPath.c_str());
            return;
        }
        bridge().shareImage(std::string(fullPath));
    });
}

std::string lookFolder(const std::string& picturesFolder) {
    if (picturesFolder.empty()) return {};
    std::error_code ec;
    fs::path folder = fs::absolute(fs::path(picturesFolder) / kLookFolder, ec);
    if (ec) return {};
    fs::create_directories(folder, ec);
    if (!fs::is_directory(folder, ec)) return {};
    return folder.string();
}

std::string lookName(std::time_t when, int n) {
    std::tm local{};
    localtime_r(&when, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    return std::string("Pomelune-") + stamp + (n == 1 ? "" : "-" + std::to_string(n)) + ".png";
}

bool isLookName(const std::string& name) {
    // "Pomelune-", then YYYYMMDD-HHMMSS, perhaps "-N", then ".png".
    const std::string head = "Pomelune-", tail = ".png";
    if (name.size() < head.size() + 15 + tail.size() || name.rfind(head, 0) != 0 ||
        name.compare(name.size() - tail.size(), tail.size(), tail) != 0)
        return false;
    std::string stamp = name.substr(head.size(), name.size() - head.size() - tail.size());
    auto digits = [&](size_t from, size_t to) {
        for (size_t i = from; i < to; ++i)
            if (!std::isdigit(static_cast<unsigned char>(stamp[i]))) return false;
        return to > from;
    };
    if (!digits(0, 8) || stamp[8] != '-' || !digits(9, 15)) return false;
    return stamp.size() == 15 || (stamp[15] == '-' && digits(16, stamp.size()));
}

int tidyLookFolder(const std::string& picturesFolder) {
    if (picturesFolder.empty()) return 0;
    fs::path folder = fs::path(picturesFolder) / kLookFolder;
    std::error_code ec;
    if (!fs::is_directory(fs::symlink_status(folder, ec))) return 0;
    return Files::removeStaleTemporaries(folder.string(), isLookName);
}

void SaveLookPicture(const std::vector<Node*>& keep) {
    Scene* scene = Director::instance().getRunningScene();
    if (!scene) return;
    std::string folder = lookFolder(gameConfig().picturesFolder);
    if (folder.empty()) {
        log("pomelune: the look could not be saved: no pictures folder to write in (\"%s\")",
            gameConfig().picturesFolder.c_str());
        return;
    }
    // Only the girl and what stands behind her: everything beside the kept nodes and beside each
    // of their parents up to the scene (panels, buttons, sparkles, a flash still fading) is hidden
    // while the picture is drawn.
    std::set<Node*> kept(keep.begin(), keep.end()), onPath;
    for (Node* n : keep)
        for (Node* up = n; up; up = up->getParent()) onPath.insert(up);
    std::vector<Node*> hidden;
    for (Node* parent : onPath) {
        if (kept.count(parent)) continue;
        for (Node* child : parent->getChildren())
            if (!onPath.count(child) && child->isVisible()) {
                child->setVisible(false);
                hidden.push_back(child);
            }
    }
    RenderTexture* picture = drawScene(scene);
    for (Node* n : hidden) n->setVisible(true);
    // The name is the moment of the tap; the file takes the first free one when it is whole.
    std::time_t when = std::time(nullptr);
    picture->saveToNewFile(
        folder, [when](int n) { return lookName(when, n); },
        [folder](const std::string& path) {
            if (path.empty())
                log("pomelune: the look could not be saved in \"%s\"", folder.c_str());
            else
                log("pomelune: look saved to \"%s\"", path.c_str());
        });
}

Sprite* addLookCamera(Node* screen, Vec2 at, int z, std::vector<Node*> keep) {
    Sprite* camera = Sprite::create(kCameraButton);
    camera->setPosition(at);
    keepRound(camera);
    screen->addChild(camera, z);
    auto* listener = EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [camera, keep](Touch* touch, Event*) {
        Node* parent = camera->getParent();
        if (!parent || camera->getScaleX() == 0) return false;
        if (!camera->getBoundingBox().containsPoint(parent->convertToNodeSpace(touch->getLocation()))) return false;
        camera->stopAllActions();
        camera->setScale(1.0f);
        camera->runAction(Sequence::create(ScaleTo::create(0.15, 0.85f), ScaleTo::create(0.15, 1.0f)));
        Director::instance().audio().playEffect(kCameraSound, false, 1.0f, 0.0f, 1.0f);
        SaveLookPicture(keep);
        if (Scene* scene = Director::instance().getRunningScene()) flashWhite(scene);
        return true;
    };
    Director::instance().events().addEventListenerWithSceneGraphPriority(listener, camera);
    return camera;
}

void appendLookCameraAssetNames(std::vector<std::string>& out) {
    for (const char* name : {kCameraButton, kCameraFlash, kCameraSound}) out.emplace_back(name);
}
