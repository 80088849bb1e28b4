/*
 * Builds the running game from its options and settings, drives it frame by frame and turns the
 * outcome into an exit status. Run picks the path: a content check or store dump that plays
 * nothing, or Setup, a headless or window session, and a last save. Setup fills one Services
 * object and publishes raw pointers to its parts through Platform::Services, so that object must
 * outlive their users. Both hosts advance the game through the same Frame callback, which moves
 * the clock, delivers network answers, ticks ads and then steps the world.
 */
#include "app/app.h"

#include <chrono>
#include <optional>
#include <cstdio>
#include <cstdlib>
#include <thread>

#include "app/audio_state.h"
#include "app/autoplay_plan.h"
#include "app/autoplayer.h"
#include "app/contact_sheet.h"
#include "app/content_check.h"
#include "app/demo_scene.h"
#include "app/dialog_view.h"
#include "app/headless_host.h"
#include "app/keyboard_shortcuts.h"
#include "app/window_host.h"
#include "board/board_types.h"
#include "app/game_script_support.h"
#include "engine/assets/resources.h"
#include "engine/audio/audio.h"
#include "engine/audio/null_audio_device.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/debug/state_report.h"
#include "engine/frame_modules.h"
#include "engine/input/screen.h"
#include "engine/json/content_warnings.h"
#include "engine/json/json.h"
#include "engine/render/backend/headless_backend.h"
#include "engine/render/backend/window_backend.h"
#include "engine/render/render_pipeline.h"
#include "engine/text/text_renderer.h"
#include "platform/ads/ad_settings.h"
#include "platform/ads/ad_view.h"
#include "platform/ads/simulated_ads.h"
#include "platform/data_folder.h"
#include "platform/date_time.h"
#include "platform/desktop_browser.h"
#include "platform/desktop_clipboard.h"
#include "platform/desktop_gallery.h"
#include "platform/dialogs.h"
#include "platform/file_preferences.h"
#include "platform/headless_browser.h"
#include "platform/headless_clipboard.h"
#include "platform/local_device.h"
#include "platform/http/curl_http.h"
#include "platform/manual_clock.h"
#include "platform/random.h"
#include "platform/remote_config/http_remote_config.h"
#include "platform/remote_config/remote_config_settings.h"
#include "platform/recording_attribution.h"
#include "platform/recording_haptics.h"
#include "platform/recording_notifications.h"
#include "platform/recording_social_network.h"
#include "platform/services.h"
#include "progression/flow/game_scene.h"
#include "progression/flow/loading_controller.h"
#include "progression/flow/menu_scene.h"
#include "progression/flow/start_scene.h"
#include "progression/model/level_mode.h"
#include "progression/model/level_selection.h"
#include "progression/model/user_data.h"
#include "rewards/ad_break/ad_break_ui_controller.h"
#include "services/ads/default_ad_provider.h"
#include "services/orvo_controller.h"
#include "services/orvo_save.h"
#include "services/prefs/secure_prefs.h"
#include "services/remote_vars.h"
#include "services/services_settings.h"

