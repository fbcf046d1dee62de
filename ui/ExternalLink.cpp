/*
 * Opens a configured link, or logs a warning naming the setting and returns false when it is
 * empty.
 */
#include "ui/ExternalLink.h"

#include "engine/Application.h"
#include "engine/Debug.h"

bool OpenBuildLink(const std::string& link, std::string_view setting) {
    if (link.empty()) {
        engine::Debug::LogWarning("the build settings have no " + std::string(setting) + "; nothing opened");
        return false;
    }
    engine::Application::OpenURL(link);
    return true;
}
