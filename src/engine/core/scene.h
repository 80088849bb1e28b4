#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Engine {

class GameObject;

// A set of objects loaded and unloaded together.
class Scene {
 public:
  explicit Scene(std::string name);
  ~Scene();
  const std::string& name() const { return name_; }
  std::vector<GameObject*> GetRootGameObjects() const;
  const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }
  // First root or nested object with this name, active or not.
  GameObject* Find(const std::string& name) const;
  bool isLoaded() const { return loaded_; }

 private:
  friend class GameObject;
  friend class World;
  friend class SceneManager;
  friend class Transform;
  friend void DontDestroyOnLoad(GameObject*);
  void Adopt(std::unique_ptr<GameObject> object);
  std::unique_ptr<GameObject> Release(GameObject* object);

  std::string name_;
  bool loaded_ = true;
  std::vector<std::unique_ptr<GameObject>> objects_;
};

enum class LoadSceneMode { Single, Additive };

// One persistent scene for the app's life plus content scenes built by registered factories.
// Loads and unloads run at the start of the next frame, never in the middle of one.
class SceneManager {
 public:
  using Factory = std::function<void(Scene&)>;
  using Done = std::function<void()>;

  void Register(const std::string& name, Factory factory);
  bool IsRegistered(const std::string& name) const { return factories_.count(name) > 0; }
  // Single mode unloads every other content scene first.
  void LoadSceneAsync(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single, Done onLoaded = {});
  void UnloadSceneAsync(const std::string& name, Done onUnloaded = {});

  Scene& persistentScene() { return *persistent_; }
  Scene* activeScene() const { return active_; }
  void SetActiveScene(Scene* scene) { active_ = scene; }
  Scene* GetSceneByName(const std::string& name) const;
  std::vector<Scene*> loadedScenes() const;
  bool HasPendingOperations() const { return !pending_.empty(); }

 private:
  friend class World;
  SceneManager();
  void ProcessPending();
  void UnloadNow(const std::string& name);

  struct Operation {
    bool load;
    std::string name;
    LoadSceneMode mode;
    Done done;
  };
  std::unique_ptr<Scene> persistent_;
  std::vector<std::unique_ptr<Scene>> content_;
  Scene* active_ = nullptr;
  std::map<std::string, Factory> factories_;
  std::vector<Operation> pending_;
};

}  // namespace Engine
