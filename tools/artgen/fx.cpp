#include "art.hpp"

namespace art {

void drawFx() {}

}  // namespace art