namespace App {

using namespace Engine;

// Members are destroyed in reverse order of declaration, so a part that is handed another must be
// declared after it: haptics and remoteConfig after clock, remoteConfig after http, device after
// preferences, ads after adRandom.
struct Application::Services {
  std::unique_ptr<Orvo::OrvoSave> save;
  Platform::Random adRandom;
  std::unique_ptr<Platform::SimulatedAds> ads;
  // The game's time scale from before an ad covered it, restored when the ad closes.
  std::optional<float> timeScaleBeforeAd;
  Platform::ManualClock clock;
  Platform::Random random;
  Platform::Dialogs dialogs;
  std::unique_ptr<Platform::DesktopGallery> gallery;
  std::unique_ptr<Platform::FilePreferences> preferences;
  std::unique_ptr<Platform::Browser> browser;
  std::unique_ptr<Platform::Clipboard> clipboard;
  std::unique_ptr<Platform::RecordingHaptics> haptics;
  std::unique_ptr<Platform::CurlHttp> http;
  std::unique_ptr<Platform::HttpRemoteConfig> remoteConfig;
  Platform::RecordingAttribution attribution;
  Platform::RecordingSocialNetwork socialNetwork;
  Platform::RecordingNotifications notifications;
  std::unique_ptr<Platform::LocalDevice> device;
  std::filesystem::path dataFolder;
  // The player asked to quit (Ctrl+Q, or the quit question answered).
  bool quitRequested = false;
};

namespace {

// Setup declares these names before it adds its providers. Several are filled only while the thing
// they describe exists, such as dialog, loading or ads.
const std::vector<std::string> kStateFields = {"scene",  "mode",   "level", "placed", "total",
                                               "tray",   "finished", "won", "popup",  "dialog",
                                               "keys",   "hints",  "compasses", "camera", "transitioning",
                                               "loading", "hud", "nested", "menu", "compass", "result",
                                               "audio", "remote", "ads", "free_prize", "comic"};

// The content the build made beside the program, else the installed content (share/stickerbook
// beside bin/); when neither is there, the build's folder is the one messages name.
std::filesystem::path DefaultContentFolder() {
  std::error_code ec;
  // On Linux this link names the running program, so the content is found from any working
  // directory. If it cannot be read, a relative "content" is used instead.
  auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec) return "content";
  const std::filesystem::path built = exe.parent_path() / "content";
  // Folds any ".." by text alone, without touching the disk: a program in /usr/bin with
  // ../share/stickerbook gives /usr/share/stickerbook.
  const std::filesystem::path installed = (exe.parent_path() / STICKER_INSTALLED_CONTENT).lexically_normal();
  // The built folder wins when both exist. The error_code overloads make a folder that cannot be
  // examined count as absent instead of throwing.
  if (!std::filesystem::is_directory(built, ec) && std::filesystem::is_directory(installed, ec)) return installed;
  return built;
}

}  // namespace

Application::Application(Options options) : options_(std::move(options)) {}

// Defined here because destroying the services needs the complete Services type, which only this
// source file has.
Application::~Application() = default;

