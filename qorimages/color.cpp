// Colour values and the process-wide colour constants.
#include "color.h"

namespace qor::images {

ColorComponent::~ColorComponent() = default;

namespace colors {

namespace {
const Color gBlack{Red(0), Green(0), Blue(0)};
const Color gWhite{Red(kColorComponentMax), Green(kColorComponentMax), Blue(kColorComponentMax)};
const Color gTransparent{Transparency()};
}  // namespace

const Color &black() {
    return gBlack;
}
const Color &white() {
    return gWhite;
}
const Color &transparent() {
    return gTransparent;
}

}  // namespace colors

}  // namespace qor::images
