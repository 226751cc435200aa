/*
 * Fetches portrait images through a weakly held web client and keeps them in one process-wide map
 * by URL. A result arrives by callback, which fills the map and then publishes the event.
 * SetHttpClient has to come first, since a download without a live client is silently dropped.
 */
#include "host/UserPortraitManager.h"

#include <map>
#include <utility>

#include "core/events/GameEvents.h"

namespace Nimbra {
namespace {

struct PortraitState {
    std::map<std::string, std::shared_ptr<const PortraitImage>, std::less<>> cache;
    std::weak_ptr<PortraitHttpClient> client;
};

PortraitState& State() {
    static PortraitState s_state;
    return s_state;
}

void OnDownloaded(const std::string& url, std::optional<PortraitImage> image) {
    if (!image) return;
    // Stored before the event goes out, so that a listener can already read the image with
    // GetPortrait.
    State().cache[url] = std::make_shared<const PortraitImage>(std::move(*image));
    PortraitDownloadedEvent::NotifyEvent(url);
}

}  // namespace

void UserPortraitManager::Download(const std::string& url) {
    if (url.empty()) return;
    if (State().cache.contains(url)) return;
    std::shared_ptr<PortraitHttpClient> client = State().client.lock();
    if (!client) return;
    // The callback keeps its own copy of the URL, since the caller's string may be gone when it
    // runs.
    client->GetImage(
        url, [url](std::optional<PortraitImage> image) { OnDownloaded(url, std::move(image)); });
}

std::shared_ptr<const PortraitImage> UserPortraitManager::GetPortrait(const std::string& url) {
    if (url.empty()) return nullptr;
    const auto& cache = State().cache;
    auto it = cache.find(url);
    return it == cache.end() ? nullptr : it->second;
}

void UserPortraitManager::SetHttpClient(std::weak_ptr<PortraitHttpClient> client) {
    State().client = std::move(client);
}

void UserPortraitManager::ResetForTests() {
    State().cache.clear();
    State().client.reset();
}

}  // namespace Nimbra