// Returns false once the reason is on stderr, and Run then exits with 2. It returns true early in
// two modes: a store dump, with the store open but no audio or scenes, and the demo, with no start
// scene. Frames must not be run after the store dump's early return.
bool Application::Setup() {
  Engine::Log::SetVerbose(options_.verbose);
  if (!options_.settingsFile.empty()) {
    std::string why;
    auto read = AppSettings::Load(options_.settingsFile, &why);
    if (!read) {
      std::fprintf(stderr, "%s: %s\n", kProgramName, why.c_str());
      return false;
    }
    settings_ = std::move(*read);
  }

  services_ = std::make_unique<Services>();
  // The system time is read only as a starting point; from there Frame moves the clock by each dt.
  // With --now and fixed steps, the game therefore sees the same dates on every run.
  Platform::DateTime start = Platform::DateTime::FromUnixSeconds(
      std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count());
  if (!options_.now.empty()) {
    auto parsed = Platform::DateTime::ParseIso8601(options_.now);
    if (!parsed) {
      std::fprintf(stderr, "%s: --now wants an ISO 8601 time such as 2026-12-23T09:00:00Z, got '%s'\n", kProgramName,
                   options_.now.c_str());
      return false;
    }
    start = *parsed;
  }
  services_->clock.Set(start);
  // A given seed wins, headless runs default to 1 so they repeat, and a window run takes the start
  // time. Two window runs with the same --now and no seed therefore also share their seed.
  uint64_t seed = options_.seedGiven ? options_.seed
                  : options_.headless ? 1
                                      : static_cast<uint64_t>(start.UtcTicks());
  // The device and ad generators below derive from this same seed by a fixed xor, so one seed
  // reproduces all three. With seed 1 they start from 0xde71cf and 0xad4.
  services_->random.Seed(seed);

  Platform::DataFolder data = options_.dataDir.empty() ? Platform::DataFolder::FromEnvironment()
                                                       : Platform::DataFolder(options_.dataDir);
  std::string why;
  if (options_.dumpStore) {
    // Looking at a save never makes a folder for it.
    std::error_code missing;
    if (!std::filesystem::is_directory(data.Root(), missing)) {
      std::fprintf(stderr, "%s: --dump-store: there is no data folder %s\n", kProgramName, data.Root().string().c_str());
      return false;
    }
  } else if (!data.Ensure(&why)) {
    std::fprintf(stderr, "%s: cannot use the data folder: %s\n", kProgramName, why.c_str());
    return false;
  }
  // Written absolute and canonical, so a relative --data means the same folder from any
  // working directory.
  std::error_code ec;
  // weakly_canonical accepts a path whose last parts do not exist. If it fails, the folder is used
  // as it was given.
  const std::filesystem::path root = std::filesystem::weakly_canonical(std::filesystem::absolute(data.Root()), ec);
  services_->dataFolder = ec ? data.Root() : root;
  services_->preferences = std::make_unique<Platform::FilePreferences>(services_->dataFolder);
  if (options_.headless) {
    services_->browser = std::make_unique<Platform::HeadlessBrowser>();
    services_->clipboard = std::make_unique<Platform::HeadlessClipboard>();
  } else {
    services_->browser = std::make_unique<Platform::DesktopBrowser>();
    services_->clipboard = std::make_unique<Platform::DesktopClipboard>();
  }
  services_->haptics = std::make_unique<Platform::RecordingHaptics>(services_->clock);
  // Its own generator, as the ad network's: drawing the id never shifts the game's dice.
  services_->device = std::make_unique<Platform::LocalDevice>(services_->preferences.get(), seed ^ 0xde71ce);
  services_->http = std::make_unique<Platform::CurlHttp>();
  Platform::RemoteConfigSettings remoteSettings;
  // A settings block that is refused ends the launch, here and for the ads and gallery below, so a
  // mistake in the file is told at once and not met later in play.
  if (!Platform::RemoteConfigSettings::Parse(settings_.json, remoteSettings, why)) {
    std::fprintf(stderr, "%s\n", why.c_str());
    return false;
  }
  services_->remoteConfig = std::make_unique<Platform::HttpRemoteConfig>(
      std::move(remoteSettings), services_->http.get(), &services_->clock, services_->dataFolder);
  Platform::AdSettings adSettings;
  if (!Platform::AdSettings::Parse(settings_.json, adSettings, why)) {
    std::fprintf(stderr, "%s: %s\n", kProgramName, why.c_str());
    return false;
  }
  auto gallerySettings = Platform::DesktopGallery::ParseSettings(settings_.json, &why);
  if (!gallerySettings) {
    std::fprintf(stderr, "%s: %s: %s\n", kProgramName, settings_.document.c_str(), why.c_str());
    return false;
  }
  services_->gallery = std::make_unique<Platform::DesktopGallery>(std::move(*gallerySettings));
  // The ad network draws from its own generator, so its fills never shift the game's dice.
  services_->adRandom.Seed(seed ^ 0xad5);
  services_->ads = std::make_unique<Platform::SimulatedAds>(adSettings, services_->adRandom);

  // These pointers own nothing. Replacing one of the objects in services_ later would leave the
  // old address here, so both have to change together. They are filled in before any scene is
  // built, since game code reaches the platform through this object.
  auto& s = Platform::Services::Get();
  s.clock = &services_->clock;
  s.random = &services_->random;
  s.preferences = services_->preferences.get();
  s.dialogs = &services_->dialogs;
  s.browser = services_->browser.get();
  s.clipboard = services_->clipboard.get();
  s.haptics = services_->haptics.get();
  s.ads = services_->ads.get();
  s.gallery = services_->gallery.get();
  s.http = services_->http.get();
  s.remoteConfig = services_->remoteConfig.get();
  s.attribution = &services_->attribution;
  s.socialNetwork = &services_->socialNetwork;
  s.notifications = &services_->notifications;
  s.device = services_->device.get();
  s.dataFolder = services_->dataFolder;

  const std::filesystem::path content =
      options_.contentDir.empty() ? DefaultContentFolder() : std::filesystem::path(options_.contentDir);
  // Without its settings the store has no keys: the folder is not built content at all.
  const std::filesystem::path builtSettings = content / (std::string(Tamber::ServicesSettings::kResourcePath) + ".json");
  if (!options_.dumpStore && !std::filesystem::is_regular_file(builtSettings, ec)) {
    std::fprintf(stderr, "%s: %s is not built content: it has no %s\n", kProgramName, content.string().c_str(),
                 (std::string(Tamber::ServicesSettings::kResourcePath) + ".json").c_str());
    return false;
  }
  Resources::SetRoot(content);
  // Comes after SetRoot because the services' built settings are a resource under that root; the
  // runner's own settings are passed in alongside them.
  services_->save =
      std::make_unique<Orvo::OrvoSave>(Tamber::ServicesSettings::Load(settings_.json, settings_.document));
  // Checked before the store is opened, since the save and its backup must be two different files
  // and both must stay inside the data folder.
  if (!services_->save->settings.CheckFileNames(&why)) {
    std::fprintf(stderr, "%s: %s\n", kProgramName, why.c_str());
    return false;
  }
  // Set before the store is opened below, so a dump already opens it as read-only.
  services_->save->readOnly = options_.dumpStore;
  // The services' own switch turns the game's info lines on as well.
  if (services_->save->settings.verboseLog) Engine::Log::SetVerbose(true);
  // The dump opens the store itself, because the start scene, which is otherwise handed the save,
  // is never built in this mode.
  if (options_.dumpStore) {
    services_->save->InitializeSecurePrefsInternal();
    return true;
  }
  const std::string& font = settings_.font;
  // An empty name keeps the text renderer's own font. A named font that cannot be used stops the
  // launch.
  if (!font.empty() && !TextRenderer::Get().SetFontFile(font, settings_.fontBold)) {
    std::fprintf(stderr, "%s: cannot use the font '%s'\n", kProgramName, font.c_str());
    return false;
  }

  // Only a headless run without sound gets the null device; a headless run with sound plays
  // through the real one, which is why RunHeadless waits for effects at its end.
  if (options_.headless && !options_.sound)
    Audio::Open(std::make_unique<NullAudioDevice>());
  else
    Audio::OpenDefault();

  Screen::SetSize(options_.width, options_.height);
  StateReport::Get().DeclareFields(kStateFields);
  Platform::Dialogs* dialogs = &services_->dialogs;
  // The provider keeps a raw pointer to the dialogs in services_ and looks up everything else at
  // each report, as scenes and controllers come and go after Setup.
  StateReport::Get().AddProvider([dialogs](Json& state) {
    Scene* active = World::Get().scenes().activeScene();
    // The persistent scene holds objects that outlive scene changes and is no place in the game,
    // so while it is the active one, or none is, the report says "Start".
    bool content = active && active != &World::Get().scenes().persistentScene();
    state.Set("scene", content ? active->name() : std::string("Start"));
    if (auto* loading = Sticker::LoadingController::Instance()) {
      state.Set("transitioning", loading->IsLoading());
      if (loading->IsDownloadStatusShown())
        state.Set("loading", Json::Object({{"progress", loading->downloadProgress()},
                                           {"text", loading->downloadProgressText()}}));
    }
    if (auto* ads = Platform::Services::Get().ads; ads && ads->IsShowing()) state.Set("popup", "ad");
    if (const auto* d = dialogs->Current())
      state.Set("dialog", Json::Object({{"title", d->title}, {"text", d->text}}));
    state.Set("audio", AudioState());
    // Keys and powerups come from the player's store, so they are left out of the report until it
    // is open.
    if (Tamber::SecurePrefs::IsInitialized()) {
      state.Set("keys", Sticker::UserData::Keys());
      state.Set("hints", Sticker::UserData::Powerup(Sticker::PowerupType::Hint));
      state.Set("compasses", Sticker::UserData::Powerup(Sticker::PowerupType::Compass));
    }
  });

  // The controller need not exist when this is registered, so it is looked up at each report.
  // Until then neither "remote" nor "ads" is filled, and "ads" also waits for the ad provider.
  StateReport::Get().AddProvider([](Json& state) {
    auto* orvo = Orvo::OrvoController::Instance();
    if (!orvo) return;
    Json vars = Json::Object();
    for (auto& [name, text] : Tamber::RemoteVars::Texts()) vars.Set(name, text);
    state.Set("remote", Json::Object({{"ready", orvo->IsRemoteConfigReady()}, {"vars", std::move(vars)}}));
    if (auto* provider = orvo->AdProvider())
      state.Set("ads", Json::Object({{"banner", provider->IsBannerAdVisible},
                                     {"interstitial_countdown", orvo->InterstitialStartTimerCounter()},
                                     {"watching", provider->IsWatchingAd},
                                     {"ad_break_countdown", Sticker::UI::AdBreakUIController::Countdown().Seconds()}}));
  });

  // The dialog, ad and keyboard objects are made once and kept across scene loads, so they work in
  // whichever scene is active.
  auto* dialogRoot = GameObject::Create("Dialogs");
  DontDestroyOnLoad(dialogRoot);
  dialogRoot->AddComponent<DialogView>(dialogs);
  auto* adRoot = GameObject::Create("Ads");
  DontDestroyOnLoad(adRoot);
  adRoot->AddComponent<Platform::AdView>(services_->ads.get());
  auto* keysRoot = GameObject::Create("Keys");
  DontDestroyOnLoad(keysRoot);
  // A pointer to the flag and not a copy: the shortcut callback sets it here and the hosts read
  // the same flag through Probes. Services is on the heap, so the address holds while services_
  // does.
  bool* quitRequested = &services_->quitRequested;
  keysRoot->AddComponent<KeyboardShortcuts>(
      dialogs, services_->ads.get(),
      [] {
        auto* loading = Sticker::LoadingController::Instance();
        return loading && loading->IsLoading();
      },
      [quitRequested] { *quitRequested = true; });

  // Types and scenes are registered before anything asks for a scene by name, as the demo does
  // just below.
  Sticker::RegisterBoardTypes();
  Sticker::RegisterGameScene();
  Sticker::RegisterMenuScene();
  RegisterDemoScene();
  // With no start scene to hand the save to, the demo opens the store itself. It also returns
  // before the spawn mode check and the level selection, which do not apply to it.
  if (options_.demo) {
    services_->save->InitializeSecurePrefsInternal();
    World::Get().scenes().LoadSceneAsync(kDemoScene);
    return true;
  }
  if (const std::string why = settings_.SpawnModeError(); !why.empty()) {
    std::fprintf(stderr, "%s: settings: %s\n", kProgramName, why.c_str());
    return false;
  }
  const std::string& spawn = settings_.spawnMode;
  Sticker::StartSceneOptions startScene;
  startScene.save = services_->save.get();
  startScene.openGameDirectly = !options_.levelMode.empty() || !options_.autoplay.empty();
  // SpawnModeError has already refused unusable values, so whatever is not "normal" here can only
  // mean immediate.
  startScene.spawnMode = spawn == "normal" ? Sticker::SpawnMode::Normal : Sticker::SpawnMode::Immediate;
  Sticker::BuildStartScene(startScene);
  // The level is selected before the first frame runs, so the scenes loaded from then on find it
  // in place.
  if (!options_.levelMode.empty())
    Sticker::LevelSelection::Select(*Sticker::LevelMode::FromId(options_.levelMode), options_.level);
  return true;
}

