#pragma once
// Downloads one image by URL for UserPortraitManager: the small HTTP seam in
// front of whatever web client the platform has. A phone build installs a
// real one; without one, no portrait is ever downloaded.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace Nimbra {

// A downloaded portrait as the host served it (encoded image bytes).
struct PortraitImage {
    std::vector<uint8_t> bytes;
};

class PortraitHttpClient {
public:
    // Called once per request on the main thread: the image, or none on failure.
    using Done = std::function<void(std::optional<PortraitImage>)>;

    virtual ~PortraitHttpClient() = default;
    // Starts the transfer and returns at once.
    virtual void GetImage(const std::string& url, Done done) = 0;
};

}  // namespace Nimbra
