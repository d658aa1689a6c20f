#include "common/ParentGate.hpp"
#include "common/PhotoCapture.hpp"
#include "common/SceneMusic.hpp"
#include "core/AssetNames.hpp"

// What the shared helpers load: the orbiting sparkle, the tap sound, the grown-ups' gate and the
// look camera, and the screens' themes.
void appendCommonAssetNames(std::vector<std::string>& out) {
    out.emplace_back("particle.plist");
    out.emplace_back("click_btn.mp3");
    appendParentGateAssetNames(out);
    appendLookCameraAssetNames(out);
    appendSceneMusicAssetNames(out);
}