// Bundles what a host needs to look into the game and to pause it. The callbacks hold raw pointers
// into services_, so call this only after Setup has succeeded, and let no host outlive the
// services.
GameProbes Application::Probes() const {
  Platform::Preferences* prefs = services_->preferences.get();
  Orvo::OrvoSave* save = services_->save.get();
  // Going to the background stores progress first, then the preferences, and only then tells the
  // world. Coming back stores nothing and just passes the news on.
  auto pause = [prefs, save](bool paused) {
    // Going to the background is the moment to store progress: the system may end the app
    // there without another word.
    if (paused) {
      save->SaveProgress();
      prefs->Save();
    }
    World::Get().SendApplicationPause(paused);
  };
  const bool* quitRequested = &services_->quitRequested;
  return {Sticker::ScriptTileScreenPosition, Sticker::ScriptSlotScreenPosition, Sticker::ScriptStickerScreenPosition,
          Sticker::ScriptPieceScreenPosition, pause, [quitRequested] { return *quitRequested; }};
}

// One step of the whole game, for both hosts. The clock moves first so that answers, ads and
// components see this frame's time, and the world steps last so that components can act on an
// answer in the frame it arrived.
void Application::Frame(float dt) {
  services_->clock.Advance(dt);
  // Headless, a request's answer is awaited and lands on the next frame, so a script sees
  // the same frames however fast the server or the machine is.
  // Saves written on the save thread are waited for the same way, so a failed one is told
  // on the same frame of every run.
  if (options_.headless) {
    services_->http->WaitForPending();
    services_->save->WaitForSaves();
  }
  // Answers are delivered here in both modes. In the window nothing was waited for, so this picks
  // up only what has already arrived.
  services_->http->Poll();
  // The ad network runs on real time; the game underneath stands still while an ad plays.
  services_->ads->Tick(dt);
  // The stored value doubles as the mark that an ad has stopped the game. At scale 1, the ad's
  // first frame stores 1 and sets 0, later frames take neither branch, and the first frame after
  // it restores 1 and clears the mark. Without the mark, the second frame would store 0 and the
  // game would never move again. A game already at 0 also works, since the test is for presence,
  // not value.
  if (services_->ads->IsShowing() && !services_->timeScaleBeforeAd) {
    services_->timeScaleBeforeAd = Time::timeScale();
    Time::SetTimeScale(0);
  } else if (!services_->ads->IsShowing() && services_->timeScaleBeforeAd) {
    Time::SetTimeScale(*services_->timeScaleBeforeAd);
    services_->timeScaleBeforeAd.reset();
  }
  EnsureFrameModules();
  // The world steps even during an ad: the ad's view is itself a component in it, and the game
  // stands still through the time scale, not through skipped steps.
  World::Get().Step(dt);
}

