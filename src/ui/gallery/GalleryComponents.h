#pragma once
// Registers the gallery's component types (the gallery, special gallery and
// help panels and their grid, list and cells) for their templates. Called by
// RegisterGameUIComponents; calling again is harmless.

namespace Nimbra {

void RegisterGalleryComponents();

}  // namespace Nimbra
