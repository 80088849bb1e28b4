#pragma once

namespace Engine {

// Something with an opinion about its own size. Negative values mean "no opinion"; among
// several elements on one object the highest priority with an opinion wins.
class ILayoutElement {
 public:
  virtual ~ILayoutElement() = default;
  // Called children first, before any size along that axis is read.
  virtual void CalculateLayoutInputHorizontal() {}
  virtual void CalculateLayoutInputVertical() {}
  virtual float minWidth() const { return -1; }
  virtual float preferredWidth() const { return -1; }
  virtual float flexibleWidth() const { return -1; }
  virtual float minHeight() const { return -1; }
  virtual float preferredHeight() const { return -1; }
  virtual float flexibleHeight() const { return -1; }
  virtual int layoutPriority() const { return 0; }
};

// Sets rectangles: its children's (a layout group) or its own (a size fitter). Called
// parents first, the horizontal pass before the vertical one.
class ILayoutController {
 public:
  virtual ~ILayoutController() = default;
  virtual void SetLayoutHorizontal() = 0;
  virtual void SetLayoutVertical() = 0;
};

// A controller of its own rectangle: runs before the object's other controllers.
class ILayoutSelfController : public ILayoutController {};

// An object a parent's layout group leaves alone.
class ILayoutIgnorer {
 public:
  virtual ~ILayoutIgnorer() = default;
  virtual bool ignoreLayout() const = 0;
};

}  // namespace Engine