// Needs Setup to have run in dump mode, which opened the store read-only. A save that was not
// loaded, or failed to load, gives status 1 and prints nothing on stdout.
int Application::DumpStore() {
  if (!services_->save->isSecurePrefsLoaded || services_->save->loadFailed) {
    std::fprintf(stderr, "%s: --dump-store: the save in %s cannot be read\n", kProgramName, services_->dataFolder.string().c_str());
    return 1;
  }
  std::string line = Tamber::SecurePrefs::DumpPlainJson();
  // Written by length, so a zero byte in the text would not cut the output short.
  std::fwrite(line.data(), 1, line.size(), stdout);
  std::fputc('\n', stdout);
  return 0;
}

// Runs without Setup, so no data folder, store or audio is touched. An unreadable settings file
// counts as a failure, but the content is still checked, so one run reports both.
int Application::CheckContent() {
  std::optional<AppSettings> settings;
  size_t unreadable = 0;
  const size_t warningsBefore = ContentWarnings::Count();
  if (!options_.settingsFile.empty()) {
    std::string why;
    settings = AppSettings::Load(options_.settingsFile, &why);
    if (!settings) {
      Log::Error(why);
      ++unreadable;
    }
  }
  const std::filesystem::path content =
      options_.contentDir.empty() ? DefaultContentFolder() : std::filesystem::path(options_.contentDir);
  // The warning count is a running total, so the settings file's share is the difference: 2 before
  // and 5 after give 3. It is taken before the content check adds its own, then added to the
  // result.
  const size_t settingsWarnings = ContentWarnings::Count() - warningsBefore;
  ContentCheck::Result result = ContentCheck::Run(content, settings ? &*settings : nullptr);
  result.failures += unreadable;
  result.warnings += settingsWarnings;
  std::printf("content check of %s: %zu files, %zu warnings, %zu failures\n", content.generic_string().c_str(),
              result.documents, result.warnings, result.failures);
  return result.Clean() ? 0 : 1;
}

