// The desktop's way of opening a link the game hands to the engine
// (engine::Application::OpenURL): a web or mailto: link goes to xdg-open as
// its one argument, never through a shell. Without xdg-open, or for a link
// of another kind, one log line says it was not opened.
//
//   engine::Application::SetURLHandler(sandbox::OpenInSystemBrowser);
#pragma once

#include <string>

namespace sandbox {

void OpenInSystemBrowser(const std::string& url);

}  // namespace sandbox
