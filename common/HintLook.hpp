// The pointing hand that shows a small player what to do next: its picture and where, inside the
// picture, the fingertip is. Plain constant data: the art generator includes it without the game.
#pragma once

namespace look {

// A hand in a puffy sleeve, pointing down with its index finger; the rest of it rises above and to
// the right of the fingertip, so whatever the finger points at stays in sight.
inline constexpr const char* kHintHand = "Hint_hand.png";
inline constexpr int kHintHandWidth = 136, kHintHandHeight = 160;
// The fingertip, in pixels from the picture's bottom-left corner.
inline constexpr double kHintTipX = 32, kHintTipY = 8;

}  // namespace look