// Returns the exit status: 2 when the game could not be started, otherwise what the check, the
// dump or the session returned.
int Application::Run() {
  if (options_.checkContent) return CheckContent();
  if (!options_.headless && !options_.dumpStore) {
    // Checked before anything is set up: SDL would otherwise fall back to a driver that
    // draws into nothing, and the game would run where nobody can see it.
    std::string why;
    if (!WindowBackend::DisplayAvailable(&why)) {
      std::fprintf(stderr, "%s: no display: use --headless\n%s: (%s)\n", kProgramName, kProgramName, why.c_str());
      return 2;
    }
  }
  // A folder given by the player is used as it is and never removed, since autoplayData_ then
  // stays empty.
  if (!options_.autoplay.empty() && options_.dataDir.empty()) {
    // A new player every time: progress of earlier runs would open levels already finished.
    std::string folder = (std::filesystem::temp_directory_path() / "stickerbook-autoplay-XXXXXX").string();
    // mkdtemp replaces the X's inside this string's own buffer, so afterwards folder holds the
    // name of the directory really made.
    if (!::mkdtemp(folder.data())) {
      std::fprintf(stderr, "%s: --autoplay: cannot make a data folder in %s\n", kProgramName,
                   std::filesystem::temp_directory_path().string().c_str());
      return 2;
    }
    // Marks the folder as one this run made and must delete; dataDir makes Setup use it.
    autoplayData_ = folder;
    options_.dataDir = folder;
  }
  int status = 2;
  if (Setup()) {
    if (options_.dumpStore) return DumpStore();
    status = options_.headless ? RunHeadless() : RunWindow();
    // Components hear of the quit first, so progress they change in answer to it is still in the
    // save that follows.
    World::Get().SendApplicationQuit();
    services_->save->SaveProgress();
    services_->preferences->Save();
    Audio::Close();
  }
  // Also reached when Setup failed, perhaps before the services or the save existed, hence the
  // null checks below. A folder that cannot be removed leaves the exit status alone.
  if (!autoplayData_.empty()) {
    // The last saves are written on the save thread; the folder goes once they are done.
    if (services_ && services_->save) services_->save->WaitForSaves();
    std::error_code ec;
    std::filesystem::remove_all(autoplayData_, ec);
  }
  return status;
}

