#include "art.hpp"

namespace art {

void drawCloseups() {}

}  // namespace art
