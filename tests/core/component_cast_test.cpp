// Casts remembered per concrete type give what dynamic_cast gives, whatever order the
// types are first met in, including interfaces that sit away from the object's start.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/component_cast.h"

using namespace Engine;

namespace {

class Sized {
 public:
  virtual ~Sized() = default;
  virtual float size() const { return 1; }
  float padding[3] = {};
};

class Tinted {
 public:
  virtual ~Tinted() = default;
  int tint = 7;
};

class Plain : public Component {};
class Box : public Component, public Sized {};
// Both interfaces, in the other order, so each sits at a different place than in Box.
class Panel : public Tinted, public Component, public Sized {};
class WidePanel : public Panel {
 public:
  double extra[4] = {};
};

template <class T>
void ExpectSameAsDynamicCast(const std::vector<Component*>& objects, const std::string& order) {
  for (Component* c : objects) EXPECT_EQ(ComponentCast<T>(c), dynamic_cast<T*>(c)) << order;
}

TEST(ComponentCast, MatchesDynamicCastForBasesInterfacesAndMisses) {
  Plain plain;
  Box box, otherBox;
  Panel panel;
  WidePanel wide;
  std::vector<Component*> objects{&plain, &box, &otherBox, &panel, &wide};
  // Asked twice each: the first answer for a type is worked out, the second remembered.
  for (const std::string order : {"first", "remembered"}) {
    ExpectSameAsDynamicCast<Sized>(objects, order);
    ExpectSameAsDynamicCast<const Tinted>(objects, order);
    ExpectSameAsDynamicCast<Panel>(objects, order);
    ExpectSameAsDynamicCast<Box>(objects, order);
    ExpectSameAsDynamicCast<Component>(objects, order);
  }
  // The pointer is usable, not just equal: the interface's members read back.
  wide.tint = 42;
  EXPECT_EQ(ComponentCast<Tinted>(static_cast<Component*>(&wide))->tint, 42);
  EXPECT_EQ(ComponentCast<Sized>(static_cast<Component*>(nullptr)), nullptr);
}

}  // namespace