namespace {

// Runs the script file, if any. Nothing when there is none (or it asked to go on after it);
// otherwise the exit status: 0 done or quit, 1 a step failed, 2 the script is unreadable.
std::optional<int> RunScript(const std::string& file, ScriptHost& host, bool keepRunningAfter) {
  if (file.empty()) return std::nullopt;
  std::string why;
  auto script = Script::Load(file, &why);
  if (!script) {
    std::fprintf(stderr, "%s: %s\n", kProgramName, why.c_str());
    return 2;
  }
  ScriptResult result = script->Run(host);
  if (!result.ok) {
    std::fprintf(stderr, "%s: script failed: %s\n", kProgramName, result.message.c_str());
    return 1;
  }
  // The window passes true, so a script that ends without quitting gives no status and play goes
  // on. Headless passes false and gets 0 either way.
  if (keepRunningAfter && !result.quit) return std::nullopt;
  return 0;
}

// The frames run far ahead of the sound card; the effects started last would be cut off.
void LetEffectsFinish() {
  // An upper limit, so an effect that never ends cannot keep the program from exiting. The steady
  // clock keeps the limit true even if the system time is changed meanwhile.
  constexpr auto kLongest = std::chrono::seconds(10);
  const auto until = std::chrono::steady_clock::now() + kLongest;
  while (Audio::AnyEffectPlaying() && std::chrono::steady_clock::now() < until)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
}

}  // namespace

