// The main menu's share: the screen, unsqueezed, into "ScreenShot.png" in the writable folder,
// then to the share sheet once the file is written.
#pragma once

void TakePhotoForSharing();
