// Percent-encoding for the pieces of a web address.
#pragma once
#include <string>

namespace engine {

// Encodes every byte but letters, digits, "-_.~" and the characters of `alsoPlain` as "%XX"
// (a space becomes "%20"), so the text is safe inside a query.
std::string percentEncode(const std::string& text, const char* alsoPlain = "");

}  // namespace engine