// The session goes through the whole of Run, including the last save and the closing of audio. It
// is called only if no script was given or the script succeeded, and not in an autoplay run.
int Application::RunHeadlessSession(std::function<void(ScriptHost&, HeadlessBackend&)> session) {
  options_.headless = true;
  session_ = std::move(session);
  return Run();
}

int Application::RunHeadless() {
  HeadlessBackend backend(options_.width, options_.height);
  // The backend is declared before the host that refers to it, so it is destroyed after it.
  HeadlessHost host(backend, services_->clock, Probes(), options_.outDir, [this](float dt) { Frame(dt); });
  host.RunFrames(1);  // the first scene loads on the first frame
  if (!options_.autoplay.empty()) return Autoplay(host);
  // No script counts as success, so the session below still runs.
  const int status = RunScript(options_.script, host, false).value_or(0);
  if (status == 0 && session_) session_(host, backend);
  if (options_.sound) LetEffectsFinish();
  return status;
}

int Application::Autoplay(ScriptHost& host) {
  const auto started = std::chrono::steady_clock::now();
  ContactSheet sheet;
  const bool sheets = !options_.contactSheetDir.empty();
  Autoplayer player(host, {static_cast<float>(options_.width), static_cast<float>(options_.height)}, options_.outDir);
  // The player gets a sheet only when a folder for the pages was asked for; otherwise it is passed
  // null.
  int status = player.Run(*AutoplayPlan::Parse(options_.autoplay, nullptr), sheets ? &sheet : nullptr);
  std::string why;
  // Pages of the levels played so far, even after a level not won: the pictures of a run
  // that stopped are as much worth a look.
  if (sheets && !sheet.Write(options_.contactSheetDir, &why)) {
    std::fprintf(stderr, "%s: --contact-sheet: %s\n", kProgramName, why.c_str());
    status = 1;
  }
  const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  std::fprintf(stderr, "%s: autoplay took %.1f s\n", kProgramName, took);
  return status;
}

// Returns 2 when the window cannot be opened, the script's status when that ends the run, and 0
// once the player closes the window.
int Application::RunWindow() {
  WindowHost host(options_, services_->clock, Probes(), services_->preferences.get(), [this](float dt) { Frame(dt); });
  std::string why;
  if (!host.Open(&why)) {
    std::fprintf(stderr, "%s: cannot open the game window: %s\n(use --headless to run without a display)\n", kProgramName,
                 why.c_str());
    return 2;
  }
  // A script played in the window leaves it open afterwards, unless it quits.
  if (auto status = RunScript(options_.script, host, true)) {
    // RunUntilClosed is skipped on this path, so the window's placement is recorded here; Run
    // saves the preferences after this returns.
    host.RememberPlacement();
    return *status;
  }
  host.RunUntilClosed();
  return 0;
}

}  // namespace App
