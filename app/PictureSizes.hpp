// Every picture of the asset folder with the size the build drew it at (the table is made by the
// build from the folder itself).
#pragma once

struct PictureSize {
    const char* name;
    int width, height;
};
extern const PictureSize kPictureSizes[];
extern const int kPictureSizeCount;
