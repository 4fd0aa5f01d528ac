#pragma once

// Starts the shipped reminder sound "sounds/echeance.wav" and returns at once;
// silence when the file or an audio device is missing.
void PlayReminderSound();
