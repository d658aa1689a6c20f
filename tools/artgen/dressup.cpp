#include "art.hpp"

namespace art {

void drawDressupGirl() {}

}  // namespace art
