#pragma once
// What the engine's platform does differently between the desktop program
// and the web page. One implementation per platform (desktop/Platform.cpp,
// web/Platform.cpp); the build picks the one for its target.

namespace Engine::Platform {

// True where the platform runs the frame loop and paces it itself (the
// browser's animation frames): a display then presents without waiting.
bool PacesFrames();

// True where threads can run. The browser build has none, so work meant for
// a thread (the save writer) stays on the main thread there.
bool HasThreads();

// Called after a file of the persistent data folder was written. The browser
// keeps that folder in IndexedDB and stores it soon after (asynchronously);
// elsewhere the file is already where it belongs. Any thread.
void PersistentDataWritten();

}  // namespace Engine::Platform
