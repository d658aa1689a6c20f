// The photo wall's pictures and the sizes the art and the wall share. Plain constant data: the art
// generator includes it without the game, so each name is written once.
#pragma once

namespace look {

// The main menu's button that opens the wall: a round button as large as the menu's side buttons.
inline constexpr const char* kGalleryButton = "MS_gallery.png";
inline constexpr int kGalleryButtonSize = 132;

// The wall itself.
inline constexpr const char* kGalleryBackground = "Gallery_bg.png";
inline constexpr int kGalleryBackgroundHeight = 1474;  // covers the screen under every squeeze
inline constexpr const char* kGalleryBack = "Gallery_back.png";
inline constexpr const char* kGalleryArrow = "Gallery_arrow.png";  // points right; flipped for left
// Shares (or, in a browser, downloads) the look shown large, behind the grown-ups' gate.
inline constexpr const char* kGalleryShare = "Gallery_share.png";
inline constexpr int kGalleryRoundButtonSize = 136;  // a fingertip wide under the layer's and the banner's squeeze
// The card each look sits on, also shown while its small copy is on its way.
inline constexpr const char* kGalleryCard = "Gallery_card.png";
// The wordless picture of an empty wall: an empty frame, and the camera that fills it.
inline constexpr const char* kGalleryEmpty = "Gallery_empty.png";
// The shade behind a look shown large.
inline constexpr const char* kGalleryShade = "Gallery_shade.png";

// The grown-ups' delete on a look shown large (only on the wall a grown-up opened from the
// corner), and the card that asks first, with its two answers; the words are drawn over them.
inline constexpr const char* kGalleryDelete = "Gallery_delete.png";
inline constexpr const char* kGalleryConfirm = "Gallery_confirm.png";
inline constexpr int kGalleryConfirmWidth = 620, kGalleryConfirmHeight = 460;
inline constexpr const char* kGalleryYes = "Gallery_yes.png";  // also the corner's two delete buttons
inline constexpr const char* kGalleryNo = "Gallery_no.png";
inline constexpr int kGalleryAnswerWidth = 260, kGalleryAnswerHeight = 124;  // a fingertip under the banner's squeeze

// A look's small copy fits in this box (a portrait look fills it); the card is a margin larger.
inline constexpr int kThumbWidth = 156;
inline constexpr int kThumbHeight = 208;
inline constexpr int kCardMargin = 10;

}  // namespace look
