// The movie-animation overlay: a frame-by-frame picture animation across the screen's width.
// "MOVIE_TYPE" 1 is the story player's one-shot movie, which tells its screen
// "onEndMovieAnim" once when its last frame has shown; any other type is the looping
// animated background.
#pragma once

#include "core/Variant.h"
#include "framework/BaseNode.h"

class NodeCommonMovieAnim : public BaseNode {
 public:
  static constexpr int kStoryMovie = 1;
  static constexpr int kStoryFrames = 44;
  static constexpr float kStoryFrameSeconds = 1.0f / 15;
  static constexpr int kBackgroundFrames = 45;
  static constexpr float kBackgroundFrameSeconds = 0.05f;

  static NodeCommonMovieAnim* createWithParent(Base* scene, FieldMap params);
  static NodeCommonMovieAnim* createWithParent(Base* scene, BaseNode* owner, FieldMap params);
  void onEnter() override;

  BaseNode* parentNode = nullptr;
  bool hasParentNode = false;
  FieldMap params;
  int movieType = 0;

 private:
  friend class BaseNode;
  NodeCommonMovieAnim() = default;
  void initValues();
  void setUpUi();

  bool isBuilt_ = false;
};
