#pragma once
// A small cache of user portraits by URL: Download fetches one through the
// PortraitHttpClient, stores it and announces PortraitDownloadedEvent with its
// URL. Static, main thread only; nothing in the game calls it yet.

#include <memory>
#include <string>

#include "core/events/GameEvents.h"
#include "host/PortraitHttpClient.h"

namespace Nimbra {

class UserPortraitManager {
public:
    // Published with the URL of each portrait that finished downloading.
    using PortraitDownloadedEvent = Nimbra::PortraitDownloadedEvent;

    // Starts the download of `url` unless it is empty or already cached. On
    // success the image is stored and the event published; a failure does
    // nothing (no retry, no log).
    static void Download(const std::string& url);
    // The cached image, or none for an empty URL or one not downloaded yet.
    // The image stays valid for as long as the caller holds it.
    static std::shared_ptr<const PortraitImage> GetPortrait(const std::string& url);

    // Installs the web client; the manager keeps a weak handle and notices when it goes.
    static void SetHttpClient(std::weak_ptr<PortraitHttpClient> client);
    // For tests: empty cache, no client.
    static void ResetForTests();
};

}  // namespace Nimbra
