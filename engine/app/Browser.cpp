/*
 * Chooses between logging the address and handing it to SDL; the app is tested before its display,
 * because without an app there is no display to ask.
 */
#include "engine/app/Browser.h"

#include <SDL.h>

#include "engine/app/App.h"
#include "engine/core/Log.h"

namespace rw {

bool OpenURL(const std::string& url) {
  App* app = App::Current();
  if (!app || app->GetDisplay().IsHeadless()) {
    Log::Info("browser: headless run; {} would open in the browser", url);
    return false;
  }
  if (SDL_OpenURL(url.c_str()) != 0) {
    Log::Warning("browser: the system could not open {} ({})", url, SDL_GetError());
    return false;
  }
  Log::Info("browser: opened {}", url);
  return true;
}

}  // namespace rw
