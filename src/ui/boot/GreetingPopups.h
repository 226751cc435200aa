#pragma once
// The pop-ups the login panel may greet the player with: a guide step or
// the offline award. Opened through the UI manager by code with the
// parameters those panels read ("guideId"), so the boot does not depend on
// the panels' own classes.

namespace Nimbra::GreetingPopups {

// Opens the guide at step `guideId` (int parameter "guideId").
void OpenGuide(int guideId);
// Opens the offline award panel.
void OpenOffline();

}  // namespace Nimbra::GreetingPopups
