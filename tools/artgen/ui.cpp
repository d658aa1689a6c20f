#include "art.hpp"

namespace art {

void drawUi() {}

}  // namespace art
