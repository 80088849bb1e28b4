// Engine::ResetAll leaves nothing of one test for the next: each part of the engine is put
// out of its start state, and after the reset it reads as in a fresh process again.
#include "engine/engine_reset.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/prefab.h"
#include "engine/assets/resources.h"
#include "engine/audio/audio.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/null_audio_device.h"
#include "engine/core/component_registry.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/sequence.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/debug/state_report.h"
#include "engine/input/input.h"
#include "engine/input/screen.h"
#include "engine/particles/particle_emitter.h"
#include "engine/physics2d/box_collider2d.h"
#include "engine/physics2d/layer_mask.h"
#include "engine/physics2d/physics2d.h"
#include "engine/render/backend/software_target.h"
#include "engine/render/camera.h"
#include "engine/render/render_pipeline.h"
#include "engine/render/renderer.h"
#include "engine/render/sorting_layers.h"
#include "engine/render/sprite_mask.h"
#include "engine/render/sprite_renderer.h"
#include "engine/text/text_renderer.h"
#include "engine/tween/tweens.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"
#include "reset_cases.h"

namespace Engine {
namespace {

// Each case pairs a step that disturbs one part of the engine with a check that the part reads as
// fresh, and the first test hands the list and Engine::ResetAll to ExpectEachPartReset. The state
// in question is global: the world, the tween manager, audio, physics, input, rendering and the
// content registries. A last test goes past reading values and confirms that input and UI events
// work in the world made by the reset. A new piece of global engine state needs a case of its own
// in the list to be covered here.
class Marker : public Component {};

// It never finishes by itself, so a running count of 0 afterwards can be credited to the reset.
Routine Forever() {
  for (;;) co_await WaitSeconds(1);
}

// Loaded scenes may remain as long as they have no root objects; with no scene loaded the answer
// is also true.
bool NoObjectsAnywhere() {
  for (Scene* scene : World::Get().scenes().loadedScenes())
    if (!scene->GetRootGameObjects().empty()) return false;
  return true;
}

class EngineResetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::ResetAll();
    // The draw has to follow the reset directly, so that it is the first number from the
    // generator's start state. The shake case compares its own first draw after a reset with it.
    firstShakeDraw = TweenManager::Instance().NextRandom();
    std::filesystem::create_directories(content);
    // The content case loads this file, so it must exist before the cases run.
    std::ofstream(content / "note.txt") << "left over";
  }
  void TearDown() override {
    // The reset runs before the folder is deleted, so Resources no longer has its root there when
    // the files go.
    Engine::ResetAll();
    std::filesystem::remove_all(content);
  }

