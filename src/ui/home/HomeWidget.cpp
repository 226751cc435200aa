/*
 * Plays the click sound for whatever button id comes in.
 */
#include "ui/home/HomeWidget.h"

#include "audio/AudioManager.h"

namespace Nimbra {

void HomeWidget::OnButtonClickEvent(int) {
    AudioManager::PlaySound(AudioSoundCode::click_1);
}

}  // namespace Nimbra
