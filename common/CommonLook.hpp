// The pictures and sounds of what every screen may show over itself (the grown-ups' gate, the
// camera) and the application's icons. Plain constant data: the art and sound generators include
// it without the game, so each name is written once.
#pragma once

namespace look {

// The grown-ups' gate: a card that asks for three digits in words, over a pad of the digits.
inline constexpr const char* kGateShade = "Gate_shade.png";
inline constexpr const char* kGateCard = "Gate_card.png";
inline constexpr const char* kGateClose = "Gate_close.png";
inline constexpr const char* kGateDigitFormat = "Gate_digit_%d.png";  // 1 to 9, the digit it shows
inline constexpr int kGateCardWidth = 640, kGateCardHeight = 760;
inline constexpr int kGateDigitSize = 124;  // a fingertip wide under the banner's squeeze too
inline constexpr const char* kGateShowSound = "Gate_show.mp3";
inline constexpr const char* kGatePassSound = "Gate_pass.mp3";

// The camera of the make-up and the dress-up.
inline constexpr const char* kCameraButton = "Camera_button.png";
inline constexpr const char* kCameraFlash = "Camera_flash.png";
inline constexpr const char* kCameraSound = "Camera_shutter.mp3";

// The application's icons, square, one file a size: the window's and the desktop's.
inline constexpr const char* kIconFormat = "Icon_%d.png";
inline constexpr int kIconSizes[] = {48, 64, 128, 256, 512};

}  // namespace look