  // In each entry the first lambda disturbs the part and the second returns true when it is back
  // at its start. Some of them capture this, so the list must not outlive the fixture.
  std::vector<ResetCase> Cases() {
    return {
        {"objects, their sequences and the scene list",
         [] {
           GameObject* go = GameObject::Create("left over");
           // The endless sequence and the registered scene are there so that clearing the objects
           // alone is not enough to pass.
           StartSequence(go, Forever());
           World::Get().scenes().Register("Extra", [](Scene&) {});
         },
         [] {
           return NoObjectsAnywhere() && World::Get().sequencer().runningCount() == 0 &&
                  !World::Get().scenes().IsRegistered("Extra");
         }},
        {"time",
         [] {
           // The changed scale and the one step move the frame count, both clocks and the scale
           // off their start values together.
           Time::SetTimeScale(0.5f);
           World::Get().Step(0.1f);
         },
         [] {
           return Time::frameCount() == 0 && Time::time() == 0 && Time::unscaledTime() == 0 && Time::timeScale() == 1;
         }},
        {"a running tween",
         [this] { Tweens::To([this] { return tweened; }, [this](float v) { tweened = v; }, 1, 10); },
         [] { return TweenManager::Instance().PlayingCount() == 0; }},
        {"the shake generator",
         [] { TweenManager::Instance().SetSeed(99); },
         [this] { return TweenManager::Instance().NextRandom() == firstShakeDraw; }},
        {"music, volumes and mutes",
         [] {
           // The null device lets music be started without sound hardware.
           Audio::Open(std::make_unique<NullAudioDevice>());
           Audio::PlayMusic(AudioClip::Silent("theme", 60));
           Audio::SetVolume(AudioChannel::Music, 0.3f);
           Audio::SetMuted(AudioChannel::Effects, true);
         },
         [] {
           return !Audio::currentMusic() && Audio::volume(AudioChannel::Music) == 1 &&
                  !Audio::muted(AudioChannel::Effects);
         }},
        {"physics settings and layer names",
         [] {
           Physics2D::IgnoreLayerCollision(3, 4);
           Physics2D::queriesHitTriggers = false;
           LayerMask::SetLayerName(8, "Slots");
         },
         [] {
           // An unknown layer name reads as -1. Layer 0 is checked too, because the built-in name
           // has to survive while the added one goes.
           return !Physics2D::GetIgnoreLayerCollision(3, 4) && Physics2D::queriesHitTriggers &&
                  LayerMask::NameToLayer("Slots") == -1 && LayerMask::LayerToName(0) == "Default";
         }},
        {"colliders",
         [] { GameObject::Create("box")->AddComponent<BoxCollider2D>()->SetSize({2, 2}); },
         [] { return Physics2D::OverlapPoint({0, 0}) == nullptr; }},
        {"sorting layers",
         [] { SortingLayers::Add("Board"); },
         [] { return SortingLayers::Names() == std::vector<std::string>{"Default", "NestedBook", "UI"}; }},
        {"the render pipeline",
         [] {
           // The target's size is not zero, so the pipeline's remembered screen size has something
           // to lose.
           SoftwareTarget target(4, 4);
           RenderPipeline::Instance().Render(target);
         },
         [] {
           const RenderPipeline& pipeline = RenderPipeline::Instance();
           return pipeline.renderCount() == 0 && pipeline.screenWidth() == 0 && pipeline.screenHeight() == 0;
         }},
        {"renderers, cameras, masks and canvases",
         [] {
           // The objects are made to fill the static lists of renderers, cameras, masks and
           // canvases, which the check reads directly and not through the scene.
           GameObject* go = GameObject::Create("drawn");
           go->AddComponent<SpriteRenderer>();
           go->AddComponent<Camera>();
           go->AddComponent<SpriteMask>();
           GameObject::Create("fx")->AddComponent<ParticleEmitter>();
           GameObject::CreateWith<RectTransform>("Canvas")->AddComponent<Canvas>();
         },
         [] {
           return Renderer::All().empty() && Camera::allCameras().empty() && SpriteMask::All().empty() &&
                  Canvas::SortRootsBackToFront().empty();
         }},
        {"a finger on the screen",
         [] {
           Input::FeedPointerDown(0, {5, 5});
           // The fed press is taken in by a world step; without one there would be no touch or UI
           // pointer to clear.
           World::Get().Step(1.0f / 60);
         },
         [] {
           return Input::touchCount() == 0 && !Input::GetMouseButton(0) &&
                  EventSystem::Get().GetPointer(0) == nullptr;
         }},
        {"input and UI event settings",
         [] {
           Input::multiTouchEnabled = false;
           Input::wheelZoomFactor = 2;
           EventSystem::Get().pixelDragThreshold = 50;
         },
         [] {
           return Input::multiTouchEnabled && Input::wheelZoomFactor == 1.1f &&
                  EventSystem::Get().pixelDragThreshold == 10;
         }},
        {"the screen",
         [] {
           Screen::SetSize(100, 200);
           Screen::SetSafeArea({0, 10, 100, 180});
         },
         [] {
           return Screen::width() == 1080 && Screen::height() == 1920 && Screen::safeArea() == Rect{0, 0, 1080, 1920};
         }},
        {"the content folder and what was loaded from it",
         [this] {
           // Both the root and the loaded text must be forgotten, so the note is loaded and not
           // just made reachable.
           Resources::SetRoot(content);
           Resources::LoadText("note");
         },
         [] { return Resources::root().empty() && Resources::loadedCount() == 0; }},
        {"the text renderer's fonts",
         [] { TextRenderer::Get().SetFontFile(""); },
         [] { return TextRenderer::Get().fonts() == nullptr; }},
        {"the state line",
         [] {
           // A declared field and a provider are two separate leftovers, and either one could put
           // a key in the report. The bare "{}" rules out both.
           StateReport::Get().DeclareFields({"scene"});
           StateReport::Get().AddProvider([](Json& state) { state.Set("level", 3); });
         },
         [] { return StateReport::Get().Build().Dump() == "{}"; }},
        {"component types named by content",
         [] { ComponentRegistry::Get().Register<Marker>("Tests.Marker"); },
         [] { return !ComponentRegistry::Get().Has("Tests.Marker"); }},
        {"template types",
         [] {
           // The check wants this type gone but Engine.SpriteRenderer still registered, so
           // emptying the whole table would fail it.
           Prefab::RegisterType("Tests.Part", [](GameObject* go, const Json&, std::string*) -> Component* {
             return go->AddComponent<Marker>();
           });
         },
         [] { return !Prefab::IsRegistered("Tests.Part") && Prefab::IsRegistered("Engine.SpriteRenderer"); }},
        {"the log's verbosity",
         [] { Log::SetVerbose(false); },
         [] {
           ::testing::internal::CaptureStderr();
           // The line goes to captured stderr and would be missing if logging were still quiet, so
           // finding it proves that verbosity is on again.
           Log::Info("info line");
           return ::testing::internal::GetCapturedStderr().find("info line") != std::string::npos;
         }},
    };
  }

  // The running tween reads and writes this member through lambdas, so it must be stopped before
  // the fixture goes away; TearDown's reset sees to that.
  float tweened = 0;
  float firstShakeDraw = 0;
  // The process id keeps test programs running side by side out of each other's folder.
  std::filesystem::path content =
      std::filesystem::temp_directory_path() / ("engine_reset_" + std::to_string(::getpid()));
};

TEST_F(EngineResetTest, PutsEveryPartBackAsAFreshProcessHasIt) { ExpectEachPartReset(Cases(), Engine::ResetAll); }

// The input modules hook into a world; the reset replaces the world, so they must follow.
TEST_F(EngineResetTest, InputAndUIEventsRunInTheNewWorld) {
  Input::FeedPointerDown(0, {5, 5});
  World::Get().Step(1.0f / 60);
  // This proves that the events ran before the reset; otherwise the checks below could not tell a
  // lost hook from one that was never there.
  ASSERT_NE(EventSystem::Get().GetPointer(0), nullptr);
  Engine::ResetAll();
  // Another finger id is used, so a pointer left over from the old world cannot satisfy the check,
  // and a touch count of 1 shows that finger 0 is gone.
  Input::FeedPointerDown(1, {5, 5});
  World::Get().Step(1.0f / 60);
  EXPECT_EQ(Input::touchCount(), 1) << "input latches in the new world";
  EXPECT_NE(EventSystem::Get().GetPointer(1), nullptr) << "UI events run in the new world";
}

}  // namespace
}  // namespace Engine
