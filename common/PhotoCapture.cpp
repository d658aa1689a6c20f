#include "common/PhotoCapture.hpp"

#include "engine/Engine.hpp"
#include "platform/Bridge.hpp"

using namespace engine;

void TakePhotoForSharing() {
    Director& d = Director::instance();
    Scene* scene = d.getRunningScene();
    if (!scene) return;
    Size win = d.getOpenGLView() ? d.getOpenGLView()->getFrameSize() : Size(768, 1024);
    bool landscape = win.width > win.height;
    int w = landscape ? 1024 : 768, h = landscape ? 768 : 1024;
    RenderTexture* picture = RenderTexture::create(w, h);
    picture->setPosition(landscape ? Vec2(512, 384) : Vec2(384, 512));

    // The banner's squeeze stays out of the picture; the player never sees the scene unsqueezed,
    // all of this happens inside one handler.
    float squeeze = scene->getScaleY();
    scene->setScaleY(1.0f);
    picture->begin();
    picture->drawNode(scene);
    picture->end();
    scene->setScaleY(squeeze);

    d.renderer().flush();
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
