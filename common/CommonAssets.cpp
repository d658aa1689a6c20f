#include "common/ParentGate.hpp"
#include "common/PhotoCapture.hpp"
#include "common/SceneMusic.hpp"
#include "core/AssetNames.hpp"
#include "core/Strings.hpp"

// What the shared helpers load: the orbiting sparkle, the tap sound, the grown-ups' gate and the
// look camera, and the screens' themes.
void appendCommonAssetNames(std::vector<std::string>& out) {
    out.emplace_back("particle.plist");
    out.emplace_back("click_btn.mp3");
    appendParentGateAssetNames(out);
    // The words: the font (its sizes named inside), every language and the licences.
    out.emplace_back(std::string(kTextFont) + ".txt");
    for (int size : kTextFontSizes)
        for (const char* ext : {".txt", ".png"})
            out.emplace_back(std::string(kTextFont) + "_" + std::to_string(size) + ext);
    for (const char* language : kLanguages) out.emplace_back(stringsFile(language));
    out.emplace_back(kLicencesFile);
    appendLookCameraAssetNames(out);
    appendSceneMusicAssetNames(out);
}

void appendTextPictureNames(std::vector<std::string>& out) {
    for (int size : kTextFontSizes) out.emplace_back(std::string(kTextFont) + "_" + std::to_string(size) + ".png");
}
