/*
 * Hosts the card list in browse mode on a layer of its own and passes favourite changes on to it.
 */
#include "scenes/lesson/NodeGameLessonMemberList.h"

#include "data/user/DataUser.h"
#include "scenes/lesson/LessonParts.h"
#include "scenes/lesson/NodeGameLessonCharaList.h"

NodeGameLessonMemberList* NodeGameLessonMemberList::createWithParent(Base* scene) {
  return createForScene<NodeGameLessonMemberList>(scene);
}

void NodeGameLessonMemberList::onEnter() {
  BaseNode::onEnter();
  if (isSetUp_) return;
  isSetUp_ = true;
  getSize();
  lessonparts::addLayer(*this, false);
  // The mode is shared through DataUser, so it is set before the list is created.
  DataUser::getInstance()->charaListMode = NodeGameLessonCharaList::kBrowse;
  list = NodeGameLessonCharaList::createWithParent(parentScene);
  list->setAnchorPoint({0, 0});
  list->setPosition(0, 0);
  panelLayer->addChild(list, 1);
}

void NodeGameLessonMemberList::onCharaFavorite(bool favorite, int userCharaId) {
  // Before the first onEnter there is no list to tell.
  if (list) list->onCharaFavorite(favorite, userCharaId);
}
